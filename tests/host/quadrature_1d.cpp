// The one-dimensional quadrature exports called as a 32-bit host calls
// them: results, estimates and evaluation counts recorded for the native /
// wine comparison, and the error state and log of the failures.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
int32_t g_calls = 0;

// Integrands built from + - * / and sqrt only give the same bits on every
// platform; the one with exp is compared with a small tolerance.
double ZOLM_CALL f_invsqrt(const double* x) { ++g_calls; return 1.0 / std::sqrt(*x); }
double ZOLM_CALL f_rational(const double* x) {
  ++g_calls;
  const double t = *x;
  return (1.0 + t * t) / (1.0 + t * t * t * t);
}
double ZOLM_CALL f_lorentz(const double* x) { ++g_calls; return 1.0 / (1.0 + *x * *x); }
double ZOLM_CALL f_root_kinks(const double* x) {
  ++g_calls;
  return std::sqrt(std::fabs(*x - 1.0 / 3.0)) + std::sqrt(std::fabs(*x - 0.75));
}
double ZOLM_CALL f_expneg(const double* x) { ++g_calls; return std::exp(-*x); }
double ZOLM_CALL f_pole(const double* x) { ++g_calls; return 1.0 / std::fabs(*x - 1.0 / 3.0); }
double ZOLM_CALL f_one(const double*) { ++g_calls; return 1.0; }
double ZOLM_CALL f_inv(const double* x) { ++g_calls; return 1.0 / *x; }

std::string squeeze(const std::string& s) {
  std::string t;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "\r\n") == 0) {
      i += 1;
      if (s.compare(i + 1, 4, " ***") == 0) i += 4;
      t += ' ';
      continue;
    }
    if (t.empty() || !(s[i] == ' ' && t.back() == ' ')) t += s[i];
  }
  return t;
}
bool log_has(const std::string& text) {
  return squeeze(host::read_file("ZolmErr.txt")).find(text) != std::string::npos;
}

}  // namespace

HOST_TEST(quadrature_1d_dqdags_endpoint_singularity) {
  host::fresh_log();
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1e-10;
  double result = 0, esterr = 0;
  g_calls = 0;
  ZFN(F_DQDAGS)(f_invsqrt, &a, &b, &errabs, &errrel, &result, &esterr);
  const int32_t one = 1;
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
  HCHECK(std::fabs(result - 2.0) <= 2e-10);
  HCHECK(std::fabs(result - 2.0) <= esterr);
  HCHECK(host::read_file("ZolmErr.txt").empty());
  host::record("quad1d.dqdags.result", result);
  host::record("quad1d.dqdags.esterr", esterr);
  host::record("quad1d.dqdags.calls", static_cast<int64_t>(g_calls));
}

HOST_TEST(quadrature_1d_dqdag_every_rule) {
  host::fresh_log();
  // integral of (1 + t^2) / (1 + t^4) over (0, 2): atan((t^2 - 1) / (sqrt(2) t)) / sqrt(2)
  const double truth = (std::atan(3.0 / (2.0 * std::sqrt(2.0))) + kPi / 2) / std::sqrt(2.0);
  const double a = 0.0, b = 2.0, errabs = 0.0, errrel = 1e-12;
  for (int32_t irule = 1; irule <= 6; ++irule) {
    double result = 0, esterr = 0;
    g_calls = 0;
    ZFN(F_DQDAG)(f_rational, &a, &b, &errabs, &errrel, &irule, &result, &esterr);
    const int32_t one = 1;
    HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
    HCHECK(std::fabs(result - truth) <= 1e-12 * truth);
    const std::string k = "quad1d.dqdag.rule" + std::to_string(irule);
    host::record((k + ".result").c_str(), result);
    host::record((k + ".esterr").c_str(), esterr);
    host::record((k + ".calls").c_str(), static_cast<int64_t>(g_calls));
  }
}

HOST_TEST(quadrature_1d_dqdagi_ranges) {
  host::fresh_log();
  const double errabs = 0.0, errrel = 1e-10;
  struct Case { const char* key; double (ZOLM_CALL* f)(const double*); double bound; int32_t interv;
                double truth; double reltol; };
  const Case cases[] = {
      {"quad1d.dqdagi.line", f_lorentz, 5.0, 2, kPi, 0.0},
      {"quad1d.dqdagi.right", f_lorentz, 1.0, 1, kPi / 4, 0.0},
      {"quad1d.dqdagi.left", f_lorentz, -1.0, -1, kPi / 4, 0.0},
      {"quad1d.dqdagi.exp", f_expneg, 0.0, 1, 1.0, 1e-13},
  };
  for (const Case& c : cases) {
    double result = 0, esterr = 0;
    g_calls = 0;
    ZFN(F_DQDAGI)(c.f, &c.bound, &c.interv, &errabs, &errrel, &result, &esterr);
    const int32_t one = 1;
    HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
    HCHECK(std::fabs(result - c.truth) <= 1e-10 * c.truth);
    host::record((std::string(c.key) + ".result").c_str(), result, c.reltol);
    host::record((std::string(c.key) + ".esterr").c_str(), esterr, c.reltol == 0 ? 0 : 1e-6);
    host::record((std::string(c.key) + ".calls").c_str(), static_cast<int64_t>(g_calls));
  }
}

HOST_TEST(quadrature_1d_dqdagp_break_points) {
  host::fresh_log();
  // integral of sqrt|x - 1/3| + sqrt|x - 3/4| over (0, 1)
  auto part = [](double c) {
    return (2.0 / 3.0) * (std::pow(c, 1.5) + std::pow(1.0 - c, 1.5));
  };
  const double truth = part(1.0 / 3.0) + part(0.75);
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1e-10;
  const double brk[] = {0.75, 1.0 / 3.0};
  const int32_t npts = 2;
  double result = 0, esterr = 0;
  g_calls = 0;
  ZFN(F_DQDAGP)(f_root_kinks, &a, &b, &npts, brk, &errabs, &errrel, &result, &esterr);
  const int32_t one = 1;
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
  HCHECK(std::fabs(result - truth) <= 1e-10 * truth);
  host::record("quad1d.dqdagp.result", result);
  host::record("quad1d.dqdagp.esterr", esterr);
  host::record("quad1d.dqdagp.calls", static_cast<int64_t>(g_calls));
  // Reversed limits: minus the integral.
  double back = 0;
  ZFN(F_DQDAGP)(f_root_kinks, &b, &a, &npts, brk, &errabs, &errrel, &back, &esterr);
  HCHECK(back == -result);
}

HOST_TEST(quadrature_1d_failures_reach_the_host) {
  host::fresh_log();
  const int32_t one = 1, zero = 0;
  double result = 7.0, esterr = 7.0;
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1e-8;
  // Degraded precision: a warning, printed when DQDAGS returns.
  g_calls = 0;
  ZFN(F_DQDAGS)(f_pole, &a, &b, &errabs, &errrel, &result, &esterr);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 3);
  HCHECK_EQ(ZFN(F_IERCD)(), 3);
  HCHECK(log_has("WARNING ERROR 3 from DQDAGS. Precision is degraded"));
  host::record("quad1d.pole.result", result);
  host::record("quad1d.pole.calls", static_cast<int64_t>(g_calls));
  // An argument check: type 5, nothing computed, results untouched.
  result = esterr = 7.0;
  const int32_t irule = 7;
  g_calls = 0;
  ZFN(F_DQDAG)(f_one, &a, &b, &errabs, &errrel, &irule, &result, &esterr);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);
  HCHECK_EQ(ZFN(F_IERCD)(), 0);  // codes are returned for types 1 to 4 only
  HCHECK_EQ(ZFN(FC_IERCD)(&zero), 5);
  HCHECK(g_calls == 0 && result == 7.0 && esterr == 7.0);
  HCHECK(log_has("TERMINAL ERROR 2 from DQ2AG. The quadrature rule IRULE = 7. It must be in the range 1 to 6."));
  // A break point outside the interval: a message, RESULT = ESTERR = 0.
  const double brk[] = {0.5, 1.5};
  const int32_t npts = 2;
  ZFN(F_DQDAGP)(f_one, &a, &b, &npts, brk, &errabs, &errrel, &result, &esterr);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);
  HCHECK(g_calls == 0 && result == 0.0 && esterr == 0.0);
  HCHECK(log_has("A break point BRKPTS(2) = 1.500000000000000D+00 lies outside the interval"));
  // INTERV out of range.
  const int32_t interv = 0;
  ZFN(F_DQDAGI)(f_one, &a, &interv, &errabs, &errrel, &result, &esterr);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);
  HCHECK(log_has("The chosen interval INTERV = 0. It must be -1, 1 or 2."));
  // A later successful call clears the call's own type.
  ZFN(F_DQDAGS)(f_invsqrt, &a, &b, &errabs, &errrel, &result, &esterr);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
}

// Before F_INITZOLM the stop action of type 4 is on: the limit message
// ends the process.
HOST_CHILD(quadrature_1d_child_limit_stops) {
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1e-8;
  double result = 0, esterr = 0;
  ZFN(F_DQDAGS)(f_pole, &a, &b, &errabs, &errrel, &result, &esterr);  // a warning: no stop
  ZFN(F_DQDAGS)(f_inv, &a, &b, &errabs, &errrel, &result, &esterr);  // limit: type 4 stops
  std::exit(3);  // not reached
}

HOST_TEST(quadrature_1d_limit_stops_by_default) {
  host::fresh_log();
  HCHECK_EQ(host::run_child("quadrature_1d_child_limit_stops"), 1);
}
