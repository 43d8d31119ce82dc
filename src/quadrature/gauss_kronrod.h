// Gauss-Kronrod rules on one subinterval: the six finite pairs (7/15, 10/21,
// 15/31, 20/41, 25/51, 30/61 points) driven by one table-driven routine, and
// the 15-point rule on an infinite range mapped onto (0, 1].
//
// The rules keep all scratch in locals, so a rule may run while another rule
// application is suspended inside an integrand (iterated integration).
#pragma once

#include <cstdint>

#include "zolm32.h"

namespace zolm::quad {

// The function a rule integrates: the host function F(X), X by address,
// when host is set, else eval(ctx, x).  When user_call is set, the rule
// brackets the evaluations with the user-call switch (E1USR "ON"/"OFF"):
// the centre alone, then each symmetric pair under one switch-on (the
// infinite-range rule: every single call).  An integrand that is itself
// library code (the inner integral of an iterated quadrature) runs with
// user_call off.
struct Integrand {
  double (*eval)(const void* ctx, double x) = nullptr;
  const void* ctx = nullptr;
  bool user_call = true;
  ZOLM_F1 host = nullptr;

  double operator()(double x) const { return host ? host(&x) : eval(ctx, x); }
};

// A host integrand F(X), called with the user-call switch on.
Integrand host_integrand(ZOLM_F1 f);

// Tables of one Gauss-Kronrod pair on [-1, 1]: Kronrod abscissae, positive
// half in decreasing order with the centre 0 last (xgk[0..npos-1]); their
// weights wgk (centre weight last); the Gauss weights wg[0..ngauss/2 or
// (ngauss+1)/2 - 1] of the abscissae xgk[1], xgk[3], ... (for an odd Gauss
// rule the last entry is the centre weight).  Arrays are 0-based here:
// xgk[i] is the published xgk(i+1).
struct GkTable {
  int ngauss;          // points of the embedded Gauss rule
  int npos;            // Kronrod positions from the outermost to the centre
  const double* xgk;
  const double* wgk;
  const double* wg;
  int points() const { return 2 * npos - 1; }  // 15, 21, ..., 61
};

// key 1..6: the 15-, 21-, 31-, 41-, 51-, 61-point rule (key outside 1..6 is
// clamped).
const GkTable& gk_table(int key);

// Gauss weights of the infinite-range rule: the 7-point Gauss weights at the
// eight positions of the 15-point rule, 0 at the Kronrod-only ones.
extern const double kWg15i[8];

// Outputs of one rule application.
struct RuleResult {
  double result = 0.0;  // Kronrod approximation of the integral over (a, b)
  double abserr = 0.0;  // error estimate, >= 0
  double resabs = 0.0;  // approximation of the integral of |f|
  double resasc = 0.0;  // approximation of the integral of |f - mean|
};

// Applies the finite rule of key 1..6 to (a, b); b < a is allowed.
// Evaluations: centre, Gauss pairs outermost first (left before right), then
// Kronrod-only pairs outermost first.
RuleResult gk_rule(int key, const Integrand& f, double a, double b);

// GKR21: the 21-point rule used by the extrapolating workers.
inline RuleResult gkr21(const Integrand& f, double a, double b) { return gk_rule(2, f, a, b); }

// GKR15I: 15-point rule on the subinterval (a, b) of t in (0, 1], with
// x = boun + dinf * (1 - t) / t, dinf = min(1, inf); inf = -1 for
// (-inf, boun], 1 for [boun, +inf), 2 for the whole line (f(x) + f(-x), boun
// should be 0).  resabs/resasc refer to the transformed integrand.
RuleResult gkr15i(const Integrand& f, double boun, int32_t inf, double a, double b);

}  // namespace zolm::quad
