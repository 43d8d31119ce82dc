// Radix-4 passes.  Forward: the twiddled inputs T0..T3 give the coefficients
// A_s = sum_j (-i)^(s j) T_j; backward: B_j = sum_s i^(s j) X_s, then the
// conjugate twiddles.  For even m the last column carries the eighth roots of
// unity, hence the factors sqrt(2)/2 and sqrt(2).
#include "transforms/fft/constants.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/pass_loops.h"

namespace zolm::fft {

namespace {

constexpr double kHalfSqrt2 = 0.7071067811865476;

template <Dir D, class M>
void pass4(M m, Index l, const double* __restrict in, double* __restrict out,
           const double* __restrict w) {
  // The twiddle blocks of the factor, m entries apart.
  const double* const w1 = w;
  const double* const w2 = w + m;
  const double* const w3 = w + 2 * m;
  if constexpr (D == Dir::Forward) {
    const auto cc = shape(in, m, l);   // (m, l, 4)
    const auto ch = shape(out, m, 4);  // (m, 4, l)
    // With real inputs A_3 is the conjugate of A_1 and is not stored. Inputs 1, 2, 3, 4 give A_0 =
    // 10, A_1 = -2 + 2i (real part in slot 2, imaginary part in slot 3) and A_2 = -2 in slot 4.
    first_column(l, [&](Index k) {
      const double tr1 = cc(1, k, 2) + cc(1, k, 4);
      const double tr2 = cc(1, k, 1) + cc(1, k, 3);
      ch(1, 1, k) = tr1 + tr2;
      ch(m, 4, k) = tr2 - tr1;
      ch(m, 2, k) = cc(1, k, 1) - cc(1, k, 3);
      ch(1, 3, k) = cc(1, k, 4) - cc(1, k, 2);
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      // Rows i - 1 and i hold a real and an imaginary part, and their twiddle sits at offsets i -
      // 3 and i - 2, so i must be at least 3.
      const Cplx t1 = twiddle_fwd(w1[i - 3], w1[i - 2], cc(i - 1, k, 2), cc(i, k, 2));
      const Cplx t2 = twiddle_fwd(w2[i - 3], w2[i - 2], cc(i - 1, k, 3), cc(i, k, 3));
      const Cplx t3 = twiddle_fwd(w3[i - 3], w3[i - 2], cc(i - 1, k, 4), cc(i, k, 4));
      const double pr = cc(i - 1, k, 1) + t2.r, pi = cc(i, k, 1) + t2.i;
      const double rr = cc(i - 1, k, 1) - t2.r, ri = cc(i, k, 1) - t2.i;
      const double qr = t1.r + t3.r, qi = t1.i + t3.i;
      const double ur = t1.r - t3.r, ui = t1.i - t3.i;
      // With P, R = T0 +/- T2 and Q, U = T1 +/- T3, A_0 = P + Q and A_1 = R - iU are stored
      // directly, while A_2 = P - Q and A_3 = R + iU go to ic as conjugates, which flips the sign
      // of their imaginary parts.
      ch(i - 1, 1, k) = pr + qr;
      ch(ic - 1, 4, k) = pr - qr;
      ch(i, 1, k) = pi + qi;
      ch(ic, 4, k) = qi - pi;
      ch(i - 1, 3, k) = rr + ui;
      ch(ic - 1, 2, k) = rr - ui;
      ch(i, 3, k) = ri - ur;
      ch(ic, 2, k) = -(ri + ur);
    });
    // An even m leaves column m without a partner. Its twiddles are fixed, so w is not read:
    // entries 2, 3 and 4 are multiplied by (1 - i)/sqrt(2), -i and (-1 - i)/sqrt(2). Only A_0 and
    // A_1 are kept, since A_3 and A_2 are their conjugates.
    if (m % 2 == 0) {
      first_column(l, [&](Index k) {
        const double ti1 = -kHalfSqrt2 * (cc(m, k, 2) + cc(m, k, 4));
        const double tr1 = kHalfSqrt2 * (cc(m, k, 2) - cc(m, k, 4));
        ch(m, 1, k) = tr1 + cc(m, k, 1);
        ch(m, 3, k) = cc(m, k, 1) - tr1;
        ch(1, 2, k) = ti1 - cc(m, k, 3);
        ch(1, 4, k) = ti1 + cc(m, k, 3);
      });
    }
  } else {
    const auto cc = shape(in, m, 4);   // (m, 4, l)
    const auto ch = shape(out, m, l);  // (m, l, 4)
    // Nothing divides by 4: the slot values 10, -2, 2, -2 come back as 4, 8, 12, 16, four times
    // the forward inputs 1, 2, 3, 4.
    first_column(l, [&](Index k) {
      const double tr1 = cc(1, 1, k) - cc(m, 4, k);
      const double tr2 = cc(1, 1, k) + cc(m, 4, k);
      const double tr3 = cc(m, 2, k) + cc(m, 2, k);
      const double tr4 = cc(1, 3, k) + cc(1, 3, k);
      ch(1, k, 1) = tr2 + tr3;
      ch(1, k, 2) = tr1 - tr4;
      ch(1, k, 3) = tr2 - tr3;
      ch(1, k, 4) = tr1 + tr4;
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      // The entries at ic are conjugates, so a sum of two coefficients subtracts the stored
      // imaginary parts and a difference adds them.
      const double pr = cc(i - 1, 1, k) + cc(ic - 1, 4, k), pi = cc(i, 1, k) - cc(ic, 4, k);
      const double rr = cc(i - 1, 1, k) - cc(ic - 1, 4, k), ri = cc(i, 1, k) + cc(ic, 4, k);
      const double qr = cc(i - 1, 3, k) + cc(ic - 1, 2, k), qi = cc(i, 3, k) - cc(ic, 2, k);
      const double ur = cc(i - 1, 3, k) - cc(ic - 1, 2, k), ui = cc(i, 3, k) + cc(ic, 2, k);
      ch(i - 1, k, 1) = pr + qr;
      ch(i, k, 1) = pi + qi;
      const Cplx b1 = twiddle_bwd(w1[i - 3], w1[i - 2], rr - ui, ri + ur);
      const Cplx b2 = twiddle_bwd(w2[i - 3], w2[i - 2], pr - qr, pi - qi);
      const Cplx b3 = twiddle_bwd(w3[i - 3], w3[i - 2], rr + ui, ri - ur);
      ch(i - 1, k, 2) = b1.r;
      ch(i, k, 2) = b1.i;
      ch(i - 1, k, 3) = b2.r;
      ch(i, k, 3) = b2.i;
      ch(i - 1, k, 4) = b3.r;
      ch(i, k, 4) = b3.i;
    });
    // Undoes the forward step for column m with the same factor of 4: inputs 1, 0, 3, 0, which
    // that step stores as 1, -3, 1, 3 in slots 1 to 4, return as 4, 0, 12, 0.
    if (m % 2 == 0) {
      first_column(l, [&](Index k) {
        const double tr1 = cc(m, 1, k) - cc(m, 3, k);
        const double tr2 = cc(m, 1, k) + cc(m, 3, k);
        const double ti1 = cc(1, 2, k) + cc(1, 4, k);
        const double ti2 = cc(1, 4, k) - cc(1, 2, k);
        ch(m, k, 1) = tr2 + tr2;
        ch(m, k, 2) = kSqrt2 * (tr1 - ti1);
        ch(m, k, 3) = ti2 + ti2;
        ch(m, k, 4) = -kSqrt2 * (tr1 + ti1);
      });
    }
  }
}

}  // namespace

void drfwr4(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass4<Dir::Forward>(mm, l, in, out, w); });
}

void drbwr4(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass4<Dir::Backward>(mm, l, in, out, w); });
}

}  // namespace zolm::fft
