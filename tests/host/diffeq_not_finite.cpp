// The initial-value solvers called as a 32-bit host calls them, with host
// functions that return NaN or an infinity from the start or only later in
// the run: no run ends as a success.  F_DIVPRK's runs are recorded for the
// native/wine comparison.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

// The value that the host functions return from their cut on, and the cut:
// x (or t) above it.
double g_bad = 0.0;
double g_cut = 0.0;
int g_which = 0;  // which output of a host function is spoiled

struct Bad {
  const char* name;
  double value;
  double cut;
};
const double kInf = std::numeric_limits<double>::infinity();
const Bad kBads[] = {
    {"nan.early", std::numeric_limits<double>::quiet_NaN(), -1.0},
    {"inf.early", kInf, -1.0},
    {"nan.late", std::numeric_limits<double>::quiet_NaN(), 0.5},
    {"minf.late", -kInf, 0.5},
};

double spoil(double x, double good) { return x > g_cut ? g_bad : good; }

// y' = -y, y(0) = (1, 2, 3): y = y(0) exp(-x); component g_which spoiled.
void ZOLM_CALL decay(const int32_t* n, const double* x, const double* y, double* f) {
  for (int i = 0; i < *n; ++i) f[i] = -y[i];
  f[g_which] = spoil(*x, f[g_which]);
}
void ZOLM_CALL decay_clean(const int32_t* n, const double*, const double* y, double* f) {
  for (int i = 0; i < *n; ++i) f[i] = -y[i];
}
// Its Jacobian -I, diagonal entry g_which spoiled, in full storage (PD is
// zeroed before the call) or in band storage with one row.
int32_t g_band = 0;
void ZOLM_CALL decay_jacobian(const int32_t* n, const double* x, const double*, double* pd) {
  for (int i = 0; i < *n; ++i) {
    const double v = i == g_which ? spoil(*x, -1.0) : -1.0;
    pd[g_band ? i : i + i * *n] = v;
  }
}

std::string key(const char* what, const Bad& b, const char* more = "") {
  return std::string("diffeq.notfinite.") + what + "." + b.name + more;
}

}  // namespace

// DIVPRK: the run stops where no trial step gets past, with its message;
// X and Y there.
HOST_TEST(diffeq_not_finite_divprk) {
  for (const Bad& b : kBads)
    for (int32_t neq : {1, 3}) {
      host::fresh_log();
      g_bad = b.value;
      g_cut = b.cut;
      g_which = neq - 1;
      int32_t ido = 1;
      double x = 0.0, y[4] = {1.0, 2.0, 3.0, -5.0}, param[50] = {};
      const double xend = 1.0, tol = 1e-6;
      ZFN(F_DIVPRK)(&ido, &neq, decay, &x, &xend, &tol, param, y);
      HCHECK_EQ(last_type(), 4);
      HCHECK_EQ(ZFN(F_IERCD)(), 16);
      HCHECK_EQ(ido, 6);
      HCHECK(logged(" *** FATAL    ERROR 16 from DIVPRK.  The integration cannot go past X = "));
      HCHECK(logged("gives an error estimate or a solution that is not a finite number, and H cannot be "
                    "reduced further."));
      HCHECK(y[3] == -5.0);
      if (b.cut < 0.0) {
        HCHECK(x == 0.0);
        HCHECK(y[0] == 1.0);
        HCHECK(logged("go past X = 0.000000000000000D+00."));
      } else {
        HCHECK(x <= 0.5 && x > 0.5 - 1e-13);
        for (int i = 0; i < neq; ++i) HCHECK_NEAR(y[i], (1.0 + i) * std::exp(-x), 1e-6);
      }
      const std::string n = neq == 1 ? ".neq1" : ".neq3";
      host::record(key("divprk.x", b, n.c_str()).c_str(), x);
      for (int i = 0; i < neq; ++i)
        host::record(key("divprk.y", b, (n + "." + std::to_string(i + 1)).c_str()).c_str(), y[i]);
      host::record(key("divprk.nstep", b, n.c_str()).c_str(), static_cast<int64_t>(param[33]));
      host::record(key("divprk.nfcn", b, n.c_str()).c_str(), static_cast<int64_t>(param[34]));
      ido = 3;
      ZFN(F_DIVPRK)(&ido, &neq, decay, &x, &xend, &tol, param, y);
      HCHECK_EQ(last_type(), 0);
    }
}

// DIVPRK with TOL = infinity, which passes every finite estimate: a trial
// with NaN past 0.5 still fails, and the run ends at 0.5 (the half of the
// first trial, which the step lands on) with its message.
HOST_TEST(diffeq_not_finite_divprk_infinite_tol) {
  host::fresh_log();
  g_bad = std::numeric_limits<double>::quiet_NaN();
  g_cut = 0.5;
  g_which = 0;
  int32_t ido = 1, neq = 1;
  double x = 0.0, y[2] = {1.0, -5.0}, param[50] = {};
  const double xend = 1.0, tol = kInf;
  ZFN(F_DIVPRK)(&ido, &neq, decay, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 4);
  HCHECK_EQ(ZFN(F_IERCD)(), 16);
  HCHECK(logged("go past X = 5.000000000000000D-01."));
  HCHECK(x == 0.5);
  HCHECK_NEAR(y[0], std::exp(-0.5), 1e-4);
  HCHECK(y[1] == -5.0);
  host::record("diffeq.notfinite.divprk.inftol.y", y[0]);
  host::record("diffeq.notfinite.divprk.inftol.nfcn", static_cast<int64_t>(param[34]));
  ido = 3;
  ZFN(F_DIVPRK)(&ido, &neq, decay, &x, &xend, &tol, param, y);
  HCHECK_EQ(last_type(), 0);
}

// DIVMRK: ends with its step-size message.
HOST_TEST(diffeq_not_finite_divmrk) {
  for (const Bad& b : kBads) {
    host::fresh_log();
    g_bad = b.value;
    g_cut = b.cut;
    g_which = 1;
    int32_t ido = 1;
    const int32_t n = 2;
    double t = 0.0, y[2] = {1.0, 2.0}, yprime[2];
    const double tend = 1.0;
    ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yprime);
    HCHECK_EQ(last_type(), 4);
    HCHECK_EQ(ZFN(F_IERCD)(), 32);
    HCHECK(t <= 0.5);
    ido = 3;
    ZFN(F_DIVMRK)(&ido, &n, decay, &t, &tend, y, yprime);
  }
}

// DIVPAG: FCN, or the Jacobian FCNJ of a full or band iteration matrix,
// spoiled: the corrector fails and the run ends with its message.
HOST_TEST(diffeq_not_finite_divpag) {
  struct Setup {
    const char* name;
    bool spoil_jacobian;
    int32_t meth, mtype;
  };
  const Setup setups[] = {
      {"fcn.adams", false, 1, 0}, {"fcn.bdf", false, 2, 0},      {"fcnj.full", true, 2, 0},
      {"fcnj.adams", true, 1, 0}, {"fcnj.band", true, 2, 1},     {"fcnj.spd", true, 2, 2},
  };
  for (const Bad& b : kBads)
    for (const Setup& s : setups) {
      host::fresh_log();
      g_bad = b.value;
      g_cut = b.cut;
      g_which = 1;
      g_band = s.mtype == 1;
      int32_t ido = 1;
      const int32_t neq = 2;
      double x = 0.0, y[2] = {1.0, 2.0}, param[50] = {}, a[4] = {};
      const double xend = 1.0, tol = 1e-6;
      param[11] = s.meth;
      param[12] = 1;  // FCNJ
      param[13] = s.mtype;
      ZFN(F_DIVPAG)(&ido, &neq, s.spoil_jacobian ? decay_clean : decay, decay_jacobian, a, &x, &xend,
                    &tol, param, y);
      HCHECK_EQ(last_type(), 4);
      HCHECK_EQ(ZFN(F_IERCD)(), 7);
      HCHECK(x <= 0.5);
      ido = 3;
      ZFN(F_DIVPAG)(&ido, &neq, decay, decay_jacobian, a, &x, &xend, &tol, param, y);
      g_band = 0;
    }
}

namespace {

// u_t = u_xx on [0, 1], u = 0 at both ends; the PDE's value, or one of
// ALPHA, BETA, GAMMA of the end conditions spoiled (g_which 0 to 3).
void ZOLM_CALL heat(const int32_t* np, const double*, const double* t, const double*, const double*,
                    const double* uxx, double* ut) {
  for (int k = 0; k < *np; ++k) ut[k] = g_which == 0 ? spoil(*t, uxx[k]) : uxx[k];
}
void ZOLM_CALL ends(const int32_t* np, const double*, const double* t, double* alpha, double* beta,
                    double* gamma) {
  for (int k = 0; k < *np; ++k) {
    alpha[k] = g_which == 1 ? spoil(*t, 1.0) : 1.0;
    beta[k] = g_which == 2 ? spoil(*t, 0.0) : 0.0;
    gamma[k] = g_which == 3 ? spoil(*t, 0.0) : 0.0;
  }
}

}  // namespace

// The method of lines: ends with the corrector's message whichever value is
// spoiled, the end conditions' ALPHA and BETA of later calls included.
HOST_TEST(diffeq_not_finite_mol) {
  for (const Bad& b : kBads)
    for (int which = 0; which < 4; ++which) {
      host::fresh_log();
      g_bad = b.value;
      g_cut = b.cut;
      g_which = which;
      int32_t ido = 1;
      const int32_t npdes = 1, nx = 9, ldy = 1;
      double t = 0.0, xb[9], y[18];
      for (int j = 0; j < nx; ++j) {
        xb[j] = j / 8.0;
        y[j] = xb[j] * (1.0 - xb[j]);
      }
      const double tend = 1.0, tol = 1e-4, hinit = 0.0;
      ZFN(F_DMOLCH)(&ido, heat, ends, &npdes, &t, &tend, &nx, xb, &tol, &hinit, y, &ldy);
      HCHECK_EQ(last_type(), 4);
      HCHECK_EQ(ZFN(F_IERCD)(), 5);
      ido = 3;
      ZFN(F_DMOLCH)(&ido, heat, ends, &npdes, &t, &tend, &nx, xb, &tol, &hinit, y, &ldy);
    }
}
