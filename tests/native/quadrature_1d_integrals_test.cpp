// Reference integrals through the workspace variants: the true error is
// within the tolerance and within the returned estimate, and the integrand
// is called exactly NFEVAL times.
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/errors.h"
#include "quadrature/quadrature_1d.h"
#include "quadrature_1d_cases.h"

namespace {

using namespace q1d;
using zolm::quad::kMaxsub;
using zolm::quad::kMaxsubBreak;

// Caller-owned workspace for the DQ2A routines. Every list has length n, so n must be the same
// number that is passed as MAXSUB, otherwise the routine is told of more room than it has. The
// level list lev is passed only to dq2agp.
struct Lists {
  explicit Lists(int n) : l(n), r(n), res(n), err(n), ord(n), lev(n) {}
  std::vector<double> l, r, res, err;
  std::vector<int32_t> ord, lev;
};

// The starting values cannot pass for real output. A routine that leaves them alone fails
// expect_good: an estimate of -7 cannot bound an error, NFEVAL = -1 cannot equal a call count, and
// NSUBS = -1 is below 1.
struct Outcome {
  double result = -7.0, esterr = -7.0;
  int32_t nfeval = -1, nsubs = -1;
};

// Judges one finished run. It reads the global error state and the global call counter, so it has
// to run right after the integration, before another call changes either of them.
void expect_good(const char* what, const char* name, double truth, double errabs, double errrel,
                 const Outcome& o) {
  SCOPED_TRACE(std::string(what) + " " + name);
  EXPECT_EQ(zolm::n1rty(1), 0);
  const double err = std::fabs(o.result - truth);
  // The larger tolerance governs. With errabs = 0, errrel = 1e-6 and a true value of 2, the
  // allowed error is 2e-6. A NaN result fails here too, because a comparison with NaN is false.
  EXPECT_LE(err, std::max(errabs, errrel * std::fabs(truth)));
  // The estimate bounds the error up to the roundoff of summing the pieces.
  EXPECT_LE(err, o.esterr + 100 * 2.2e-16 * std::fabs(truth));
  // The reported count is compared with calls seen by the integrand itself, so the counter must
  // have stood at zero when the integration began.
  EXPECT_EQ(g_calls, o.nfeval);
  EXPECT_GE(o.nsubs, 1);
}

TEST_F(Quad1dTest, FiniteReferenceIntegrals) {
  const auto ref = reference_integrals();
  for (const FiniteCase& c : finite_cases()) {
    // A fatal assertion, because ref.at below throws when the name is missing. A case added to the
    // table therefore needs a reference value under the same name.
    ASSERT_TRUE(ref.count(c.name)) << c.name;
    const double truth = ref.at(c.name);
    for (double errrel : {1e-6, 1e-10}) {
      // c.routines is a bit mask: a case goes only to the routines whose bit it sets, and one case
      // may run through several of them.
      if (c.routines & kS) {
        Lists w(kMaxsub);
        Outcome o;
        // The counter is global and keeps adding up, so each run needs its own reset or the NFEVAL
        // comparison would include earlier runs.
        reset_calls();
        zolm::quad::dq2ags(c.f, c.a, c.b, 0.0, errrel, o.result, o.esterr, kMaxsub, o.nfeval,
                           o.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(),
                           w.ord.data());
        expect_good("DQ2AGS", c.name, truth, 0.0, errrel, o);
      }
      if (c.routines & kG) {
        for (int32_t irule = 1; irule <= 6; ++irule) {
          Lists w(kMaxsub);
          Outcome o;
          reset_calls();
          zolm::quad::dq2ag(c.f, c.a, c.b, 0.0, errrel, irule, o.result, o.esterr, kMaxsub,
                            o.nfeval, o.nsubs, w.l.data(), w.r.data(), w.res.data(),
                            w.err.data(), w.ord.data());
          // The temporary string behind c_str() lives until the end of this full expression, which
          // covers the whole call.
          expect_good(("DQ2AG rule " + std::to_string(irule)).c_str(), c.name, truth, 0.0,
                      errrel, o);
        }
      }
      if (c.routines & kP) {
        // With the case's break points, and (smooth cases) without any.
        for (bool with_breaks : {true, false}) {
          // The pass without points is dropped only for a case that has break points and does not
          // set kG. A case that has both is integrated with its points and again without them.
          if (!with_breaks && !c.brk.empty() && !(c.routines & kG)) continue;
          const std::vector<double> brk = with_breaks ? c.brk : std::vector<double>{};
          const int32_t npts = static_cast<int32_t>(brk.size());
          Lists w(kMaxsubBreak);
          // Both lists need npts + 2 entries, so they have length 2 even when there are no break
          // points.
          std::vector<double> pts(npts + 2);
          std::vector<int32_t> ndin(npts + 2);
          Outcome o;
          reset_calls();
          zolm::quad::dq2agp(c.f, c.a, c.b, npts, brk.data(), 0.0, errrel, o.result, o.esterr,
                             kMaxsubBreak, o.nfeval, o.nsubs, w.l.data(), w.r.data(),
                             w.res.data(), w.err.data(), w.ord.data(), w.lev.data(), pts.data(),
                             ndin.data());
          expect_good(with_breaks ? "DQ2AGP" : "DQ2AGP no breaks", c.name, truth, 0.0, errrel,
                      o);
        }
      }
    }
  }
}

TEST_F(Quad1dTest, InfiniteReferenceIntegrals) {
  const auto ref = reference_integrals();
  for (const InfiniteCase& c : infinite_cases()) {
    ASSERT_TRUE(ref.count(c.name)) << c.name;
    const double truth = ref.at(c.name);
    for (double errrel : {1e-6, 1e-10}) {
      Lists w(kMaxsub);
      Outcome o;
      reset_calls();
      zolm::quad::dq2agi(c.f, c.bound, c.interv, 0.0, errrel, o.result, o.esterr, kMaxsub,
                         o.nfeval, o.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(),
                         w.ord.data());
      expect_good("DQ2AGI", c.name, truth, 0.0, errrel, o);
    }
  }
}

// An absolute tolerance alone, on an integral near zero.
TEST_F(Quad1dTest, AbsoluteToleranceOnly) {
  const auto ref = reference_integrals();
  const double truth = ref.at("cos100_0_1");
  Lists w(kMaxsub);
  Outcome o;
  // With errrel = 0 the allowed error is 1e-9 whatever the size of the integral. No reset comes
  // before this call, so the counter has to be zero when the test body starts.
  zolm::quad::dq2ags(f_cos100, 0.0, 1.0, 1e-9, 0.0, o.result, o.esterr, kMaxsub, o.nfeval,
                     o.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(), w.ord.data());
  expect_good("DQ2AGS", "cos100_0_1", truth, 1e-9, 0.0, o);
}

// Twenty sharp peaks need hundreds of subintervals.
TEST_F(Quad1dTest, SharpPeaksNeedManySubintervals) {
  const auto ref = reference_integrals();
  for (int32_t irule : {1, 2}) {
    Lists w(kMaxsub);
    Outcome o;
    reset_calls();
    zolm::quad::dq2ag(f_peaks20, 0.0, 1.0, 0.0, 1e-10, irule, o.result, o.esterr, kMaxsub,
                      o.nfeval, o.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(),
                      w.ord.data());
    expect_good("DQ2AG", "peaks20_0_1", ref.at("peaks20_0_1"), 0.0, 1e-10, o);
    // At least 200 pieces, while expect_good also demands error type 0, so the work must finish
    // without the subinterval limit being reported.
    EXPECT_GE(o.nsubs, 200) << irule;
  }
  Lists w(kMaxsub);
  Outcome o;
  reset_calls();
  zolm::quad::dq2ags(f_peaks20, 0.0, 1.0, 0.0, 1e-10, o.result, o.esterr, kMaxsub, o.nfeval,
                     o.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(), w.ord.data());
  expect_good("DQ2AGS", "peaks20_0_1", ref.at("peaks20_0_1"), 0.0, 1e-10, o);
  EXPECT_GE(o.nsubs, 200);
}

// Break points in any order give the same partition and the same bits.
TEST_F(Quad1dTest, BreakPointOrderDoesNotMatter) {
  // Three permutations of the same points. Each run gets fresh lists, and pts and ndin have 3 + 2
  // = 5 entries.
  std::vector<std::vector<double>> orders = {{0.2, 0.5, 0.77}, {0.77, 0.5, 0.2}, {0.5, 0.2, 0.77}};
  std::vector<double> results, estimates;
  for (auto& brk : orders) {
    Lists w(kMaxsubBreak);
    std::vector<double> pts(5);
    std::vector<int32_t> ndin(5);
    Outcome o;
    zolm::quad::dq2agp(f_peaks, 0.0, 1.0, 3, brk.data(), 0.0, 1e-10, o.result, o.esterr,
                       kMaxsubBreak, o.nfeval, o.nsubs, w.l.data(), w.r.data(), w.res.data(),
                       w.err.data(), w.ord.data(), w.lev.data(), pts.data(), ndin.data());
    results.push_back(o.result);
    estimates.push_back(o.esterr);
  }
  // Compared without a tolerance. Summing the same pieces in another order could already change
  // the last bits, so the order of the input must not reach the sums.
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(results[0], results[2]);
  EXPECT_EQ(estimates[0], estimates[1]);
}

// B < A gives minus the integral, whether or not bisections follow.
TEST_F(Quad1dTest, ReversedLimitsChangeTheSign) {
  struct R { double res, err; };
  // Runs one routine over (a, b): 0 is dq2ags on f_logsqrt, 1 is dq2ag on f_exp, 2 is dq2agp on
  // f_exp and 3 is dq2agp on f_logsqrt. The break point 0.3 lies between the limits in either
  // direction.
  auto run = [](int which, double a, double b) {
    Lists w(kMaxsubBreak);
    std::vector<double> pts(3), brk = {0.3};
    std::vector<int32_t> ndin(3);
    double res = 0, err = 0;
    int32_t nfe = 0, ns = 0;
    if (which == 0)
      zolm::quad::dq2ags(f_logsqrt, a, b, 0.0, 1e-8, res, err, kMaxsubBreak, nfe, ns, w.l.data(),
                         w.r.data(), w.res.data(), w.err.data(), w.ord.data());
    else if (which == 1)
      zolm::quad::dq2ag(f_exp, a, b, 0.0, 1e-8, 2, res, err, kMaxsubBreak, nfe, ns, w.l.data(),
                        w.r.data(), w.res.data(), w.err.data(), w.ord.data());
    else
      zolm::quad::dq2agp(which == 2 ? f_exp : f_logsqrt, a, b, 1, brk.data(), 0.0, 1e-8, res,
                         err, kMaxsubBreak, nfe, ns, w.l.data(), w.r.data(), w.res.data(),
                         w.err.data(), w.ord.data(), w.lev.data(), pts.data(), ndin.data());
    return R{res, err};
  };
  for (int which = 0; which < 4; ++which) {
    const R fwd = run(which, 0.0, 1.0), back = run(which, 1.0, 0.0);
    // Exact equality: swapping the limits may change the sign of the result but not its rounding.
    // The estimate below keeps its sign, as it measures a size.
    EXPECT_EQ(back.res, -fwd.res) << which;
    EXPECT_EQ(back.err, fwd.err) << which;
  }
}

// Whole line with an even integrand: twice the half line.
TEST_F(Quad1dTest, WholeLineEvenIntegrandIsTwiceTheHalfLine) {
  Lists w(kMaxsub);
  Outcome line, half;
  // Both runs share the lists in w. That works because the second run starts after the first has
  // stored its numbers in line, and the lists themselves are not examined.
  zolm::quad::dq2agi(f_gauss, 0.0, 2, 0.0, 1e-12, line.result, line.esterr, kMaxsub,
                     line.nfeval, line.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(),
                     w.ord.data());
  zolm::quad::dq2agi(f_gauss, 0.0, 1, 0.0, 1e-12, half.result, half.esterr, kMaxsub,
                     half.nfeval, half.nsubs, w.l.data(), w.r.data(), w.res.data(), w.err.data(),
                     w.ord.data());
  EXPECT_NEAR(line.result, 2.0 * half.result, 1e-14);
  // The counts must differ by exactly two, which holds when both runs bisect alike and the whole
  // line costs two calls per node. A purely relative tolerance suits this, since doubling the
  // integral doubles the allowed error as well.
  EXPECT_EQ(line.nfeval, 2 * half.nfeval);
}

}  // namespace
