// Passes of a general odd radix p.
//
// Forward: the twiddled inputs T_j of a column are folded into
// S_j = T_j + T_(p-j) and D_j = T_j - T_(p-j) (j = 1 .. (p-1)/2); then for
// s = 1 .. (p-1)/2, with c = cos(2 pi s j/p) and d = sin(2 pi s j/p),
//   A_s     = T_0 + sum c S_j - i sum d D_j,
//   A_(p-s) = T_0 + sum c S_j + i sum d D_j.
// Backward: the coefficients X_s are folded the same way and
//   B_j = X_0 + sum c S_s + i sum d D_s,  B_(p-j) its partner, followed by the
// conjugate twiddles.  The cosines and sines come from repeated rotation by
// 2 pi/p starting from (1, 0): the base angle of output s is the s-th
// rotation, and its multiples are the base rotated by itself again and again.
// The sums run with the outputs outside and the data inside, so the inner
// loops are long; a pass whose whole input is one value per output (N prime)
// instead holds up to 256 outputs in tables and runs over them innermost.
// m is odd for every odd pass.
#include <algorithm>

#include "frame/elementary/sincos.h"
#include "frame/view.h"
#include "transforms/fft/constants.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/pass_loops.h"

namespace zolm::fft {

namespace {

constexpr int kOddBlock = 256;

// The tables of the blocked path, per output of a block: cosine and sine of
// its base angle, of its current multiple, and its two running sums.  Each
// block writes every entry it reads; the pass that needs them holds them.
struct OddTables {
  double base_c[kOddBlock];
  double base_s[kOddBlock];
  double cur_c[kOddBlock];
  double cur_s[kOddBlock];
  double acc_c[kOddBlock];
  double acc_s[kOddBlock];
};

inline void rotate(double& c, double& s, double rc, double rs) {
  const double c0 = c;
  c = c0 * rc - s * rs;
  s = c0 * rs + s * rc;
}

// For o = 1 .. h: acc_c = x0 + sum_i cos(2 pi o i/p) sym(i),
// acc_s = sum_i sin(2 pi o i/p) anti(i), the same recurrences and order of
// summation as the plain path; emit(o, acc_c, acc_s) receives them.
template <class Sym, class Anti, class Emit>
void blocked_sums(OddTables& t, Index h, double dcp, double dsp, double x0, Sym sym, Anti anti,
                  Emit emit) {
  double ar1 = 1.0, ai1 = 0.0;
  for (Index o0 = 1; o0 <= h; o0 += kOddBlock) {
    const Index nb = std::min<Index>(kOddBlock, h - o0 + 1);
    const double s1 = sym(1), a1 = anti(1);
    for (Index b = 0; b < nb; ++b) {
      rotate(ar1, ai1, dcp, dsp);
      t.base_c[b] = ar1;
      t.base_s[b] = ai1;
      t.cur_c[b] = ar1;
      t.cur_s[b] = ai1;
      t.acc_c[b] = x0 + ar1 * s1;
      t.acc_s[b] = ai1 * a1;
    }
    for (Index i = 2; i <= h; ++i) {
      const double si = sym(i), ai = anti(i);
      double* __restrict cc = t.cur_c;
      double* __restrict cs = t.cur_s;
      const double* __restrict bc = t.base_c;
      const double* __restrict bs = t.base_s;
      double* __restrict ac = t.acc_c;
      double* __restrict as = t.acc_s;
      for (Index b = 0; b < nb; ++b) {
        const double c0 = cc[b];
        const double nc = c0 * bc[b] - cs[b] * bs[b];
        const double ns = c0 * bs[b] + cs[b] * bc[b];
        cc[b] = nc;
        cs[b] = ns;
        ac[b] += nc * si;
        as[b] += ns * ai;
      }
    }
    for (Index b = 0; b < nb; ++b) emit(o0 + b, t.acc_c[b], t.acc_s[b]);
  }
}

// Cosine and sine of 2 pi/p, the rotation from one output to the next.
void base_rotation(int p, double& c, double& s) {
  elementary::sincos(kTwoPi / static_cast<double>(p), s, c);
}

}  // namespace

void drfwrg(int m_, int p_, int l_, double* x, double* y, const double* wa) {
  const Index m = m_, p = p_, l = l_;
  const Index h = (p - 1) / 2;
  double dcp, dsp;
  base_rotation(p_, dcp, dsp);

  if (m * l == 1) {
    // y(1 .. p) holds the sequence; fold it, then the sums into x.
    const Vec1<double> yv(y), xv(x);
    for (Index j = 2; j <= h + 1; ++j) {
      const Index jc = p + 2 - j;
      const double a = yv(j), b = yv(jc);
      yv(j) = a + b;
      yv(jc) = a - b;
    }
    xv(1) = yv(1);
    for (Index j = 2; j <= h + 1; ++j) xv(1) += yv(j);
    OddTables tables;
    blocked_sums(
        tables, h, dcp, dsp, yv(1), [&](Index j) { return yv(j + 1); },
        [&](Index j) { return yv(p + 1 - j); },
        [&](Index s, double c, double d) {
          xv(2 * s) = c;
          xv(2 * s + 1) = -d;
        });
    return;
  }

  const auto xi = shape<const double>(x, m, l);  // input (m, l, p) when m > 1
  const auto yi = shape(y, m, l);                // folded input (m, l, p)
  const auto xo = shape(x, m, p);                // output (m, p, l)

  if (m > 1) {
    for (Index k = 1; k <= l; ++k) {
      for (Index i = 1; i <= m; ++i) yi(i, k, 1) = xi(i, k, 1);
    }
    for (Index j = 2; j <= h + 1; ++j) {
      const Index jc = p + 2 - j;
      const double* __restrict wj = wa + (j - 2) * m;
      const double* __restrict wc = wa + (jc - 2) * m;
      first_column(l, [&](Index k) {
        const double a = xi(1, k, j), b = xi(1, k, jc);
        yi(1, k, j) = a + b;
        yi(1, k, jc) = a - b;
      });
      complex_columns(m, l, [&](Index k, Index i, Index) {
        const Cplx t = twiddle_fwd(wj[i - 3], wj[i - 2], xi(i - 1, k, j), xi(i, k, j));
        const Cplx u = twiddle_fwd(wc[i - 3], wc[i - 2], xi(i - 1, k, jc), xi(i, k, jc));
        yi(i - 1, k, j) = t.r + u.r;
        yi(i, k, j) = t.i + u.i;
        yi(i - 1, k, jc) = t.r - u.r;
        yi(i, k, jc) = t.i - u.i;
      });
    }
  } else {
    for (Index j = 2; j <= h + 1; ++j) {
      const Index jc = p + 2 - j;
      first_column(l, [&](Index k) {
        const double a = yi(1, k, j), b = yi(1, k, jc);
        yi(1, k, j) = a + b;
        yi(1, k, jc) = a - b;
      });
    }
  }

  // A_0 = T_0 + sum S_j, for every entry of the column alike.
  for (Index k = 1; k <= l; ++k) {
    for (Index i = 1; i <= m; ++i) xo(i, 1, k) = yi(i, k, 1);
    for (Index j = 2; j <= h + 1; ++j) {
      for (Index i = 1; i <= m; ++i) xo(i, 1, k) += yi(i, k, j);
    }
  }

  // Output s: the cosine sums into the slots of A_s, the sine sums into the
  // mirror slots of A_(p-s); then the two are combined in place.
  double ar1 = 1.0, ai1 = 0.0;
  for (Index s = 1; s <= h; ++s) {
    rotate(ar1, ai1, dcp, dsp);
    const Index sd = 2 * s + 1, sm = 2 * s;
    {
      const double c = ar1, d = ai1;
      first_column(l, [&](Index k) {
        xo(m, sm, k) = yi(1, k, 1) + c * yi(1, k, 2);
        xo(1, sd, k) = d * yi(1, k, p);
      });
      complex_columns(m, l, [&](Index k, Index i, Index ic) {
        xo(i - 1, sd, k) = yi(i - 1, k, 1) + c * yi(i - 1, k, 2);
        xo(i, sd, k) = yi(i, k, 1) + c * yi(i, k, 2);
        xo(ic - 1, sm, k) = d * yi(i, k, p);
        xo(ic, sm, k) = d * yi(i - 1, k, p);
      });
    }
    double ar2 = ar1, ai2 = ai1;
    for (Index j = 3; j <= h + 1; ++j) {
      rotate(ar2, ai2, ar1, ai1);
      const Index jc = p + 2 - j;
      const double c = ar2, d = ai2;
      first_column(l, [&](Index k) {
        xo(m, sm, k) += c * yi(1, k, j);
        xo(1, sd, k) += d * yi(1, k, jc);
      });
      complex_columns(m, l, [&](Index k, Index i, Index ic) {
        xo(i - 1, sd, k) += c * yi(i - 1, k, j);
        xo(i, sd, k) += c * yi(i, k, j);
        xo(ic - 1, sm, k) += d * yi(i, k, jc);
        xo(ic, sm, k) += d * yi(i - 1, k, jc);
      });
    }
    first_column(l, [&](Index k) { xo(1, sd, k) = -xo(1, sd, k); });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      const double cr = xo(i - 1, sd, k), ci = xo(i, sd, k);
      const double di = xo(ic - 1, sm, k), dr = xo(ic, sm, k);
      xo(i - 1, sd, k) = cr + di;
      xo(ic - 1, sm, k) = cr - di;
      xo(i, sd, k) = ci - dr;
      xo(ic, sm, k) = -(ci + dr);
    });
  }
}

void drbwrg(int m_, int p_, int l_, double* x, double* y, const double* wa) {
  const Index m = m_, p = p_, l = l_;
  const Index h = (p - 1) / 2;
  double dcp, dsp;
  base_rotation(p_, dcp, dsp);

  if (m * l == 1) {
    const Vec1<double> xv(x), yv(y);
    for (Index s = 1; s <= h; ++s) {
      xv(2 * s) = xv(2 * s) + xv(2 * s);
      xv(2 * s + 1) = xv(2 * s + 1) + xv(2 * s + 1);
    }
    yv(1) = xv(1);
    for (Index s = 1; s <= h; ++s) yv(1) += xv(2 * s);
    OddTables tables;
    blocked_sums(
        tables, h, dcp, dsp, xv(1), [&](Index s) { return xv(2 * s); },
        [&](Index s) { return xv(2 * s + 1); },
        [&](Index j, double c, double d) {
          yv(j + 1) = c - d;
          yv(p + 1 - j) = c + d;
        });
    return;
  }

  const auto xi = shape(x, m, p);  // input (m, p, l), folded in place
  const auto yo = shape(y, m, l);  // (m, l, p)
  const auto xt = shape(x, m, l);  // output (m, l, p) when m > 1

  // Fold X_s and X_(p-s) into S_s (slots of X_s) and D_s (mirror slots).
  for (Index s = 1; s <= h; ++s) {
    const Index sd = 2 * s + 1, sm = 2 * s;
    first_column(l, [&](Index k) {
      xi(m, sm, k) = xi(m, sm, k) + xi(m, sm, k);
      xi(1, sd, k) = xi(1, sd, k) + xi(1, sd, k);
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      const double a = xi(i - 1, sd, k), b = xi(i, sd, k);
      const double a2 = xi(ic - 1, sm, k), b2 = xi(ic, sm, k);
      xi(i - 1, sd, k) = a + a2;
      xi(i, sd, k) = b - b2;
      xi(ic - 1, sm, k) = a - a2;
      xi(ic, sm, k) = b + b2;
    });
  }

  // B_0 = X_0 + sum S_s.
  first_column(l, [&](Index k) {
    yo(1, k, 1) = xi(1, 1, k);
    for (Index s = 1; s <= h; ++s) yo(1, k, 1) += xi(m, 2 * s, k);
  });
  complex_columns(m, l, [&](Index k, Index i, Index) {
    yo(i - 1, k, 1) = xi(i - 1, 1, k);
    yo(i, k, 1) = xi(i, 1, k);
  });
  for (Index s = 1; s <= h; ++s) {
    complex_columns(m, l, [&](Index k, Index i, Index) {
      yo(i - 1, k, 1) += xi(i - 1, 2 * s + 1, k);
      yo(i, k, 1) += xi(i, 2 * s + 1, k);
    });
  }

  double ar1 = 1.0, ai1 = 0.0;
  for (Index j = 1; j <= h; ++j) {
    rotate(ar1, ai1, dcp, dsp);
    const Index jj = j + 1, jc = p + 1 - j;
    {
      const double c = ar1, d = ai1;
      first_column(l, [&](Index k) {
        yo(1, k, jj) = xi(1, 1, k) + c * xi(m, 2, k);
        yo(1, k, jc) = d * xi(1, 3, k);
      });
      complex_columns(m, l, [&](Index k, Index i, Index ic) {
        yo(i - 1, k, jj) = xi(i - 1, 1, k) + c * xi(i - 1, 3, k);
        yo(i, k, jj) = xi(i, 1, k) + c * xi(i, 3, k);
        yo(i - 1, k, jc) = d * xi(ic, 2, k);
        yo(i, k, jc) = d * xi(ic - 1, 2, k);
      });
    }
    double ar2 = ar1, ai2 = ai1;
    for (Index s = 2; s <= h; ++s) {
      rotate(ar2, ai2, ar1, ai1);
      const Index sd = 2 * s + 1, sm = 2 * s;
      const double c = ar2, d = ai2;
      first_column(l, [&](Index k) {
        yo(1, k, jj) += c * xi(m, sm, k);
        yo(1, k, jc) += d * xi(1, sd, k);
      });
      complex_columns(m, l, [&](Index k, Index i, Index ic) {
        yo(i - 1, k, jj) += c * xi(i - 1, sd, k);
        yo(i, k, jj) += c * xi(i, sd, k);
        yo(i - 1, k, jc) += d * xi(ic, sm, k);
        yo(i, k, jc) += d * xi(ic - 1, sm, k);
      });
    }
    first_column(l, [&](Index k) {
      const double cr = yo(1, k, jj), di = yo(1, k, jc);
      yo(1, k, jj) = cr - di;
      yo(1, k, jc) = cr + di;
    });
    complex_columns(m, l, [&](Index k, Index i, Index) {
      const double cr = yo(i - 1, k, jj), ci = yo(i, k, jj);
      const double di = yo(i - 1, k, jc), dr = yo(i, k, jc);
      yo(i - 1, k, jj) = cr - di;
      yo(i, k, jj) = ci + dr;
      yo(i - 1, k, jc) = cr + di;
      yo(i, k, jc) = ci - dr;
    });
  }

  if (m == 1) return;  // the result stays in y
  for (Index k = 1; k <= l; ++k) {
    for (Index i = 1; i <= m; ++i) xt(i, k, 1) = yo(i, k, 1);
  }
  for (Index j = 2; j <= p; ++j) {
    const double* __restrict w = wa + (j - 2) * m;
    first_column(l, [&](Index k) { xt(1, k, j) = yo(1, k, j); });
    complex_columns(m, l, [&](Index k, Index i, Index) {
      const Cplx b = twiddle_bwd(w[i - 3], w[i - 2], yo(i - 1, k, j), yo(i, k, j));
      xt(i - 1, k, j) = b.r;
      xt(i, k, j) = b.i;
    });
  }
}

}  // namespace zolm::fft
