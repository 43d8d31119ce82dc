// F_DIVMRK called as a 32-bit host calls it: the Arenstorf orbit over one
// period, output points, the stiffness warning and its continuation, the
// 50000-evaluation warning, and the messages of refused calls in the log.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

// Shared by the four right-hand sides below, so a test must zero it before its first solver call
// if it records or compares the count.
int g_calls = 0;

// Restricted three-body problem (Arenstorf orbit), y = (x1, x2, v1, v2);
// r^3 as r2 * sqrt(r2), so both platforms round alike.
void ZOLM_CALL arenstorf(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  const double mu = 0.012277471, mu1 = 1.0 - mu;
  // a2 and b2 are the squared distances to the two bodies, at (-mu, 0) and (mu1, 0). The start
  // point 0.994 lies only 0.994 - 0.987722529 = 0.006277471 from the second, so b3 begins near
  // 2.5e-7 and the acceleration is steep from the first step.
  const double a2 = (y[0] + mu) * (y[0] + mu) + y[1] * y[1];
  const double b2 = (y[0] - mu1) * (y[0] - mu1) + y[1] * y[1];
  const double a3 = a2 * std::sqrt(a2), b3 = b2 * std::sqrt(b2);
  f[0] = y[2];
  f[1] = y[3];
  f[2] = y[0] + 2.0 * y[3] - mu1 * (y[0] + mu) / a3 - mu * (y[0] - mu1) / b3;
  f[3] = y[1] - 2.0 * y[2] - mu1 * y[1] / a3 - mu * y[1] / b3;
}

void ZOLM_CALL robertson(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  f[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  f[2] = 3.0e7 * y[1] * y[1];
  // Taken as minus the sum of the other two, so f[2] has to be set first. The three derivatives
  // then cancel up to rounding, which keeps y[0] + y[1] + y[2] at its starting value of 1; the
  // stiff test relies on that.
  f[1] = -f[0] - f[2];
}

void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  f[0] = y[1];
  f[1] = -y[0];
}

void ZOLM_CALL decay(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  f[0] = -y[0];
}

// Closes the open run with IDO = 3. It passes its own t, tend, y and yp, so the caller's results
// stay as they were; y and yp hold four values, enough for the largest n used here.
void end_run(int32_t n, ZOLM_FCN f) {
  int32_t ido = 3;
  double t = 0.0, tend = 1.0, y[4] = {}, yp[4] = {};
  ZFN(F_DIVMRK)(&ido, &n, f, &t, &tend, y, yp);
  HCHECK_EQ(ido, 3);
}

}  // namespace

HOST_TEST(diffeq_pairs_arenstorf_one_period) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t n = 4;
  double t = 0.0, y[4] = {0.994, 0.0, 0.0, -2.00158510637908252240537862224}, yp[4];
  const double period = 17.0652165601579625588917206249;
  // The whole period is one call: IDO goes in as 1 to start the run and comes back as 2, the value
  // that lets a run continue.
  ZFN(F_DIVMRK)(&ido, &n, arenstorf, &t, &period, y, yp);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ido, 2);
  // Exact on purpose: the solver has to hand back TEND itself, not a sum of steps that comes close
  // to it.
  HCHECK(t == period);
  // y(T) of a 30-digit integration; the orbit amplifies errors, so the
  // suite's tolerance gives about 1E-5 here.
  const double ref[4] = {0.993999999999974, -8.855134620112841e-14, -1.4388667357304697e-11,
                         -2.001585106383129};
  double err = 0.0;
  // Largest absolute error over the four components. Two reference values are practically zero, so
  // a relative error would say nothing there.
  for (int i = 0; i < 4; ++i) err = std::max(err, std::fabs(y[i] - ref[i]));
  HCHECK(err < 5e-5);
  for (int i = 0; i < 4; ++i) host::record(("diffeq.divmrk.arenstorf.y" + std::to_string(i)).c_str(), y[i]);
  host::record("diffeq.divmrk.arenstorf.nfcn", static_cast<int64_t>(g_calls));
  end_run(n, arenstorf);
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

HOST_TEST(diffeq_pairs_output_points_and_misuse) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t n = 1;
  double t = 0.0, tend = 0.0, y[1] = {1.0}, yp[1];
  for (int k = 1; k <= 4; ++k) {
    tend = 0.5 * k;
    // Only the first pass starts a run. The IDO = 2 it returns goes into the next call, so tend =
    // 0.5, 1, 1.5 and 2 are output points of one integration, each compared with exp(-tend).
    ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yp);
    HCHECK_EQ(last_type(), 0);
    HCHECK_EQ(ido, 2);
    HCHECK(t == tend);
    HCHECK_NEAR(y[0], std::exp(-tend), 1e-9);
    host::record(("diffeq.divmrk.decay.y." + std::to_string(k)).c_str(), y[0]);
  }
  // Continuing after the set-up's TEND: (5,14), then (5,36) from the
  // statistics, nothing integrated.
  const int calls = g_calls;
  // t and tend are both still 2.0 from the last pass, so there is nothing left to integrate. The
  // unchanged g_calls proves that the right-hand side was not evaluated, and IDO comes back as 2.
  ido = 5;
  ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yp);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(ido, 2);
  HCHECK_EQ(g_calls, calls);
  HCHECK(logged(" *** TERMINAL ERROR 14 from di2mrk.  The subroutine I4MRK has been called again after "
                "reaching TEND."));
  HCHECK(logged(" *** TERMINAL ERROR 36 from di2mrk.  I7MRK cannot be called since a catastrophic error "
                "has already been detected."));
  end_run(n, decay);
  // No run open: 5 is refused by divmrk.
  ido = 5;
  ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yp);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged(" *** TERMINAL ERROR 2 from divmrk.  The status indicator IDO = 5.  It must be in the "
                "range 1 to 6."));
  // T = 1.0E6, TEND = T + 1.0E-8: not distinguishable.
  ido = 1;
  // Doubles near 1.0e6 are 2^-33, about 1.164e-10, apart. Adding 1.0e-8 therefore moves tend by 86
  // such spacings, which is the 1.00117...D-08 in the message rather than 1.0D-08.
  t = 1.0e6;
  tend = t + 1.0e-8;
  ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yp);
  HCHECK_EQ(ido, 1);
  HCHECK(logged("ERROR 9 from di2mrk.  The values for T and TEND are not clearly distinguishable for the "
                "current method and precision. ABS(TEND-TSTART) = 1.001171767711639D-08, but should be "
                "at least 9.868649107779271D-08."));
  // The refused start left IDO at 1, yet the run is still closed here so that the next test can
  // begin with IDO = 1.
  end_run(n, decay);
}

HOST_TEST(diffeq_pairs_stiff_and_continued) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t n = 3;
  double t = 0.0, tend = 40.0, y[3] = {1.0, 0.0, 0.0}, yp[3];
  ZFN(F_DIVMRK)(&ido, &n, robertson, &t, &tend, y, yp);
  HCHECK_EQ(last_type(), 3);
  HCHECK_EQ(ZFN(F_IERCD)(), 56);
  HCHECK_EQ(ido, 2);
  // A warning returns early: t is the point reached, short of tend, and y belongs to that t. IDO =
  // 2 shows that the run can go on.
  HCHECK(t < tend);
  HCHECK(logged(" *** WARNING  ERROR 56 from divmrk.  The problem has been diagnosed as stiff.  The the "
                "situation persists, it will cost roughly "));
  HCHECK_NEAR(y[0] + y[1] + y[2], 1.0, 1e-14);
  host::record("diffeq.divmrk.robertson.t", t);
  host::record("diffeq.divmrk.robertson.y1", y[0]);
  host::record("diffeq.divmrk.robertson.nfcn", static_cast<int64_t>(g_calls));
  const double t1 = t;
  ido = 5;
  ZFN(F_DIVMRK)(&ido, &n, robertson, &t, &tend, y, yp);
  HCHECK_EQ(ido, 2);
  // Calling again with IDO = 5 has to carry the integration past the point of the warning;
  // reaching tend is not required.
  HCHECK(t > t1);
  host::record("diffeq.divmrk.robertson.t2", t);
  end_run(n, robertson);
}

HOST_TEST(diffeq_pairs_many_evaluations) {
  host::fresh_log();
  g_calls = 0;
  int32_t ido = 1;
  const int32_t n = 2;
  // 3000 is about 477 periods of the oscillator, enough to use up the 50000 evaluations before
  // tend.
  double t = 0.0, tend = 3000.0, y[2] = {1.0, 0.0}, yp[2];
  ZFN(F_DIVMRK)(&ido, &n, oscillator, &t, &tend, y, yp);
  HCHECK_EQ(last_type(), 3);
  HCHECK_EQ(ZFN(F_IERCD)(), 33);
  HCHECK(t < tend);
  HCHECK(logged(" *** WARNING  ERROR 33 from divmrk.  Approximately 50000 function evaluations have been "
                "used to compute the solution since the integration started or since this message was "
                "last printed."));
  host::record("diffeq.divmrk.osc.t", t);
  // Each continuation may stop at the same warning again, so up to three are allowed. If they do
  // not suffice, the exact comparison after the loop fails instead of the test running on.
  for (int k = 0; k < 3 && t != tend; ++k) {
    ido = 5;
    ZFN(F_DIVMRK)(&ido, &n, oscillator, &t, &tend, y, yp);
  }
  HCHECK(t == tend);
  HCHECK_EQ(last_type(), 0);
  HCHECK_NEAR(y[0], std::cos(tend), 1e-5);
  host::record("diffeq.divmrk.osc.y1", y[0]);
  host::record("diffeq.divmrk.osc.nfcn", static_cast<int64_t>(g_calls));
  end_run(n, oscillator);
}
