// F_DIVPAG called as a 32-bit host calls it: Robertson's kinetics with the
// host's Jacobian, a banded heat system with A(x) asked from the host
// (IDO = 7), the Adams method with both consultations, and the messages of
// refused calls in the log.  The right-hand sides use arithmetic only, so both
// platforms must give the same bits.
#include <cmath>
#include <cstdint>
#include <string>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

// Counts the host's Jacobian calls, to be compared with the solver's own count in param[35].
int g_jac = 0;

void ZOLM_CALL robertson(const int32_t*, const double*, const double* y, double* f) {
  f[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  f[2] = 3.0e7 * y[1] * y[1];
  f[1] = -f[0] - f[2];
}
void ZOLM_CALL robertson_jac(const int32_t*, const double*, const double* y, double* pd) {
  ++g_jac;
  // PD is stored by columns: pd[i + 3 * j] is the derivative of f[i] by y[j], so pd[5] belongs to
  // f[2] and y[1]. pd[2] and pd[8] are zero and not written, which relies on PD being zeroed
  // before the call. Each column sums to zero, as the three derivatives do.
  pd[0] = -0.04;
  pd[1] = 0.04;
  pd[3] = 1.0e4 * y[2];
  pd[4] = -1.0e4 * y[2] - 6.0e7 * y[1];
  pd[5] = 6.0e7 * y[1];
  pd[6] = 1.0e4 * y[1];
  pd[7] = -1.0e4 * y[1];
}

// y' = K y, K = 20 * tridiag(1, -2, 1).
void ZOLM_CALL heat(const int32_t* n, const double*, const double* y, double* f) {
  for (int i = 0; i < *n; ++i) {
    // A neighbour beyond either end counts as 0, so the first row is 20 * (-2 * y[0] + y[1]).
    const double l = i > 0 ? y[i - 1] : 0.0, r = i + 1 < *n ? y[i + 1] : 0.0;
    f[i] = 20.0 * (l - 2.0 * y[i] + r);
  }
}

void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* f) {
  f[0] = y[1];
  f[1] = -y[0];
}

// Records the solution and the statistics of a run under names that count from 1 as PARAM does:
// param[33] becomes ".stat34". The counts are held as doubles and are converted to integers for
// the record.
void record_run(const std::string& key, const double* y, int n, const double* param) {
  for (int i = 0; i < n; ++i) host::record((key + ".y" + std::to_string(i + 1)).c_str(), y[i]);
  host::record((key + ".hused").c_str(), param[30]);
  for (int i = 33; i <= 35; ++i)
    host::record((key + ".stat" + std::to_string(i + 1)).c_str(), static_cast<int64_t>(param[i]));
}

}  // namespace

HOST_TEST(diffeq_adams_robertson) {
  host::fresh_log();
  g_jac = 0;
  int32_t ido = 1;
  const int32_t neq = 3;
  double x = 0.0, y[3] = {1.0, 0.0, 0.0}, param[50] = {};
  const double tol = 1e-6;
  // PARAM(4) is the step limit, raised here for the long way to 4.0e10. The options after it
  // include PARAM(12) = 2 for BDF and PARAM(13) = 1 for the host's Jacobian.
  param[3] = 100000;
  param[9] = 2;
  param[10] = 1e-8;
  param[11] = 2;
  param[12] = 1;
  // One run with two output points: the second pass continues from 40 with the IDO = 2 that the
  // first returned.
  for (double xend : {40.0, 4.0e10}) {
    ZFN(F_DIVPAG)(&ido, &neq, robertson, robertson_jac, nullptr, &x, &xend, &tol, param, y);
    HCHECK_EQ(last_type(), 0);
    HCHECK_EQ(ido, 2);
    HCHECK(x == xend);
    HCHECK_NEAR(y[0] + y[1] + y[2], 1.0, 1e-9);
  }
  // The bound is relative, 1e-4 of the value or about 5.2e-12, because an absolute one near TOL
  // would accept even y[0] = 0.
  HCHECK_NEAR(y[0], 5.2083451767992392e-8, 1e-4 * 5.2e-8);
  HCHECK_EQ(param[35], g_jac);
  record_run("diffeq.divpag.robertson", y, 3, param);
  ido = 3;
  const double xend = 4.0e10;
  ZFN(F_DIVPAG)(&ido, &neq, robertson, robertson_jac, nullptr, &x, &xend, &tol, param, y);
}

HOST_TEST(diffeq_adams_heat_with_a_of_x) {
  host::fresh_log();
  const int32_t neq = 10;
  double x = 0.0, y[10], param[50] = {}, a[30] = {};
  // A symmetric parabola over the ten points: 10 / 30 at both ends and 5 * 6 / 30 = 1 at y[4] and
  // y[5]. Heat flows out at the ends, so y[4] must finish between 0 and 1.
  for (int i = 0; i < neq; ++i) y[i] = (i + 1) * (neq - i) / 30.0;
  const double tol = 1e-7;
  param[11] = 2;  // BDF
  param[12] = 2;  // difference Jacobian
  param[13] = 1;  // band
  param[14] = 1;
  param[15] = 1;
  param[18] = 2;  // A(x) from the host
  // A(x) = (1 + x) tridiag(0.5, 2, 0.5) in band storage; A(X) at the start.
  const auto set_a = [&](double at) {
    for (int j = 0; j < neq; ++j) {
      // Three entries per column: the one above the diagonal, the diagonal and the one below. The
      // first column has nothing above and the last nothing below, so a[0] and a[29] are zero.
      a[3 * j] = j > 0 ? 0.5 * (1.0 + at) : 0.0;
      a[3 * j + 1] = 2.0 * (1.0 + at);
      a[3 * j + 2] = j + 1 < neq ? 0.5 * (1.0 + at) : 0.0;
    }
  };
  set_a(x);
  int asked = 0;
  int32_t ido = 1;
  const double xend = 0.5;
  for (;;) {
    // On IDO = 7 the solver has set x to the point where it needs A, so a is refilled for that x
    // and the call repeated with IDO still 7. Any other value, an error included, leaves the loop
    // and is judged by the checks below.
    ZFN(F_DIVPAG)(&ido, &neq, heat, nullptr, a, &x, &xend, &tol, param, y);
    if (ido != 7) break;
    ++asked;
    set_a(x);
  }
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ido, 2);
  HCHECK(asked >= param[33]);
  HCHECK(y[4] > 0.0 && y[4] < 1.0);
  record_run("diffeq.divpag.heat", y, neq, param);
  host::record("diffeq.divpag.heat.asked", static_cast<int64_t>(asked));
  ido = 3;
  ZFN(F_DIVPAG)(&ido, &neq, heat, nullptr, a, &x, &xend, &tol, param, y);
}

HOST_TEST(diffeq_adams_adams_consultations) {
  host::fresh_log();
  const int32_t neq = 2;
  double x = 0.0, y[2] = {1.0, 0.0}, param[50] = {};
  const double tol = 1e-8, xend = 6.0;
  param[6] = 1;  // INTRP1
  param[7] = 1;  // INTRP2
  int32_t ido = 1;
  int returns = 0;
  do {
    // IDO goes back as it came, 4, 5 or 6, so the host accepts what it is consulted about. The
    // limit on returns ends the loop if the run never gets to IDO = 2.
    ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
    ++returns;
    HCHECK_EQ(last_type(), 0);
  } while (ido >= 4 && ido <= 6 && returns < 100000);
  HCHECK_EQ(ido, 2);
  HCHECK(x == xend);
  HCHECK_NEAR(y[0], std::cos(6.0), 1e-5);
  record_run("diffeq.divpag.adams", y, 2, param);
  host::record("diffeq.divpag.adams.returns", static_cast<int64_t>(returns));
  ido = 3;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
}

HOST_TEST(diffeq_adams_messages) {
  host::fresh_log();
  const int32_t neq = 2;
  double x = 0.0, y[2] = {1.0, 0.0}, param[50] = {};
  double xend = 1.0, tol = 1e-6;
  int32_t ido = 2;
  // This message needs a state with no run open, which is why the tests above finish with an IDO =
  // 3 call.
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("ERROR 20 from DI2PAG.  IDO has been set to 2, but the routine has not been "
                "initialized in a call with IDO = 1."));
  ido = 9;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
  HCHECK(logged(" *** TERMINAL ERROR 7 from DIVPAG.  The status indicator IDO = 9.  It must be in the "
                "range 1 to 7."));
  param[12] = 3;
  param[18] = 1;
  ido = 1;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
  HCHECK(logged("ERROR 18 from DI2PAG.  Misuse of PARAM options."));
  // IDO = 3 is accepted without an error even though the start before it was refused.
  ido = 3;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);

  // A step limit is a fatal error, written when the call ends.
  host::fresh_log();
  // Clears the refused options, which would otherwise bring the misuse message again instead of
  // the step limit.
  for (double& p : param) p = 0.0;
  param[3] = 5;
  xend = 100.0;
  ido = 1;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 4);
  HCHECK_EQ(ZFN(F_IERCD)(), 3);
  HCHECK(logged(" *** FATAL    ERROR 3 from DIVPAG.  Maximum number of steps allowed, 5, have been "
                "used.  The problem may be stiff."));
  // The fatal error does not replace the closing call; IDO = 3 still follows it.
  ido = 3;
  ZFN(F_DIVPAG)(&ido, &neq, oscillator, nullptr, nullptr, &x, &xend, &tol, param, y);
}
