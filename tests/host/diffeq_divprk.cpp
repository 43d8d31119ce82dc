// F_DIVPRK called as a 32-bit host calls it: runs to a sequence of output
// points, consultations, and the messages of refused calls in the log.
#include <cmath>
#include <cstdint>
#include <string>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

int g_calls = 0;

// y1' = y2, y2' = -y1: y = (cos x, -sin x) from (1, 0).
void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  f[0] = y[1];
  f[1] = -y[0];
}

// Kepler problem, y = (q1, q2, p1, p2); only arithmetic and the square
// root, which both platforms round alike.
void ZOLM_CALL kepler(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  const double r2 = y[0] * y[0] + y[1] * y[1];
  const double r3 = r2 * std::sqrt(r2);
  f[0] = y[2];
  f[1] = y[3];
  f[2] = -y[0] / r3;
  f[3] = -y[1] / r3;
}

// Calls a library routine that fails (F_DMACH with 0) on its third call.
void ZOLM_CALL failing(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  f[0] = y[0];
  if (g_calls == 3) {
    const int32_t zero = 0;
    ZFN(F_DMACH)(&zero);
  }
}

}  // namespace

HOST_TEST(diffeq_rkv_oscillator_output_points) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t neq = 2;
  double x = 0.0, y[2] = {1.0, 0.0}, param[50] = {};
  const double tol = 1e-8;
  for (int k = 1; k <= 10; ++k) {
    const double xend = 0.5 * k;
    ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
    HCHECK_EQ(last_type(), 0);
    HCHECK_EQ(ido, 2);
    HCHECK(x == xend);
    HCHECK_NEAR(y[0], std::cos(xend), 1e-7);
    HCHECK_NEAR(y[1], -std::sin(xend), 1e-7);
    host::record(("diffeq.divprk.osc.y1." + std::to_string(k)).c_str(), y[0]);
    host::record(("diffeq.divprk.osc.y2." + std::to_string(k)).c_str(), y[1]);
  }
  HCHECK_EQ(param[34], g_calls);
  host::record("diffeq.divprk.osc.nstep", static_cast<int64_t>(param[33]));
  host::record("diffeq.divprk.osc.nfcn", static_cast<int64_t>(param[34]));
  const double xend = 5.0;
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ido, 3);
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

HOST_TEST(diffeq_rkv_orbit_one_period) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t neq = 4;
  const double e = 0.5;
  double x = 0.0, param[50] = {};
  double y[4] = {1.0 - e, 0.0, 0.0, std::sqrt((1.0 + e) / (1.0 - e))};
  const double y0[4] = {y[0], y[1], y[2], y[3]};
  const double xend = 6.283185307179586, tol = 1e-10;  // 2 pi, one period
  param[3] = 5000;
  ZFN(F_DIVPRK)(&ido, &neq, kepler, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ido, 2);
  for (int i = 0; i < 4; ++i) {
    HCHECK_NEAR(y[i], y0[i], 1e-6);
    host::record(("diffeq.divprk.orbit.y" + std::to_string(i + 1)).c_str(), y[i]);
  }
  host::record("diffeq.divprk.orbit.nfcn", static_cast<int64_t>(param[34]));
  host::record("diffeq.divprk.orbit.hlast", param[30]);
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, kepler, &x, &xend, &tol, param, y);
}

HOST_TEST(diffeq_rkv_consultations) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t neq = 2;
  double x = 0.0, y[2] = {1.0, 0.0}, param[50] = {};
  const double xend = 3.0, tol = 1e-6;
  param[6] = 1;
  param[7] = 1;
  int fours = 0, trials = 0, rejected = 0;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  while (ido != 2 && last_type() == 0) {
    if (ido == 4) ++fours;
    if (ido == 5 || ido == 6) {
      ++trials;
      if (trials == 2) {  // reject one step that passed
        HCHECK_EQ(ido, 5);
        ido = 6;
        ++rejected;
      }
    }
    ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  }
  HCHECK_EQ(ido, 2);
  HCHECK(x == xend);
  HCHECK_EQ(fours, trials);
  HCHECK(rejected == 1);
  HCHECK_EQ(param[34], g_calls);
  HCHECK_NEAR(y[0], std::cos(3.0), 1e-5);
  host::record("diffeq.divprk.consult.y1", y[0]);
  host::record("diffeq.divprk.consult.nstep", static_cast<int64_t>(param[33]));
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
}

HOST_TEST(diffeq_rkv_messages) {
  host::fresh_log();
  const int32_t neq = 1;
  double x = 0.0, y[1] = {1.0}, param[50] = {};
  double xend = 1.0, tol = 1e-6;
  int32_t ido = 7;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(ZFN(F_IERCD)(), 0);
  HCHECK(logged(" *** TERMINAL ERROR 2 from DIVPRK.  The status indicator IDO = 7.  It must be in the "
                "range 1 to 6."));
  ido = 4;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("ERROR 9 from DI2PRK.  IDO has been set to 4, but the routine has not been initialized "
                "in a call with IDO = 1."));
  tol = std::nan("");
  ido = 1;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK(logged("ERROR 3 from DI2PRK.  The tolerance TOL = NaN.  It must be greater than 0.0."));
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);

  // A step limit is a fatal error: type 4, code 3, written when the call ends.
  host::fresh_log();
  const int32_t two = 2;
  double yo[2] = {1.0, 0.0};
  tol = 1e-6;
  xend = 100.0;
  param[3] = 5;
  ido = 1;
  ZFN(F_DIVPRK)(&ido, &two, oscillator, &x, &xend, &tol, param, yo);
  HCHECK_EQ(last_type(), 4);
  HCHECK_EQ(ZFN(F_IERCD)(), 3);
  HCHECK(logged(" *** FATAL    ERROR 3 from DIVPRK.  Maximum number of steps allowed, 5, used.  The "
                "problem may be stiff."));
  HCHECK_EQ(param[33], 5);
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &two, oscillator, &x, &xend, &tol, param, yo);
}

// A library routine that the right-hand side calls fails: the solver
// returns at once with IDO unchanged.
HOST_TEST(diffeq_rkv_host_function_error) {
  host::fresh_log();
  g_calls = 0;
  const int32_t neq = 1;
  double x = 0.0, y[1] = {1.0}, param[50] = {};
  const double xend = 1.0, tol = 1e-6;
  int32_t ido = 1;
  ZFN(F_DIVPRK)(&ido, &neq, failing, &x, &xend, &tol, param, y);
  HCHECK_EQ(ido, 1);
  HCHECK_EQ(g_calls, 3);
  HCHECK_EQ(last_type(), 5);
  HCHECK(x == 0.0);
  HCHECK(logged("ERROR 5 from DMACH."));
  ido = 2;  // the run goes on
  ZFN(F_DIVPRK)(&ido, &neq, failing, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ido, 2);
  HCHECK_NEAR(y[0], std::exp(1.0), 1e-5);
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, failing, &x, &xend, &tol, param, y);
}

// On a 32-bit host 10*NEQ doubles for the largest NEQ exceed the address
// space: the start is refused with the storage message.
HOST_TEST(diffeq_rkv_storage_refused) {
  if (sizeof(void*) != 4) return;
  host::fresh_log();
  const int32_t neq = 2147483647;
  double x = 0.0, y[1] = {1.0}, param[50] = {};
  const double xend = 1.0, tol = 1e-6;
  int32_t ido = 1;
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("ERROR 8 from DIVPRK.  The required storage cannot be allocated.  Workspace allocation "
                "based on NEQ = 2147483647."));
  ido = 2;
  const int32_t one = 1;
  ZFN(F_DIVPRK)(&ido, &one, oscillator, &x, &xend, &tol, param, y);
  HCHECK(logged("ERROR 9 from DI2PRK"));
}
