// The default error norm of the initial-value solvers and the pair (FLOOR,
// INORM) that selects it.  The pair belongs to a run: each solver sets its
// run's pair at the start and hands it to the norm with every call, so a
// start of one solver leaves the norm of another's open run as it is.
#pragma once

#include <cmath>

namespace zolm::ode {

struct NormSettings {
  double floor = 1.0;  // floor of norm 2
  int inorm = 0;       // 0..3, see ivnorm
};

// Error-norm routine form: the run's settings, n, error vector v, solution y,
// componentwise largest |y| seen ymax; writes the norm into enorm.
using VnormFn = void (*)(const NormSettings& norm, int n, const double* v, const double* y,
                         const double* ymax, double& enorm);

// ENORM by norm.inorm:
//   0  max |v(i)| / max(1, |y(i)|)
//   1  |v(k)|, k the first index of the largest |v(i)|
//   2  max |v(i)| / max(FLOOR, |y(i)|)
//   3  sqrt(sum (v(i) / max(1, |ymax(i)|))^2)
// other values leave enorm as it was.  A NaN ratio does not raise a maximum;
// a NaN |y(i)| or |ymax(i)| counts as the lower bound of its divisor.
// n < 1 gives 0.  Pushes no name and posts nothing.
void ivnorm(const NormSettings& norm, int n, const double* v, const double* y, const double* ymax,
            double& enorm);

// A run's error norm: the routine with the run's settings bound to it.
struct ErrorNorm {
  VnormFn fn;
  const NormSettings& settings;
  void operator()(int n, const double* v, const double* y, const double* ymax,
                  double& enorm) const {
    fn(settings, n, v, y, ymax, enorm);
  }
};

// The default norm one component at a time, for the loops that do other work
// on the same components as they take the norm (the same operations per
// component as ivnorm, so the same bits).
namespace ivn {

// max(lower, |t|), with a NaN |t| counting as lower.
inline double divisor(double lower, double t) {
  const double a = std::fabs(t);
  return a > lower ? a : lower;
}

// Whether every component seen is finite (what the sum of v(i) * 0 tells).
struct FiniteProbe {
  bool finite = true;
  void add(double v) { finite &= std::isfinite(v); }
};

// Two lanes of doubles: one division and one comparison serve two norms
// that share their divisors.
using Lanes = double __attribute__((vector_size(16)));
using LaneMask = long long __attribute__((vector_size(16)));

// INORM 0 and 2: the largest |v(i)| / max(lower, |y(i)|); a NaN ratio does
// not raise it.
// A division by 1 is exact, so it is skipped: with the lower bound 1 (INORM
// 0) no component with |y(i)| <= 1 costs a division.
struct MaxRatio {
  double lower = 1.0;
  double m = 0.0;
  void add(double v, double y, double) {
    const double d = divisor(lower, y);
    const double r = d == 1.0 ? std::fabs(v) : std::fabs(v) / d;
    if (r > m) m = r;
  }
  double norm() const { return m; }

  // The norms of two vectors a and b against the same y, each with its
  // finite probe.  A maximum does not depend on the order of its terms, so
  // the lanes give the bits of two separate sweeps.
  struct Pair {
    double lower = 1.0;
    Lanes m = {0.0, 0.0};
    LaneMask finite = {-1, -1};
    void add(double a, double b, double y, double) {
      const double d = divisor(lower, y);
      const Lanes v = {std::fabs(a), std::fabs(b)};
      const Lanes dd = {d, d};
      const Lanes big = {kMax, kMax};
      const Lanes r = d == 1.0 ? v : v / dd;
      m = r > m ? r : m;
      finite &= v <= big;
    }
    double norm_a() const { return m[0]; }
    double norm_b() const { return m[1]; }
    bool finite_a() const { return finite[0] != 0; }
    bool finite_b() const { return finite[1] != 0; }
    static constexpr double kMax = 1.7976931348623157e308;
  };
  Pair pair() const { return Pair{lower}; }
};

// INORM 3: sqrt(sum (v(i) / max(1, |ymax(i)|))^2), summed in index order.
struct RootSumSquares {
  double s = 0.0;
  void add(double v, double, double ymax) {
    const double r = v / divisor(1.0, ymax);
    s += r * r;
  }
  double norm() const { return std::sqrt(s); }

  struct Pair;
  Pair pair() const;
};

// Two sums side by side, each with its finite probe.
struct RootSumSquares::Pair {
  RootSumSquares ta, tb;
  FiniteProbe pa, pb;
  void add(double a, double b, double y, double ymax) {
    ta.add(a, y, ymax);
    tb.add(b, y, ymax);
    pa.add(a);
    pb.add(b);
  }
  double norm_a() const { return ta.norm(); }
  double norm_b() const { return tb.norm(); }
  bool finite_a() const { return pa.finite; }
  bool finite_b() const { return pb.finite; }
};
inline RootSumSquares::Pair RootSumSquares::pair() const { return Pair{}; }

// For the default norm fn = ivnorm, calls body(terms) with fresh terms of the
// norm the settings select and returns true; false for another routine, for
// INORM 1 and for the values that leave ENORM alone, which the caller takes
// through fn.
template <class Body>
bool with_terms(VnormFn fn, const NormSettings& com, Body&& body) {
  if (fn != ivnorm) return false;
  switch (com.inorm) {
    case 0: body(MaxRatio{1.0}); return true;
    case 2: body(MaxRatio{com.floor}); return true;
    case 3: body(RootSumSquares{}); return true;
    default: return false;
  }
}

}  // namespace ivn

}  // namespace zolm::ode
