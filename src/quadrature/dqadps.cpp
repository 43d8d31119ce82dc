// DQADPS and DQADPI: adaptive bisection with epsilon extrapolation over a
// finite interval (21-point rule) and over an infinite range mapped onto
// (0, 1] (transformed 15-point rule).  One body serves both; the kinds differ
// in their input test, rule, the place of the bad-behaviour test and the
// evaluation count.
#include <algorithm>
#include <cmath>

#include "frame/machine.h"
#include "quadrature/adaptive.h"
#include "quadrature/bisection.h"
#include "quadrature/extrapolation.h"

namespace zolm::quad {

namespace {

// Runs adaptive bisection with extrapolation in one template, to which a small kind object
// supplies the rule. A first rule over the whole range may already suffice; otherwise each pass
// halves the worst subinterval, updates area and errsum, reorders the lists and, from the third
// subinterval on, tries an extrapolation step. Leaving by the end label lets end_run settle the
// result and its error, while jumping to finish skips that. Both ways convert the internal code
// and compute the evaluation count.
struct FiniteKind {
  const Integrand& f;
  RuleResult rule(double x1, double x2) const { return gkr21(f, x1, x2); }
  static constexpr bool kInfinite = false;
};

struct InfiniteKind {
  const Integrand& f;
  double boun;
  int32_t interv;
  RuleResult rule(double x1, double x2) const { return gkr15i(f, boun, interv, x1, x2); }
  static constexpr bool kInfinite = true;
};

template <class Kind>
void extrapolating_worker(const Kind& kind, double a, double b, double epsabs, double epsrel,
                          int32_t maxsub, double& result, double& esterr, int32_t& nfeval,
                          int32_t& ier, double* sleft_p, double* sright_p, double* sreslt_p,
                          double* serror_p, int32_t* sorder_p, int32_t& nsubs, bool bad_input) {
  const SubLists s(sleft_p, sright_p, sreslt_p, serror_p, sorder_p);

  if (!start_lists(s, a, b, maxsub, Kind::kInfinite, result, esterr, nfeval, ier, nsubs)) return;
  // Returns directly, so kIerInvalid never meets the code shift at finish.
  if ((epsabs < 0.0 && epsrel < 0.0) || bad_input) {
    ier = kIerInvalid;
    return;
  }
  const auto rule = [&kind](double x1, double x2) { return kind.rule(x1, x2); };

  // Run state; the codes are internal until the end.
  Extrapolation x;
  Roundoff ro;
  // Declared ahead of the jumps, since C++ forbids a goto past an initialised variable in the same
  // scope.
  double area = 0, errsum = 0, errbnd = 0, errmax = 0, erlast = 0;
  int32_t maxerr = 1, nrmax = 1, ksgn = 1;
  bool select = true;  // at the end, choose between extrapolation and sum
  LargeByLength large;
  double defabs, resabs, dres;

  {
    const RuleResult r = rule(a, b);
    result = r.result;
    esterr = r.abserr;
    defabs = r.resabs;
    resabs = r.resasc;
  }
  dres = std::fabs(result);
  errbnd = std::max(epsabs, epsrel * dres);
  nsubs = 1;
  s.sreslt(1) = result;
  s.serror(1) = esterr;
  s.sorder(1) = 1;

  if (esterr <= 100.0 * kEps * defabs && esterr > errbnd) ier = kIerRoundoff;
  if (maxsub == 1) ier = kIerLimit;
  if (!std::isfinite(esterr) || !std::isfinite(result)) ier = kInBadBehaviour;  // no usable value
  if (ier != 0 || (esterr <= errbnd && esterr != resabs) || esterr == 0.0) goto finish;

  x.rlist2[1] = result;
  errmax = esterr;
  area = result;
  errsum = esterr;
  // No extrapolated value exists yet, so its error starts out huge; the error of the plain sum
  // lives on in errsum.
  esterr = kHuge;
  x.numrl2 = 2;
  // 1 when |result| practically equals the integral of |f|, as for an f of one sign. Parts of 3
  // and -1 give dres = 2 against defabs = 4, hence -1.
  ksgn = (dres >= (1.0 - 50.0 * kEps) * defabs) ? 1 : -1;

  for (int32_t last = 2; last <= maxsub; ++last) {
    nsubs = last;
    if constexpr (Kind::kInfinite) if (last >= 3) {
      // A subinterval of t too small to halve: stop with what is stored.
      const double ta = s.sleft(maxerr), tb = s.sright(maxerr);
      const double tm = 0.5 * (ta + tb);
      if (too_small(ta, tm, tb, 1000.0, 1000.0)) {
        ier = kInBadBehaviour;
        // The halving was not done, so the count steps back to the stored pieces; the sum and
        // nfeval both depend on it.
        nsubs = last - 1;
        result = sum_results(s, nsubs);
        esterr = errsum;
        goto finish;
      }
    }
    erlast = errmax;
    const Halves h = bisect(s, maxerr, rule);
    const double erro12 = take_halves(s, h, maxerr, last, errmax, x.extrap, area, errsum, ro);
    errbnd = std::max(epsabs, epsrel * std::fabs(area));

    if (after_bisection(s, h, ro, maxerr, last, maxsub, !Kind::kInfinite, errsum, x, ier))
      goto end;
    dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);

    if (errsum <= errbnd) {
      select = false;
      goto end;
    }
    if (ier != 0) goto end;
    if (last == 2) {
      // For a range of length 1 this is 0.375, between the halves of 0.5 just made and the
      // quarters of 0.25 that may follow.
      large.small = 0.375 * std::fabs(b - a);  // (a, b) = (0, 1) for the infinite kind
      x.erlarg = errsum;
      x.ertest = errbnd;
      x.rlist2[2] = area;
      continue;
    }
    if (extrapolation_step(s, h, erlast, erro12, last, maxsub, area, errsum, epsabs, epsrel,
                           false, large, maxerr, errmax, nrmax, x, result, esterr, ier))
      goto end;
  }

end:
  end_run(select, x, s, nsubs, area, errsum, defabs, ksgn, result, esterr, ier);

finish:
  // kInBadBehaviour becomes kIerBadBehaviour here, while the limit and roundoff codes pass
  // unchanged.
  if (ier > kIerRoundoff) --ier;  // the returned code
  if constexpr (Kind::kInfinite) {
    // 15 points for the first rule and 30 per bisection: three subintervals give 75, or 150 for
    // INTERV = 2.
    nfeval = 30 * nsubs - 15;
    if (kind.interv == 2) nfeval *= 2;
  } else {
    // 21 points for the first rule and 42 per bisection: three subintervals give 105.
    nfeval = 42 * nsubs - 21;
  }
}

}  // namespace

void dqadps(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs) {
  const FiniteKind kind{f};
  extrapolating_worker(kind, a, b, epsabs, epsrel, maxsub, result, esterr, nfeval, ier, sleft,
                       sright, sreslt, serror, sorder, nsubs, false);
}

void dqadpi(const Integrand& f, double bound, int32_t interv, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs) {
  // Passed on instead of returned, so the worker sets kIerInvalid in one place, after start_lists.
  const bool bad = interv != -1 && interv != 1 && interv != 2;
  const InfiniteKind kind{f, interv == 2 ? 0.0 : bound, interv};
  extrapolating_worker(kind, 0.0, 1.0, epsabs, epsrel, maxsub, result, esterr, nfeval, ier,
                       sleft, sright, sreslt, serror, sorder, nsubs, bad);
}

}  // namespace zolm::quad
