// The table-driven Gauss-Kronrod rule and the infinite-range rule.
#include "quadrature/gauss_kronrod.h"

#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/machine.h"

namespace zolm::quad {

namespace {

// Evaluates f at x1 then x2 under one switch-on (a symmetric pair).
inline void eval_pair(const Integrand& f, double x1, double x2, double& f1, double& f2) {
  if (f.user_call) {
    const UserCall mark;
    f1 = f(x1);
    f2 = f(x2);
  } else {
    f1 = f(x1);
    f2 = f(x2);
  }
}

inline double eval_one(const Integrand& f, double x) {
  if (!f.user_call) return f(x);
  const UserCall mark;
  return f(x);
}

// (200 abserr / resasc)^1.5 scaling and the roundoff floor, shared by the
// rules.  t * sqrt(t) is used for t^1.5: sqrt is correctly rounded on every
// platform, so the estimate is the same bits everywhere.
inline double finish_estimate(double abserr, double resabs, double resasc) {
  if (resasc != 0.0 && abserr != 0.0) {
    const double t = 200.0 * abserr / resasc;
    abserr = resasc * std::min(1.0, t * std::sqrt(t));
  }
  if (resabs > kTiny / (50.0 * kEps)) abserr = std::max(50.0 * kEps * resabs, abserr);
  return abserr;
}

}  // namespace

Integrand host_integrand(ZOLM_F1 f) {
  Integrand g;
  g.user_call = true;
  g.host = f;
  return g;
}

namespace {

// One finite rule with its counts fixed at compile time (the loops unroll):
// NG Gauss points, NPOS = NG + 1 Kronrod positions from the outermost to the
// centre.  All integrand calls come first, in their order; the sums follow
// in the order of the calls, so the arithmetic is that of summing as the
// values arrive, without the partial sums living across the calls.
template <int NG>
RuleResult apply_rule(const GkTable& t, const Integrand& f, double a, double b) {
  constexpr int NPOS = NG + 1;
  double fv1[NPOS], fv2[NPOS];
  const double* const xgk = t.xgk;
  const double* const wgk = t.wgk;
  const double* const wg = t.wg;

  constexpr int c = NPOS - 1;  // centre position
  const double centr = 0.5 * (a + b);
  const double hlgth = 0.5 * (b - a);
  const double dhlgth = std::fabs(hlgth);

  // The centre, the Gauss abscissae (even positions xgk(2j), 1-based)
  // outermost first, then the Kronrod-only ones (odd positions xgk(2j-1)).
  const double fc = eval_one(f, centr);
  for (int j = 1; j <= NG / 2; ++j) {
    const int i = 2 * j - 1;
    const double absc = hlgth * xgk[i];
    eval_pair(f, centr - absc, centr + absc, fv1[i], fv2[i]);
  }
  for (int j = 1; j <= NPOS / 2; ++j) {
    const int i = 2 * j - 2;
    const double absc = hlgth * xgk[i];
    eval_pair(f, centr - absc, centr + absc, fv1[i], fv2[i]);
  }

  double resk = wgk[c] * fc;
  double resabs = std::fabs(resk);
  double resg = (NG % 2 == 1) ? wg[(NG + 1) / 2 - 1] * fc : 0.0;
  for (int j = 1; j <= NG / 2; ++j) {
    const int i = 2 * j - 1;
    const double fsum = fv1[i] + fv2[i];
    resg += wg[j - 1] * fsum;
    resk += wgk[i] * fsum;
    resabs += wgk[i] * (std::fabs(fv1[i]) + std::fabs(fv2[i]));
  }
  for (int j = 1; j <= NPOS / 2; ++j) {
    const int i = 2 * j - 2;
    const double fsum = fv1[i] + fv2[i];
    resk += wgk[i] * fsum;
    resabs += wgk[i] * (std::fabs(fv1[i]) + std::fabs(fv2[i]));
  }

  const double reskh = 0.5 * resk;
  double resasc = wgk[c] * std::fabs(fc - reskh);
  for (int i = 0; i < c; ++i)
    resasc += wgk[i] * (std::fabs(fv1[i] - reskh) + std::fabs(fv2[i] - reskh));

  RuleResult r;
  r.result = resk * hlgth;
  r.resabs = resabs * dhlgth;
  r.resasc = resasc * dhlgth;
  r.abserr = finish_estimate(std::fabs((resk - resg) * hlgth), r.resabs, r.resasc);
  return r;
}

}  // namespace

RuleResult gk_rule(int key, const Integrand& f, double a, double b) {
  const GkTable& t = gk_table(key);
  switch (t.ngauss) {
    case 7: return apply_rule<7>(t, f, a, b);
    case 10: return apply_rule<10>(t, f, a, b);
    case 15: return apply_rule<15>(t, f, a, b);
    case 20: return apply_rule<20>(t, f, a, b);
    case 25: return apply_rule<25>(t, f, a, b);
    default: return apply_rule<30>(t, f, a, b);
  }
}

RuleResult gkr15i(const Integrand& f, double boun, int32_t inf, double a, double b) {
  const GkTable& t = gk_table(1);
  double fv1[7], fv2[7], t1[7], t2[7], x1[7], x2[7];

  const double dinf = static_cast<double>(std::min<int32_t>(1, inf));
  const double centr = 0.5 * (a + b);
  const double hlgth = 0.5 * (b - a);
  const double tabsc = boun + dinf * (1.0 - centr) / centr;
  // The points t, outermost first, and their images x = boun + dinf (1-t)/t.
  for (int j = 0; j < 7; ++j) {
    const double absc = hlgth * t.xgk[j];
    t1[j] = centr - absc;
    t2[j] = centr + absc;
    x1[j] = boun + dinf * (1.0 - t1[j]) / t1[j];
    x2[j] = boun + dinf * (1.0 - t2[j]) / t2[j];
  }

  // Every call, in order: the centre, then for each pair x1, x2 (and, on the
  // whole line, -x1, -x2).  The sums follow in the same order.
  double fval = eval_one(f, tabsc);
  if (inf == 2) fval += eval_one(f, -tabsc);
  const double fc = (fval / centr) / centr;
  for (int j = 0; j < 7; ++j) {
    double fval1 = eval_one(f, x1[j]);
    double fval2 = eval_one(f, x2[j]);
    if (inf == 2) {
      fval1 += eval_one(f, -x1[j]);
      fval2 += eval_one(f, -x2[j]);
    }
    fv1[j] = fval1;
    fv2[j] = fval2;
  }
  // The transformed integrand: f(x) dx/dt = f(x) / t^2.
  for (int j = 0; j < 7; ++j) {
    fv1[j] = (fv1[j] / t1[j]) / t1[j];
    fv2[j] = (fv2[j] / t2[j]) / t2[j];
  }
  double resg = kWg15i[7] * fc;
  double resk = t.wgk[7] * fc;
  double resabs = std::fabs(resk);
  for (int j = 0; j < 7; ++j) {
    const double fsum = fv1[j] + fv2[j];
    resg += kWg15i[j] * fsum;
    resk += t.wgk[j] * fsum;
    resabs += t.wgk[j] * (std::fabs(fv1[j]) + std::fabs(fv2[j]));
  }

  const double reskh = 0.5 * resk;
  double resasc = t.wgk[7] * std::fabs(fc - reskh);
  for (int j = 0; j < 7; ++j)
    resasc += t.wgk[j] * (std::fabs(fv1[j] - reskh) + std::fabs(fv2[j] - reskh));

  RuleResult r;
  r.result = resk * hlgth;
  r.resasc = resasc * hlgth;
  r.resabs = resabs * hlgth;
  r.abserr = finish_estimate(std::fabs((resk - resg) * hlgth), r.resabs, r.resasc);
  return r;
}

}  // namespace zolm::quad
