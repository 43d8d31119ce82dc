// DPSTIN, DPSTFW, DPSTBW, DPSEIG: the x transform of the transform-space
// solver, chosen by the boundary types of the two ends of a line, with its
// normalisation and the eigenvalues of the neighbour coupling it diagonalises.
#include "frame/elementary/sincos.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "transforms/fft/fft.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

namespace {

using Init = void (*)(int, double*);
using Apply = void (*)(int, const double*, double*, double*);

// One row per transform.  The backward transform times num / (n + shift) is
// the inverse of the forward one; eigenvalue k is 2 cos(f t) with
// t = span pi / (n + denom) and f running from f0 in steps of df (the
// periodic row takes f = k/2 rounded down instead).
struct LineTransform {
  Init init;
  Apply forward;
  Apply backward;
  double num;
  int shift;
  bool borrows;  // the sine transform writes x(n + 1)
  double span;
  int denom_scale;  // the denominator is denom_scale n + denom
  int denom;
  double f0;
  double df;
};

constexpr LineTransform kTransforms[5] = {
    {fft::dfsini, fft::df2int, fft::df2int, 0.5, 1, true, 1.0, 1, 1, 1.0, 1.0},     // Dirichlet / Dirichlet
    {fft::dqsini, fft::dq2inf, fft::dq2inb, 0.25, 0, false, 1.0, 2, 0, 1.0, 2.0},   // Dirichlet / Neumann
    {fft::dqcosi, fft::dq2osf, fft::dq2osb, 0.25, 0, false, 1.0, 2, 0, 1.0, 2.0},   // Neumann / Dirichlet
    {fft::dfcosi, fft::df2ost, fft::df2ost, 0.5, -1, false, 1.0, 1, -1, 0.0, 1.0},  // Neumann / Neumann
    {fft::dfftri, fft::df2trf, fft::df2trb, 1.0, 0, false, 2.0, 1, 0, 0.0, 0.0},    // periodic
};
constexpr int kPeriodicRow = 4;

// Selector 2 left + right - 2, or 5 for a periodic left end; any value
// outside 1 .. 5 takes the sine transform.
const LineTransform& select(int left, int right) {
  int s = left == kPeriodic ? 5 : 2 * left + right - 2;
  if (s < 1 || s > 5) s = 1;
  return kTransforms[s - 1];
}

}  // namespace

void dpstin(int left, int right, int n, double* wtab) { select(left, right).init(n, wtab); }

void dpstfw(int left, int right, int n, double* x, double* wtab) {
  const LineTransform& t = select(left, right);
  const double kept = t.borrows ? x[n] : 0.0;
  t.forward(n, x, x, wtab);
  if (t.borrows) x[n] = kept;
}

void dpstbw(int left, int right, int n, double* x, double* wtab) {
  const LineTransform& t = select(left, right);
  const double kept = t.borrows ? x[n] : 0.0;
  t.backward(n, x, x, wtab);
  if (t.borrows) x[n] = kept;
  dscal(n, t.num / (n + t.shift), x, 1);
}

void dpseig(int left, int right, double* eig, int n) {
  const LineTransform& t = select(left, right);
  const double pi = dconst("PI");
  const double step = t.span * pi / (t.denom_scale * n + t.denom);
  const Vec1<double> e(eig);
  if (&t == &kTransforms[kPeriodicRow]) {
    for (int k = 1; k <= n; ++k) e(k) = 2.0 * elementary::cos(static_cast<double>(k / 2) * step);
    return;
  }
  double f = t.f0;
  for (int k = 1; k <= n; ++k) {
    e(k) = 2.0 * elementary::cos(f * step);
    f += t.df;
  }
}

}  // namespace zolm::poisson
