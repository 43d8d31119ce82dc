// Workspace variants DQ2AGS, DQ2AG, DQ2AGI, DQ2AGP: argument checks, the
// worker, and the message of its completion code.
#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"
#include "quadrature/quadrature_1d.h"

namespace zolm::quad {

namespace {

constexpr const char* kMaxsubText =
    "The maximum number of subintervals MAXSUB = %(I1).  It must be at least 1.";
constexpr const char* kErrabsText =
    "The absolute error desired ERRABS = %(D1).  It must be at least zero.";
constexpr const char* kErrrelText =
    "The relative error desired ERRREL = %(D1).  It must be at least zero.";
constexpr const char* kBothZeroText =
    "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of "
    "them must be greater than zero.";
constexpr const char* kErrrelOneText =
    "The relative error desired ERRREL = %(D1).  When ERRREL is greater than or equal to one, "
    "zero can always be returned as an answer.";
constexpr const char* kLimitsText =
    "The limits of integration A = %(D1) and B = %(D2).  Both must be finite.";
constexpr const char* kNanTolText =
    "The error tolerances ERRABS = %(D1) and ERRREL = %(D2).  Neither may be NaN.";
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

// Messages of one workspace variant, indexed by their role.
struct Messages {
  Message maxsub, errabs, errrel, both_zero, errrel_one, limits, nan_tol;
  Message limit, roundoff, degraded, extrap, divergent;
};

const Messages kDq2ags = {
    {5, 1, kMaxsubText},
    {5, 2, kErrabsText},
    {5, 3, kErrrelText},
    {5, 4, kBothZeroText},
    {5, 5, kErrrelOneText},
    {5, 6, kLimitsText},
    {5, 7, kNanTolText},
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
    {5, 1, kMaxsubText},
    {5, 3, kErrabsText},
    {5, 4, kErrrelText},
    {5, 5, kBothZeroText},
    {5, 6, kErrrelOneText},
    {5, 7, kLimitsText},
    {5, 8, kNanTolText},
    {4, 1,
     "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DQ2AG "
     "and increase MAXSUB.  Dimension adjustments may be necessary."},
    {3, 2, kRoundoffText},
    {3, 3, kDegradedText},
    {0, 0, ""},  // DQ2AG ends with codes 0 to 3 only
    {0, 0, ""},
};
const Message kDq2agIrule = {5, 2,
                             "The quadrature rule IRULE = %(I1).  It must be in the range 1 to 6."};

const Messages kDq2agi = {
    {5, 1, kMaxsubText},
    {5, 3, kErrabsText},
    {5, 4, kErrrelText},
    {5, 5, kBothZeroText},
    {5, 6, kErrrelOneText},
    {5, 7, "The finite end of the interval BOUND = %(D1).  It must be finite."},
    {5, 8, kNanTolText},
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
const Message kDq2agiDegraded2 = {
    3, 3,
    "Precision degraded; subdivision too fine for requested tolerance; may be due to bad "
    "integrand behavior in the interval (%(D1),%(D2)) or (%(D3),%(D4)).  Higher precision may "
    "alleviate this problem."};

const Messages kDq2agp = {
    {5, 2, kMaxsubText},
    {5, 3, kErrabsText},
    {5, 4, kErrrelText},
    {5, 5, kBothZeroText},
    {5, 6, kErrrelOneText},
    {5, 10, kLimitsText},
    {5, 11, kNanTolText},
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

void check_maxsub(const Messages& m, int32_t maxsub) {
  if (maxsub < 1) {
    e1argi(1, maxsub);
    post(m.maxsub);
  }
}

// The tolerance checks shared by all variants, in their order.
void check_tolerances(const Messages& m, double errabs, double errrel) {
  if (errabs < 0.0) {
    e1argd(1, errabs);
    post(m.errabs);
  }
  if (errrel < 0.0) {
    e1argd(1, errrel);
    post(m.errrel);
  }
  if (errabs == 0.0 && errrel == 0.0) post(m.both_zero);
  if (errrel >= 1.0) {
    e1argd(1, errrel);
    post(m.errrel_one);
  }
}

void check_limits(const Messages& m, double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) {
    e1argd(1, a);
    e1argd(2, b);
    post(m.limits);
  }
}

void check_nan_tolerances(const Messages& m, double errabs, double errrel) {
  if (std::isnan(errabs) || std::isnan(errrel)) {
    e1argd(1, errabs);
    e1argd(2, errrel);
    post(m.nan_tol);
  }
}

// Message of a completion code; codes 0 and 6 post nothing.  Code 3 names
// the subinterval SORDER(1), the one with the largest error estimate.
void post_completion(const Messages& m, int32_t ier, int32_t maxsub, double errabs,
                     double errrel, const double* sleft, const double* sright,
                     const int32_t* sorder) {
  switch (ier) {
    case kIerLimit:
      e1argi(1, maxsub);
      post(m.limit);
      break;
    case kIerRoundoff:
      e1argd(1, errabs);
      e1argd(2, errrel);
      post(m.roundoff);
      break;
    case kIerBadBehaviour:
      e1argd(1, sleft[sorder[0] - 1]);
      e1argd(2, sright[sorder[0] - 1]);
      post(m.degraded);
      break;
    case kIerExtrapolation:
      if (m.extrap.type == 0) break;
      e1argd(1, errabs);
      e1argd(2, errrel);
      post(m.extrap);
      break;
    case kIerDivergence:
      if (m.divergent.type == 0) break;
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
  const Messages& m = kDq2ags;
  check_maxsub(m, maxsub);
  check_tolerances(m, errabs, errrel);
  check_limits(m, a, b);
  check_nan_tolerances(m, errabs, errrel);
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadps(g, a, b, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft, sright, sreslt,
         serror, sorder, nsubs);
  post_completion(m, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

void dq2ag(ZOLM_F1 f, double a, double b, double errabs, double errrel, int32_t irule,
           double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
           double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder) {
  Routine guard("DQ2AG  ");
  const Messages& m = kDq2ag;
  check_maxsub(m, maxsub);
  if (irule < 1 || irule > 6) {
    e1argi(1, irule);
    post(kDq2agIrule);
  }
  check_tolerances(m, errabs, errrel);
  check_limits(m, a, b);
  check_nan_tolerances(m, errabs, errrel);
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadpg(g, a, b, errabs, errrel, irule, maxsub, result, esterr, nfeval, ier, sleft, sright,
         sreslt, serror, sorder, nsubs);
  post_completion(m, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

void dq2agi(ZOLM_F1 f, double bound, int32_t interv, double errabs, double errrel,
            double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder) {
  Routine guard("DQ2AGI ");
  const Messages& m = kDq2agi;
  check_maxsub(m, maxsub);
  if (interv != -1 && interv != 1 && interv != 2) {
    e1argi(1, interv);
    post(kDq2agiInterv);
  }
  check_tolerances(m, errabs, errrel);
  if (interv != 2 && !std::isfinite(bound)) {
    e1argd(1, bound);
    post(m.limits);
  }
  check_nan_tolerances(m, errabs, errrel);
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadpi(g, bound, interv, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft, sright,
         sreslt, serror, sorder, nsubs);
  if (ier == kIerBadBehaviour) {
    // Map the worst subinterval of t back to x.
    const int32_t worst = sorder[0];
    const double ta = sleft[worst - 1], tb = sright[worst - 1];
    if (interv == 2) {
      const double ua = std::fabs((1.0 - ta) / ta), ub = std::fabs((1.0 - tb) / tb);
      e1argd(1, std::min(ua, ub));
      e1argd(2, std::max(ua, ub));
      e1argd(3, -std::max(ua, ub));
      e1argd(4, -std::min(ua, ub));
      post(kDq2agiDegraded2);
    } else {
      const double s = (interv == 1) ? 1.0 : -1.0;
      const double xa = bound + s * ((1.0 - ta) / ta);
      const double xb = bound + s * ((1.0 - tb) / tb);
      e1argd(1, std::min(xa, xb));
      e1argd(2, std::max(xa, xb));
      post(m.degraded);
    }
    return;
  }
  post_completion(m, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

void dq2agp(ZOLM_F1 f, double a, double b, int32_t npts, const double* brkpts, double errabs,
            double errrel, double& result, double& esterr, int32_t maxsub, int32_t& nfeval,
            int32_t& nsubs, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, int32_t* slevel, double* pts, int32_t* ndin) {
  Routine guard("DQ2AGP ");
  const Messages& m = kDq2agp;
  if (npts < 0) {
    e1argi(1, npts);
    post(kDq2agpNpts);
  }
  check_maxsub(m, maxsub);
  check_tolerances(m, errabs, errrel);
  // Break points outside the interval, or more than the lists hold: refused
  // with a message instead of a silent zero.  The points are read only when
  // their number fits the lists.
  bool refused = false;
  const bool too_many = npts >= 0 && maxsub >= 1 && maxsub <= npts;
  const double lo = std::min(a, b), hi = std::max(a, b);
  for (int32_t i = 1; i <= npts && !too_many; ++i) {
    const double p = brkpts[i - 1];
    if (!(lo <= p && p <= hi)) {
      e1argi(1, i);
      e1argd(1, p);
      e1argd(2, a);
      e1argd(3, b);
      post(kDq2agpOutside);
      refused = true;
      break;
    }
  }
  if (too_many) {
    e1argi(1, npts);
    e1argi(2, maxsub);
    post(kDq2agpTooMany);
    refused = true;
  }
  check_limits(m, a, b);
  check_nan_tolerances(m, errabs, errrel);
  if (refused) {
    result = 0.0;
    esterr = 0.0;
  }
  if (guard.failed()) return;

  const Integrand g = host_integrand(f);
  int32_t ier = 0;
  dqadpp(g, a, b, npts + 2, brkpts, errabs, errrel, maxsub, result, esterr, nfeval, ier, sleft,
         sright, sreslt, serror, sorder, slevel, nsubs, pts, ndin);
  post_completion(m, ier, maxsub, errabs, errrel, sleft, sright, sorder);
}

}  // namespace zolm::quad
