// Integrands of the reference table (tests/data/quadrature_1d_integrals.txt,
// written by tools/quadrature_1d_reference.py), each counting its calls.
#pragma once

#include <cmath>
#include <vector>

#include "quadrature_1d_fixture.h"

namespace q1d {

// Every integrand takes its argument by address, as ZOLM_F1 requires, and reports it to note_call
// before computing, so a call is counted even when the value is infinite.
inline double f_exp(const double* x) { note_call(*x); return std::exp(*x); }
inline double f_invsqrt(const double* x) { note_call(*x); return 1.0 / std::sqrt(*x); }
inline double f_log(const double* x) { note_call(*x); return std::log(*x); }
// Infinite at 0, like f_invsqrt and f_log, though the integral over (0, 1) is finite.
inline double f_logsqrt(const double* x) { note_call(*x); return std::log(*x) / std::sqrt(*x); }
inline double f_xsin30(const double* x) { note_call(*x); return *x * std::sin(30.0 * *x); }
inline double f_cos100(const double* x) { note_call(*x); return std::cos(100.0 * *x); }
inline double f_peaks(const double* x) {
  note_call(*x);
  double s = 0.0;
  // Each peak is 1e8 high and falls to half that 1e-4 from its centre; the centres are also the
  // break points of peaks_0_1.
  for (double c : {0.2, 0.5, 0.77}) s += 1.0 / ((*x - c) * (*x - c) + 1e-8);
  return s;
}
// Twenty peaks of half-width 1e-4 at c_k = (k - 0.5) / 20 + 0.003.
inline double f_peaks20(const double* x) {
  note_call(*x);
  double s = 0.0;
  for (int k = 1; k <= 20; ++k) {
    // The centres run from 0.028 for k = 1 to 0.978 for k = 20, all inside (0, 1).
    const double c = (k - 0.5) / 20.0 + 0.003;
    s += 1.0 / ((*x - c) * (*x - c) + 1e-8);
  }
  return s;
}
// Over (-1, 2) the integral is 10.5 - 9 + 3 = 4.5.
inline double f_poly5(const double* x) {
  note_call(*x);
  const double t = *x;
  return t * t * t * t * t - 3.0 * t * t + 1.0;
}
inline double f_expneg(const double* x) { note_call(*x); return std::exp(-*x); }
inline double f_lorentz(const double* x) { note_call(*x); return 1.0 / (1.0 + *x * *x); }
inline double f_gauss(const double* x) { note_call(*x); return std::exp(-*x * *x); }
// Hard at both ends of (0, inf): infinite at 0 and with a slow tail of order x^-1.5. The integral
// is pi.
inline double f_invsqrt1px(const double* x) {
  note_call(*x);
  return 1.0 / ((1.0 + *x) * std::sqrt(*x));
}
inline double f_damped_cos(const double* x) {
  note_call(*x);
  return std::exp(-*x / 4.0) * std::cos(3.0 * *x);
}
inline double f_logbreak(const double* x) {
  note_call(*x);
  const double t = *x;
  // The product is negative between 1 and sqrt(2), so the logarithm needs the absolute value. It
  // is singular at both points, which logbreak_0_3 passes as break points.
  return t * t * t * std::log(std::fabs((t * t - 1.0) * (t * t - 2.0)));
}
inline double f_absbreak(const double* x) { note_call(*x); return std::sqrt(std::fabs(*x - 1.0 / 3.0)); }
inline double f_kink(const double* x) { note_call(*x); return std::fabs(*x - 0.25) * std::exp(*x); }

// Which routines a finite case runs through.
enum : unsigned { kS = 1, kG = 2, kP = 4, kAll = 7 };

// The limits may run backwards: exp_1_0 has a = 1 and b = 0, so its integral is the negative of
// that of exp_0_1.
struct FiniteCase {
  const char* name;
  ZOLM_F1 f;
  double a, b;
  // Sum of the bits above. The cases with kS | kP, which is 5 and leaves out kG, are those whose
  // integrand becomes infinite in the range or at its end.
  unsigned routines;
  std::vector<double> brk;  // break points for DQ2AGP (any order)
};

inline const std::vector<FiniteCase>& finite_cases() {
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const std::vector<FiniteCase> cases = {
      {"exp_0_1", f_exp, 0.0, 1.0, kAll, {}},
      {"exp_1_0", f_exp, 1.0, 0.0, kAll, {0.5}},
      {"invsqrt_0_1", f_invsqrt, 0.0, 1.0, kS | kP, {}},
      {"log_0_1", f_log, 0.0, 1.0, kS | kP, {}},
      {"logsqrt_0_1", f_logsqrt, 0.0, 1.0, kS | kP, {}},
      {"xsin30_0_2pi", f_xsin30, 0.0, 2.0 * 3.14159265358979323846, kAll, {}},
      {"cos100_0_1", f_cos100, 0.0, 1.0, kAll, {}},
      {"peaks_0_1", f_peaks, 0.0, 1.0, kAll, {0.77, 0.2, 0.5}},
      {"poly5_m1_2", f_poly5, -1.0, 2.0, kAll, {}},
      {"logbreak_0_3", f_logbreak, 0.0, 3.0, kS | kP, {std::sqrt(2.0), 1.0}},
      {"absbreak_0_1", f_absbreak, 0.0, 1.0, kAll, {1.0 / 3.0}},
      {"kink_m1_1", f_kink, -1.0, 1.0, kAll, {0.25}},
  };
  return cases;
}

struct InfiniteCase {
  const char* name;
  ZOLM_F1 f;
  double bound;
  // Kind of range: 1 runs from bound to plus infinity, -1 from minus infinity to bound, and 2 is
  // the whole line, where bound plays no part, as with the 7.0 of lorentz_line.
  int32_t interv;
};

inline const std::vector<InfiniteCase>& infinite_cases() {
  static const std::vector<InfiniteCase> cases = {
      {"expneg_0_inf", f_expneg, 0.0, 1},      {"expneg_2_inf", f_expneg, 2.0, 1},
      {"exp_minf_0", f_exp, 0.0, -1},          {"lorentz_line", f_lorentz, 7.0, 2},
      {"gauss_line", f_gauss, 0.0, 2},         {"invsqrt1px_0_inf", f_invsqrt1px, 0.0, 1},
      {"damped_cos_0_inf", f_damped_cos, 0.0, 1},
  };
  return cases;
}

}  // namespace q1d
