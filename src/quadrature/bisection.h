// Steps shared by the adaptive bisection workers: setting up the lists, one
// bisection of the worst subinterval with its bookkeeping, and the storage
// of the two halves.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/machine.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

// The caller's subinterval lists, 1-based.
struct SubLists {
  SubLists(double* l, double* r, double* s, double* e, int32_t* o)
      : sleft(l), sright(r), sreslt(s), serror(e), sorder(o) {}
  Vec1<double> sleft, sright, sreslt, serror;
  Vec1<int32_t> sorder;
};

// Clears the outputs and enters (a, b) as the first entry with no result
// yet (sorder(1) = 0 when clear_order).  False, with ier = kIerInvalid, when
// the lists have no room for it.
inline bool start_lists(const SubLists& s, double a, double b, int32_t maxsub, bool clear_order,
                        double& result, double& esterr, int32_t& nfeval, int32_t& ier,
                        int32_t& nsubs) {
  ier = kIerOk;
  nfeval = 0;
  nsubs = 0;
  result = 0.0;
  esterr = 0.0;
  if (maxsub < 1) {  // no room even for the first entry
    ier = kIerInvalid;
    return false;
  }
  s.sleft(1) = a;
  s.sright(1) = b;
  s.sreslt(1) = 0.0;
  s.serror(1) = 0.0;
  if (clear_order) s.sorder(1) = 0;
  return true;
}

// The halves (a1, b1) and (b1, b2) of a subinterval and the rule on each.
struct Halves {
  double a1, b1, b2;
  RuleResult r1, r2;
};

// Bisects the subinterval maxerr; the rule runs on the left half first.
template <class Rule>
Halves bisect(const SubLists& s, int32_t maxerr, const Rule& rule) {
  Halves h;
  h.a1 = s.sleft(maxerr);
  h.b1 = 0.5 * (s.sleft(maxerr) + s.sright(maxerr));
  h.b2 = s.sright(maxerr);
  h.r1 = rule(h.a1, h.b1);
  h.r2 = rule(h.b1, h.b2);
  return h;
}

// Roundoff counts of one run: bisections that changed the integral little
// while the error did not fall (iroff1 before extrapolation starts, iroff2
// after), and past ten subintervals those whose error grew (iroff3).
struct Roundoff {
  int32_t iroff1 = 0, iroff2 = 0, iroff3 = 0;
};

// Replaces the bisected subinterval by its halves in the totals area and
// errsum, counts roundoff (not when a half's estimate equals its resasc) and
// stores the halves' results at maxerr and last.  Returns the halves' error.
inline double take_halves(const SubLists& s, const Halves& h, int32_t maxerr, int32_t last,
                          double errmax, bool extrap, double& area, double& errsum,
                          Roundoff& ro) {
  const double area12 = h.r1.result + h.r2.result;
  const double erro12 = h.r1.abserr + h.r2.abserr;
  errsum = errsum + erro12 - errmax;
  area = area + area12 - s.sreslt(maxerr);
  if (h.r1.resasc != h.r1.abserr && h.r2.resasc != h.r2.abserr) {
    if (std::fabs(s.sreslt(maxerr) - area12) <= 1.0e-5 * std::fabs(area12) &&
        erro12 >= 0.99 * errmax) {
      if (extrap)
        ++ro.iroff2;
      else
        ++ro.iroff1;
    }
    if (last > 10 && erro12 > errmax) ++ro.iroff3;
  }
  s.sreslt(maxerr) = h.r1.result;
  s.sreslt(last) = h.r2.result;
  return erro12;
}

// True when (lo, hi) with midpoint mid is too small to halve: its ends and
// its midpoint agree to within relative spacing factor * 2^-52 (tiny
// smallest doubles absolute).
inline bool too_small(double lo, double mid, double hi, double factor, double tiny) {
  return std::max(std::fabs(lo), std::fabs(hi)) <=
         (1.0 + factor * kEps) * (std::fabs(mid) + tiny * kTiny);
}

// True when an estimate of the bisection is not a number.
inline bool unusable(const Halves& h, double errsum) {
  return !std::isfinite(h.r1.abserr) || !std::isfinite(h.r2.abserr) || !std::isfinite(errsum);
}

// The half with the larger estimate takes the place of the bisected
// subinterval maxerr; the other becomes entry last.
inline void store_halves(const SubLists& s, const Halves& h, int32_t maxerr, int32_t last) {
  if (h.r2.abserr > h.r1.abserr) {
    s.sleft(maxerr) = h.b1;
    s.sleft(last) = h.a1;
    s.sright(last) = h.b1;
    s.sreslt(maxerr) = h.r2.result;
    s.sreslt(last) = h.r1.result;
    s.serror(maxerr) = h.r2.abserr;
    s.serror(last) = h.r1.abserr;
  } else {
    s.sleft(last) = h.b1;
    s.sright(maxerr) = h.b1;
    s.sright(last) = h.b2;
    s.serror(maxerr) = h.r1.abserr;
    s.serror(last) = h.r2.abserr;
  }
}

// After an unusable estimate: names the subinterval that went wrong as the
// worst one.
inline void name_unusable(const SubLists& s, int32_t maxerr, int32_t last) {
  s.sorder(1) = std::isfinite(s.serror(last)) ? maxerr : last;
}

// Sum of the results of the first nsubs entries, in list order.
inline double sum_results(const SubLists& s, int32_t nsubs) {
  double sum = 0.0;
  for (int32_t k = 1; k <= nsubs; ++k) sum += s.sreslt(k);
  return sum;
}

}  // namespace zolm::quad
