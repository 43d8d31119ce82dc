// Gauss-Kronrod tables and rules: published sample entries, polynomial
// exactness, the order of integrand calls and the user-call switch, and the
// edge cases of one rule application.
#include <cmath>
#include <vector>

#include "frame/errors.h"
#include "quadrature/gauss_kronrod.h"
#include "quadrature/gauss_legendre.h"
#include "quadrature_1d_fixture.h"

namespace {

using zolm::quad::gk_rule;
using zolm::quad::gk_table;
using zolm::quad::Integrand;
using zolm::quad::RuleResult;

// Monomial x^d through the generic integrand interface (no switch).
struct Mono {
  // The exponent reaches eval_mono through the untyped context pointer, so the Mono must outlive
  // the rule call that uses it.
  int d;
};
double eval_mono(const void* ctx, double x) {
  q1d::note_call(x);
  return std::pow(x, static_cast<const Mono*>(ctx)->d);
}

TEST(Quad1dRules, PublishedSampleEntries) {
  // Comparison is exact: an entry that is off in its last bit fails, which a tolerance would hide.
  EXPECT_EQ(gk_table(2).xgk[0], 0.9956571630258081);
  EXPECT_EQ(gk_table(2).wgk[10], 0.1494455540029169);
  EXPECT_EQ(gk_table(2).wg[0], 0.06667134430868814);
  EXPECT_EQ(gk_table(6).wgk[0], 0.0013890136986770077);
  // The Gauss-Legendre samples of the box quadrature's table.
  EXPECT_EQ(zolm::quad::kGlNode[0], 0.5773502691896257);
  EXPECT_EQ(zolm::quad::kGlWght[0], 1.0);
  // The rules are packed end to end with half their nodes stored, so the n-point rule starts at
  // index n/2 - 1: 4 points at 1, 256 points at 127.
  EXPECT_EQ(zolm::quad::kGlNode[1], 0.8611363115940526);
  EXPECT_EQ(zolm::quad::kGlNode[2], 0.33998104358485626);
  EXPECT_EQ(zolm::quad::kGlWght[1], 0.34785484513745385);
  EXPECT_EQ(zolm::quad::kGlWght[2], 0.6521451548625461);
  EXPECT_EQ(zolm::quad::kGlNode[127], 0.9999560500189922);
  EXPECT_EQ(zolm::quad::kGlWght[127], 0.00011278901782227218);
}

TEST(Quad1dRules, TableShapes) {
  const int gauss[] = {7, 10, 15, 20, 25, 30};
  for (int key = 1; key <= 6; ++key) {
    const auto& t = gk_table(key);
    EXPECT_EQ(t.ngauss, gauss[key - 1]);
    EXPECT_EQ(t.points(), 2 * t.ngauss + 1);
    // Only the non-negative half of the symmetric nodes is stored, outermost first, with the
    // centre last.
    EXPECT_EQ(t.xgk[t.npos - 1], 0.0);
    for (int i = 0; i + 1 < t.npos; ++i) EXPECT_GT(t.xgk[i], t.xgk[i + 1]);
    // Weights sum to 2 over [-1, 1] (Kronrod and Gauss).
    double sk = t.wgk[t.npos - 1], sg = (t.ngauss % 2) ? t.wg[(t.ngauss + 1) / 2 - 1] : 0.0;
    // A stored node stands for a pair at plus and minus x, so its weight counts twice; the centre,
    // already in sk, counts once.
    for (int i = 0; i < t.npos - 1; ++i) sk += 2 * t.wgk[i];
    // An odd Gauss rule has a centre weight, an even one has none: 7 points double wg[0..2] and
    // add wg[3] once, 10 points double wg[0..4].
    for (int j = 0; j < t.ngauss / 2; ++j) sg += 2 * t.wg[j];
    EXPECT_NEAR(sk, 2.0, 2e-15);
    EXPECT_NEAR(sg, 2.0, 2e-15);
  }
  EXPECT_EQ(gk_table(0).ngauss, 7);  // keys outside 1..6 are clamped
  EXPECT_EQ(gk_table(9).ngauss, 30);
  // The infinite-range Gauss weights: 0 at Kronrod-only positions.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(zolm::quad::kWg15i[i], (i % 2 == 0) ? 0.0 : gk_table(1).wg[i / 2]);
}

TEST(Quad1dRules, PolynomialsExactUpToTheDegree) {
  const int gauss[] = {7, 10, 15, 20, 25, 30};
  for (int key = 1; key <= 6; ++key) {
    const int n = gauss[key - 1];
    // A symmetric rule integrates odd powers about its centre exactly, so an even limit 3n + 1
    // gains one degree: n = 7 gives 22, hence 23, while n = 10 stays at 31.
    const int degree = (n % 2 == 0) ? 3 * n + 1 : 3 * n + 2;
    for (int d = 0; d <= degree; ++d) {
      Mono m{d};
      const Integrand f{eval_mono, &m, false};
      // On (0, 2): integral 2^(d+1) / (d+1).
      const RuleResult r = gk_rule(key, f, 0.0, 2.0);
      const double exact = std::ldexp(1.0, d + 1) / (d + 1);
      // The tolerance scales with resabs because the integrals grow to about 2^92 / 92 for key 6.
      EXPECT_NEAR(r.result, exact, 1e-14 * r.resabs) << "key " << key << " degree " << d;
    }
  }
}

class Quad1dRuleCalls : public Quad1dTest {};

double f_record(const double* x) {
  q1d::note_call(*x);
  return 1.0 + *x;
}

// Integrand calls: centre, Gauss pairs outermost first (left, right), then
// Kronrod-only pairs; every call with the switch on, and off afterwards.
TEST_F(Quad1dRuleCalls, OrderOfCallsAndSwitch) {
  ZOLM_F1 fp = f_record;
  const Integrand f = zolm::quad::host_integrand(fp);
  for (int key = 1; key <= 6; ++key) {
    const auto& t = gk_table(key);
    q1d::reset_calls();
    q1d::g_record = true;
    const double a = 1.0, b = 3.0, c = 2.0, h = 1.0;
    {
      zolm::Routine guard("RULE");
      gk_rule(key, f, a, b);
      // Read while the guard is still alive, because the index depends on the current routine
      // level.
      EXPECT_EQ(zolm::frame::raw_state().usrflg[zolm::frame::raw_state().level + 1], 0);
    }
    q1d::g_record = false;
    std::vector<double> want = {c};
    // Gauss nodes sit at the odd indices of xgk: for key 1 the pairs use 1, 3 and 5, and index 7
    // is the centre.
    for (int j = 1; j <= t.ngauss / 2; ++j) {
      want.push_back(c - h * t.xgk[2 * j - 1]);
      want.push_back(c + h * t.xgk[2 * j - 1]);
    }
    // The even indices are the Kronrod-only nodes: 0, 2, 4 and 6 for key 1, which completes 1 + 6
    // + 8 = 15 calls.
    for (int j = 1; j <= t.npos / 2; ++j) {
      want.push_back(c - h * t.xgk[2 * j - 2]);
      want.push_back(c + h * t.xgk[2 * j - 2]);
    }
    // Exact comparison of values, order and length; the rule must form its abscissae as c - h * x
    // and c + h * x to the last bit.
    EXPECT_EQ(q1d::g_xs, want) << key;
    EXPECT_EQ(q1d::g_calls, t.points());
    EXPECT_FALSE(q1d::g_switch_seen_off);
  }
}

TEST_F(Quad1dRuleCalls, InfiniteRuleCallOrder) {
  ZOLM_F1 fp = f_record;
  const Integrand f = zolm::quad::host_integrand(fp);
  const auto& t = gk_table(1);
  // 1 is the range above the bound, -1 the range below it, and 2 the whole line folded at 0.
  for (int inf : {1, -1, 2}) {
    q1d::reset_calls();
    q1d::g_record = true;
    {
      zolm::Routine guard("RULE");
      zolm::quad::gkr15i(f, inf == 2 ? 0.0 : 5.0, inf, 0.25, 0.75);
    }
    q1d::g_record = false;
    const double boun = inf == 2 ? 0.0 : 5.0, dinf = inf == -1 ? -1.0 : 1.0;
    // Maps t in (0, 1] to the infinite range. The centre t = 0.5 gives 6 for inf = 1, 4 for inf =
    // -1 and 1 for inf = 2.
    auto x_of = [&](double s) { return boun + dinf * (1.0 - s) / s; };
    std::vector<double> want = {x_of(0.5)};
    if (inf == 2) want.push_back(-x_of(0.5));
    // Unlike gk_rule, this rule walks the table straight through, mixing Gauss and Kronrod-only
    // nodes.
    for (int j = 0; j < 7; ++j) {
      const double absc = 0.25 * t.xgk[j];
      const double x1 = x_of(0.5 - absc), x2 = x_of(0.5 + absc);
      want.push_back(x1);
      want.push_back(x2);
      // On the whole line both mirrored points follow the pair, so the order is x1, x2, -x1, -x2.
      if (inf == 2) {
        want.push_back(-x1);
        want.push_back(-x2);
      }
    }
    EXPECT_EQ(q1d::g_xs, want) << inf;
    EXPECT_EQ(q1d::g_calls, inf == 2 ? 30 : 15);
    EXPECT_FALSE(q1d::g_switch_seen_off);
  }
}

double f_zero(const double* x) { q1d::note_call(*x); return 0.0; }
// Decays like 1/x^3, so the whole-line integral exists, and negating x flips only the sign bit of
// the value.
double f_odd(const double* x) { q1d::note_call(*x); return *x / (1.0 + *x * *x * *x * *x); }
double f_exp1(const double* x) { q1d::note_call(*x); return std::exp(*x); }

TEST_F(Quad1dRuleCalls, EdgeCasesOfOneApplication) {
  ZOLM_F1 fz = f_zero, fo = f_odd, fe = f_exp1;
  zolm::Routine guard("RULE");
  for (int key = 1; key <= 6; ++key) {
    // a = b: nothing, after the rule's calls at one point.
    q1d::reset_calls();
    // A zero half-length does not shorten the work: the full set of calls is still made, at 0.5.
    const RuleResult same = gk_rule(key, zolm::quad::host_integrand(fe), 0.5, 0.5);
    EXPECT_EQ(same.result, 0.0);
    EXPECT_EQ(same.abserr, 0.0);
    EXPECT_EQ(same.resabs, 0.0);
    EXPECT_EQ(same.resasc, 0.0);
    EXPECT_EQ(q1d::g_calls, gk_table(key).points());
    // Zero integrand: estimate 0.
    const RuleResult zero = gk_rule(key, zolm::quad::host_integrand(fz), 0.0, 1.0);
    EXPECT_EQ(zero.abserr, 0.0);
    EXPECT_EQ(zero.result, 0.0);
    // b < a: the opposite sign, non-negative measures.
    const RuleResult fwd = gk_rule(key, zolm::quad::host_integrand(fe), 0.0, 1.0);
    const RuleResult back = gk_rule(key, zolm::quad::host_integrand(fe), 1.0, 0.0);
    // Exact equality is possible because swapping the limits only swaps the two points of a pair
    // and negates the half-length.
    EXPECT_EQ(back.result, -fwd.result);
    EXPECT_EQ(back.resabs, fwd.resabs);
    EXPECT_EQ(back.resasc, fwd.resasc);
    EXPECT_GE(back.abserr, 0.0);
    EXPECT_NEAR(fwd.result, std::exp(1.0) - 1.0, 1e-15);
  }
  // Whole line, odd integrand: 0.
  const RuleResult odd = zolm::quad::gkr15i(zolm::quad::host_integrand(fo), 0.0, 2, 0.0, 1.0);
  // Exactly 0, not just small, since f(x) and f(-x) cancel bit for bit at mirrored points.
  EXPECT_EQ(odd.result, 0.0);
}

}  // namespace
