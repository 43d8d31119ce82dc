// The epsilon-extrapolation steps shared by the extrapolating workers
// (DQADPS, DQADPI, DQADPP): the checks after a bisection, the search for a
// large subinterval to bisect, the extrapolation step that ends a
// bisection, and the end of a run.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/view.h"
#include "quadrature/adaptive.h"
#include "quadrature/bisection.h"

namespace zolm::quad {

// Internal completion codes of the extrapolating workers: 0 to 2 as
// returned, from 3 up one higher than the code returned (the workers
// subtract one as they end).
inline constexpr int32_t kInRoundoff = kIerRoundoff + 1;  // roundoff once extrapolating
inline constexpr int32_t kInBadBehaviour = kIerBadBehaviour + 1;
inline constexpr int32_t kInExtrapolation = kIerExtrapolation + 1;
inline constexpr int32_t kInDivergence = kIerDivergence + 1;

// Extrapolation state of one run.
struct Extrapolation {
  double rlist2[kEpsTable + 1] = {};  // 1-based table of totals
  double res3la[4] = {};              // 1-based
  double erlarg = 0, ertest = 0, correc = 0, reseps = 0, abseps = 0;
  int32_t numrl2 = 0, nres = 0, ktmin = 0;
  int32_t ierro = 0;  // 3 once roundoff shows after extrapolation started
  bool extrap = false, noext = false;
};

// The checks after one bisection, in their order: the roundoff counts (ier,
// and x.ierro once roundoff shows after extrapolation started), the full
// list, a subinterval too small to halve (when check_small) and an unusable
// estimate; then the halves are stored.  True when an estimate is unusable:
// the run ends, the subinterval that went wrong named as the worst one.
inline bool after_bisection(const SubLists& s, const Halves& h, const Roundoff& ro,
                            int32_t maxerr, int32_t last, int32_t maxsub, bool check_small,
                            double errsum, Extrapolation& x, int32_t& ier) {
  if (ro.iroff1 + ro.iroff2 >= 10 || ro.iroff3 >= 20) ier = kIerRoundoff;
  if (ro.iroff2 >= 5) x.ierro = 3;
  if (last == maxsub) ier = kIerLimit;
  if (check_small && too_small(h.a1, h.b1, h.b2, 1000.0, 1000.0)) ier = kInBadBehaviour;
  const bool bad = unusable(h, errsum);
  if (bad) ier = kInBadBehaviour;
  store_halves(s, h, maxerr, last);
  if (bad) name_unusable(s, maxerr, last);
  return bad;
}

// While small subintervals carry the largest errors, bisection moves on to a
// large one (is_large(index)) among the next ones in error order; maxerr,
// errmax and nrmax follow the search.  True when one was found.
template <class IsLarge>
bool next_large(const SubLists& s, int32_t last, int32_t maxsub, int32_t& maxerr,
                double& errmax, int32_t& nrmax, const IsLarge& is_large) {
  const int32_t jupbnd = (last > 2 + maxsub / 2) ? maxsub + 3 - last : last;
  for (int32_t k = nrmax; k <= jupbnd; ++k) {
    maxerr = s.sorder(nrmax);
    errmax = s.serror(maxerr);
    if (is_large(maxerr)) return true;
    ++nrmax;
  }
  return false;
}

// One extrapolation of the table (the newest total already entered at
// numrl2).  An extrapolated value with a smaller estimate replaces
// result/esterr; ier becomes kInExtrapolation when the extrapolations
// stopped improving.  True when the run ends: the extrapolated estimate
// meets its tolerance (strictly below it when strict) or ier is
// kInExtrapolation.
bool extrapolate(Extrapolation& x, double errsum, double epsabs, double epsrel, bool strict,
                 double& result, double& esterr, int32_t& ier);

// How a worker tells a large subinterval from a small one.
// By length (DQADPS, DQADPI): longer than small, which halves after each
// extrapolation.
struct LargeByLength {
  double small = 0;
  bool halves_large(const Halves& h, int32_t /*last*/) const {
    return std::fabs(h.b1 - h.a1) > small;
  }
  bool large(const SubLists& s, int32_t i) const {
    return std::fabs(s.sright(i) - s.sleft(i)) > small;
  }
  void refine() { small *= 0.5; }
};
// By subdivision level (DQADPP): a level below levmax, which rises by one
// after each extrapolation.  The new halves share the level of entry last.
struct LargeByLevel {
  Vec1<int32_t> slevel;
  int32_t levmax = 1;
  bool halves_large(const Halves& /*h*/, int32_t last) const { return slevel(last) + 1 <= levmax; }
  bool large(const SubLists& /*s*/, int32_t i) const { return slevel(i) + 1 <= levmax; }
  void refine() { ++levmax; }
};

// The end of one bisection of an extrapolating worker, once the tolerance
// and the completion code have been tested (DQADPS, DQADPI and DQADPP
// alike): unless extrapolation was given up, erlarg follows the bisection
// (h, with error estimate erro12, replaced a subinterval of estimate
// erlast); while a large subinterval is still worst, or one is found among
// the next in error order, bisection goes on there (maxerr, errmax, nrmax);
// otherwise the running total area enters the table, is extrapolated (from
// the third total on) and bisection starts again from the worst subinterval
// with a finer measure of large.  True when the run ends.
//
// The table of DQADPS and DQADPI holds two totals before the first step, so
// that only DQADPP, which starts from one, ever skips the extrapolation.
template <class Large>
bool extrapolation_step(const SubLists& s, const Halves& h, double erlast, double erro12,
                        int32_t last, int32_t maxsub, double area, double errsum, double epsabs,
                        double epsrel, bool strict, Large& large, int32_t& maxerr, double& errmax,
                        int32_t& nrmax, Extrapolation& x, double& result, double& esterr,
                        int32_t& ier) {
  if (x.noext) return false;
  const auto is_large = [&](int32_t i) { return large.large(s, i); };
  x.erlarg -= erlast;
  if (large.halves_large(h, last)) x.erlarg += erro12;
  if (!x.extrap) {
    // Extrapolate only once the worst subinterval is small.
    if (is_large(maxerr)) return false;
    x.extrap = true;
    nrmax = 2;
  }
  if (x.ierro != 3 && x.erlarg > x.ertest &&
      next_large(s, last, maxsub, maxerr, errmax, nrmax, is_large))
    return false;

  ++x.numrl2;
  x.rlist2[x.numrl2] = area;
  if (x.numrl2 > 2 && extrapolate(x, errsum, epsabs, epsrel, strict, result, esterr, ier))
    return true;
  maxerr = s.sorder(1);
  errmax = s.serror(maxerr);
  nrmax = 1;
  x.extrap = false;
  large.refine();
  x.erlarg = errsum;
  return false;
}

// Ends a run.  With select, chooses between the extrapolated result and the
// sum of the list (unless no extrapolation took place: esterr is still the
// largest double) and then tests for divergence; otherwise, or when the sum
// is chosen, result is the sum of the nsubs results and esterr = errsum.
// Codes are internal.
void end_run(bool select, const Extrapolation& x, const SubLists& s, int32_t nsubs, double area,
             double errsum, double defabs, int32_t ksgn, double& result, double& esterr,
             int32_t& ier);

}  // namespace zolm::quad
