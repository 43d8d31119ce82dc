// Workspace variants DQ2AGS, DQ2AG, DQ2AGI, DQ2AGP: argument checks, the
// worker, and the message of its completion code.
#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"
#include "quadrature/checks.h"
#include "quadrature/quadrature_1d.h"

namespace zolm::quad {

namespace {

// Entry points for four adaptive quadratures that work in arrays supplied by the caller. Each sets
// up a Routine guard, runs its argument checks one after another and gives up only after the last
// one if the guard reports a failure. Otherwise it wraps the host function as an Integrand and
// calls a worker, which fills the result, the error estimate, the counts and the subinterval lists
// and leaves a completion code in ier. That code then selects at most one text from the entry's
// message table.
constexpr const char* kDegradedText =
    "Precision is degraded due to too fine a subdivision relative to the requested tolerance.  "
    "This may be due to bad integrand behavior in the interval (%(D1),%(D2)).  Higher precision "
    "may alleviate this problem.";
constexpr const char* kRoundoffText =
    "Roundoff error has been detected.  The requested tolerances, ERRABS = %(D1) and ERRREL = "
    "%(D2) cannot be reached.";
constexpr const char* kExtrapText =
    "Roundoff error has been detected in the extrapolation table.  The requested tolerances, "
    "ERRABS = %(D1) and ERRREL = %(D2) cannot be reached.";
constexpr const char* kDivergentText = "Integral is probably divergent or slowly convergent.";

// Messages of the completion codes 1 to 5 of one workspace variant.
struct Messages {
  // The tables below are filled by position, so their entries must keep this member order. The
  // second number of each entry is the completion code it belongs to, from 1 for limit to 5 for
  // divergent.
  Message limit, roundoff, degraded;
  Message extrap{}, divergent{};  // not for DQ2AG, whose worker ends with codes 0 to 3
};

const Messages kDq2ags = {
    {4, 1,
     "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DQ2AGS "
     "and increase MAXSUB.  Dimension adjustments may be necessary."},
    {3, 2,
     "Roundoff error has been detected.  The requested tolerances, ERRABS = %(D1) and ERRREL = "
     "%(D2), cannot be reached."},
    {3, 3, kDegradedText},
    {3, 4, kExtrapText},
    {4, 5, kDivergentText},
};

const Messages kDq2ag = {
    {4, 1,
     "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DQ2AG "
     "and increase MAXSUB.  Dimension adjustments may be necessary."},
    {3, 2, kRoundoffText},
    {3, 3, kDegradedText},
};

const Messages kDq2agi = {
    {4, 1,
     "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DQ2AGI "
     "and increase MAXSUB.  Dimension adjustments may be necessary."},
    {3, 2, kRoundoffText},
    {3, 3, kDegradedText},
    {3, 4, kExtrapText},
    {4, 5, "The integral is probably divergent or slowly convergent."},
};
const Message kDq2agiInterv = {5, 2,
                               "The chosen interval INTERV = %(I1).  It must be -1, 1 or 2."};
const Message kDq2agiBound = {5, 7,
                              "The finite end of the interval BOUND = %(D1).  It must be finite."};
// Takes the place of kDq2agi.degraded for INTERV = 2, where one subinterval of t stands for two
// ranges of x mirrored about zero.
const Message kDq2agiDegraded2 = {
    3, 3,
    "Precision degraded; subdivision too fine for requested tolerance; may be due to bad "
    "integrand behavior in the interval (%(D1),%(D2)) or (%(D3),%(D4)).  Higher precision may "
    "alleviate this problem."};

const Messages kDq2agp = {
    {4, 1,
     "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DQ2AGP "
     "and increase MAXSUB.  Dimension adjustments may be necessary."},
    {3, 2, kRoundoffText},
    {3, 3, kDegradedText},
    {3, 4, kExtrapText},
    {4, 5, kDivergentText},
};
const Message kDq2agpNpts = {
    5, 1, "The number of break points NPTS = %(I1).  It must be at least zero."};
const Message kDq2agpOutside = {
    5, 8, "A break point BRKPTS(%(I1)) = %(D1) lies outside the interval (%(D2),%(D3))."};
const Message kDq2agpTooMany = {
    5, 9, "The number of break points NPTS = %(I1) is too large.  It must be less than %(I2)."};

// Message of a completion code; codes 0 and 6 post nothing.  Code 3 names
// the subinterval SORDER(1), the one with the largest error estimate.
void post_completion(const Messages& m, int32_t ier, int32_t maxsub, double errabs,
                     double errrel, const double* sleft, const double* sright,
                     const int32_t* sorder) {
  switch (ier) {
    case kIerLimit:
      post(m.limit, I{maxsub});
      break;
    case kIerRoundoff:
      post(m.roundoff, D{errabs}, D{errrel});
      break;
    case kIerBadBehaviour:
      // The order list holds 1-based indices, hence the second subtraction: sorder[0] = 3 names
      // the interval from sleft[2] to sright[2].
      post(m.degraded, D{sleft[sorder[0] - 1]}, D{sright[sorder[0] - 1]});
      break;
    case kIerExtrapolation:
      post(m.extrap, D{errabs}, D{errrel});
      break;
    case kIerDivergence:
      post(m.divergent);
      break;
    default:
      break;
  }
}

}  // namespace

void dq2ags(ZOLM_F1 f, double a, double b, double errabs, double errrel, double& result,
            double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs, double* sleft,
            double* sright, double* sreslt, double* serror, int32_t* sorder) {
  Routine guard("DQ2AGS ");
  check_maxsub(1, maxsub);
  check_tolerances(2, errabs, errrel);
  check_limits(6, a, b);
  check_nan_tolerances(7, errabs, errrel);
  // Tested once after the last check, so a bad tolerance does not keep the limits from being
  // checked. Up to here result, esterr and the lists are untouched.
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadps(g, a, b, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft, sright, sreslt,
         serror, sorder, nsubs);
  post_completion(kDq2ags, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

// Unlike DQ2AGS, this hands a rule number to a worker that bisects without extrapolation. The
// worker clamps irule to 1..6, so without check_irule a number out of range would silently run the
// nearest rule.
void dq2ag(ZOLM_F1 f, double a, double b, double errabs, double errrel, int32_t irule,
           double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
           double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder) {
  Routine guard("DQ2AG  ");
  check_maxsub(1, maxsub);
  check_irule(2, irule);
  check_tolerances(3, errabs, errrel);
  check_limits(7, a, b);
  check_nan_tolerances(8, errabs, errrel);
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadpg(g, a, b, errabs, errrel, irule, maxsub, result, esterr, nfeval, ier, sleft, sright,
         sreslt, serror, sorder, nsubs);
  post_completion(kDq2ag, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

void dq2agi(ZOLM_F1 f, double bound, int32_t interv, double errabs, double errrel,
            double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder) {
  Routine guard("DQ2AGI ");
  check_maxsub(1, maxsub);
  if (interv != -1 && interv != 1 && interv != 2) post(kDq2agiInterv, I{interv});
  check_tolerances(3, errabs, errrel);
  // With INTERV = 2 the bound is not tested, because dqadpi puts 0.0 in its place.
  if (interv != 2 && !std::isfinite(bound)) post(kDq2agiBound, D{bound});
  check_nan_tolerances(8, errabs, errrel);
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadpi(g, bound, interv, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft, sright,
         sreslt, serror, sorder, nsubs);
  // Handled ahead of post_completion, which would print the ends as values of t instead of x.
  if (ier == kIerBadBehaviour) {
    // Map the worst subinterval of t back to x.
    const int32_t worst = sorder[0];
    const double ta = sleft[worst - 1], tb = sright[worst - 1];
    if (interv == 2) {
      // For t from 0.25 to 0.5, (1 - t)/t runs from 3 down to 1, so the message names (1, 3) and
      // (-3, -1). A left end of t = 0 divides to infinity, which makes the outer ends infinite.
      const double ua = std::fabs((1.0 - ta) / ta), ub = std::fabs((1.0 - tb) / tb);
      const double lo = std::min(ua, ub), hi = std::max(ua, ub);
      post(kDq2agiDegraded2, D{lo}, D{hi}, D{-hi}, D{-lo});
    } else {
      // With BOUND = 2 and t from 0.25 to 0.5, INTERV = 1 gives x from 5 down to 3 and INTERV = -1
      // gives x from -1 up to 1. The min and max below put either pair in ascending order.
      const double s = (interv == 1) ? 1.0 : -1.0;
      const double xa = bound + s * ((1.0 - ta) / ta);
      const double xb = bound + s * ((1.0 - tb) / tb);
      post(kDq2agi.degraded, D{std::min(xa, xb)}, D{std::max(xa, xb)});
    }
    return;
  }
  post_completion(kDq2agi, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

void dq2agp(ZOLM_F1 f, double a, double b, int32_t npts, const double* brkpts, double errabs,
            double errrel, double& result, double& esterr, int32_t maxsub, int32_t& nfeval,
            int32_t& nsubs, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, int32_t* slevel, double* pts, int32_t* ndin) {
  Routine guard("DQ2AGP ");
  if (npts < 0) post(kDq2agpNpts, I{npts});
  check_maxsub(2, maxsub);
  check_tolerances(3, errabs, errrel);
  // Break points outside the interval, or more than the lists hold: refused
  // with a message instead of a silent zero.  The points are read only when
  // their number fits the lists.
  bool refused = false;
  // npts points cut the interval into npts + 1 pieces, each needing a list entry: npts = 3 is too
  // many for maxsub = 3 but fits maxsub = 4.
  const bool too_many = npts >= 0 && maxsub >= 1 && maxsub <= npts;
  const double lo = std::min(a, b), hi = std::max(a, b);
  for (int32_t i = 1; i <= npts && !too_many; ++i) {
    const double p = brkpts[i - 1];
    // The negated form also refuses a NaN point, which fails both comparisons. A point equal to
    // either limit passes.
    if (!(lo <= p && p <= hi)) {
      post(kDq2agpOutside, I{i}, D{p}, D{a}, D{b});
      refused = true;
      break;
    }
  }
  if (too_many) {
    post(kDq2agpTooMany, I{npts}, I{maxsub});
    refused = true;
  }
  check_limits(10, a, b);
  check_nan_tolerances(11, errabs, errrel);
  // Only a refusal over the break points zeroes the outputs; after other failed checks they keep
  // the caller's values.
  if (refused) {
    result = 0.0;
    esterr = 0.0;
  }
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  // The worker counts the two limits among its points, hence npts + 2. It sorts its own copy in
  // pts, so brkpts may come in any order.
  dqadpp(g, a, b, npts + 2, brkpts, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft,
         sright, sreslt, serror, sorder, slevel, nsubs, pts, ndin);
  post_completion(kDq2agp, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

}  // namespace zolm::quad
