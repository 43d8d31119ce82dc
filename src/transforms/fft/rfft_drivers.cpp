// Drivers of the real periodic transform and its two named entry points.
//
// Forward: the passes run over the factors from the last stored to the
// first, each joining l blocks of p half-complex sequences of length m;
// backward: from the first stored factor to the last.  The data alternate
// between the sequence and the scratch; the flag a is 0 while they lie in
// the sequence, 1 while in the scratch.
#include "frame/vector.h"
#include "frame/view.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/pass_loops.h"
#include "transforms/fft/report.h"

namespace zolm::fft {

namespace {

// Entries of the factor table (N, NF, p(1) .. p(NF)), stored as doubles;
// every caller has checked them to be whole (factors_match).
inline int factor_count(const double* ifac) { return static_cast<int>(ifac[1]); }
inline int factor(const double* ifac, int k) { return static_cast<int>(ifac[1 + k]); }

// Radix 2, forward, one block (a factor 2 is always the first stored one).
void radix2_fwd(Index m, Index, const double* __restrict vv, double* __restrict yv,
                const double* __restrict w1) {
  const Vec1<const double> v(vv);
  const Vec1<double> y(yv);
  y(1) = v(1) + v(m + 1);
  y(2 * m) = v(1) - v(m + 1);
#pragma GCC ivdep
  for (Index t = 1; t <= (m - 1) / 2; ++t) {
    const Index i = 2 * t + 1, ic = m + 2 - i;
    const double wr = w1[i - 3], wi = w1[i - 2];
    const double tr = wr * v(m + i - 1) + wi * v(m + i);
    const double ti = wr * v(m + i) - wi * v(m + i - 1);
    y(i) = v(i) + ti;
    y(m + ic) = ti - v(i);
    y(i - 1) = v(i - 1) + tr;
    y(m + ic - 1) = v(i - 1) - tr;
  }
  if (m % 2 == 0) {
    y(m + 1) = -v(2 * m);
    y(m) = v(m);
  }
}

// Radix 2, backward, one block.
void radix2_bwd(Index m, Index, const double* __restrict vv, double* __restrict yv,
                const double* __restrict w1) {
  const Vec1<const double> v(vv);
  const Vec1<double> y(yv);
  y(1) = v(1) + v(2 * m);
  y(m + 1) = v(1) - v(2 * m);
#pragma GCC ivdep
  for (Index t = 1; t <= (m - 1) / 2; ++t) {
    const Index i = 2 * t + 1, ic = m + 2 - i;
    const double wr = w1[i - 3], wi = w1[i - 2];
    y(i - 1) = v(i - 1) + v(m + ic - 1);
    const double tr = v(i - 1) - v(m + ic - 1);
    y(i) = v(i) - v(m + ic);
    const double ti = v(i) + v(m + ic);
    y(m + i - 1) = wr * tr - wi * ti;
    y(m + i) = wr * ti + wi * tr;
  }
  if (m % 2 == 0) {
    y(m) = 2.0 * v(m);
    y(2 * m) = -2.0 * v(m + 1);
  }
}

void copy_back(int n, const double* __restrict from, double* __restrict to) {
  for (int i = 0; i < n; ++i) to[i] = from[i];
}

// The passes of radix 4, 2, 3 and 5 in one table: twiddle block j of a
// factor starts (j - 1) m entries after the first.
using PassFn = void (*)(Index m, Index l, const double* in, double* out, const double* w);
struct RadixPasses {
  int p;
  PassFn forward, backward;
};
constexpr RadixPasses kRadixPasses[] = {
    {4, drfwr4, drbwr4},
    {2, radix2_fwd, radix2_bwd},
    {3, drfwr3, drbwr3},
    {5, drfwr5, drbwr5},
};

const RadixPasses* radix_passes(int p) {
  for (const RadixPasses& r : kRadixPasses)
    if (r.p == p) return &r;
  return nullptr;  // a general odd factor
}

}  // namespace

void drfwd1(int n, double* c, double* ch, const double* wa, const double* ifac) {
  const int nf = factor_count(ifac);
  int a = 0;
  int l2 = n;
  int iw = n;
  for (int k1 = 1; k1 <= nf; ++k1) {
    const int p = factor(ifac, nf - k1 + 1);
    const int l = l2 / p;
    const int m = n / l2;
    iw -= (p - 1) * m;
    const double* w = wa + (iw - 1);
    if (const RadixPasses* r = radix_passes(p)) {
      if (a == 0)
        r->forward(m, l, c, ch, w);
      else
        r->forward(m, l, ch, c, w);
      a = 1 - a;
    } else {
      if (m == 1) a = 1 - a;  // with m = 1 the pass reads its second array
      if (a == 0)
        drfwrg(m, p, l, c, ch, w);
      else
        drfwrg(m, p, l, ch, c, w);
    }
    l2 = l;
  }
  if (a != 0) copy_back(n, ch, c);
}

void drbwd1(int n, double* c, double* ch, const double* wa, const double* ifac) {
  const int nf = factor_count(ifac);
  int a = 0;
  int l = 1;
  int iw = 1;
  for (int k = 1; k <= nf; ++k) {
    const int p = factor(ifac, k);
    const int l2 = p * l;
    const int m = n / l2;
    const double* w = wa + (iw - 1);
    if (const RadixPasses* r = radix_passes(p)) {
      if (a == 0)
        r->backward(m, l, c, ch, w);
      else
        r->backward(m, l, ch, c, w);
      a = 1 - a;
    } else {
      if (a == 0)
        drbwrg(m, p, l, c, ch, w);
      else
        drbwrg(m, p, l, ch, c, w);
      if (m == 1) a = 1 - a;  // with m = 1 the pass writes its second array
    }
    l = l2;
    iw += (p - 1) * m;
  }
  if (a != 0) copy_back(n, ch, c);
}

namespace {

template <void (*Driver)(int, double*, double*, const double*, const double*)>
void real_transform(const char* name, int n, const double* xin, double* xout, double* wtab) {
  if (!length_ok(name, n, 1)) return;
  if (n > 1 && !table_ok(name, n, n, wtab + 2 * n)) return;
  dcopy(n, xin, 1, xout, 1);
  if (n > 1) Driver(n, xout, wtab, wtab + n, wtab + 2 * n);
}

}  // namespace

void df2trf(int n, const double* xin, double* xout, double* wtab) {
  real_transform<drfwd1>("DF2TRF", n, xin, xout, wtab);
}

void df2trb(int n, const double* xin, double* xout, double* wtab) {
  real_transform<drbwd1>("DF2TRB", n, xin, xout, wtab);
}

}  // namespace zolm::fft
