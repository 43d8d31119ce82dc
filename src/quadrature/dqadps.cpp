// DQADPS and DQADPI: adaptive bisection with epsilon extrapolation over a
// finite interval (21-point rule) and over an infinite range mapped onto
// (0, 1] (transformed 15-point rule).  One body serves both; the kinds differ
// in their input test, rule, initial small length, the place of the
// bad-behaviour test and the evaluation count.
#include <algorithm>
#include <cmath>

#include "quadrature/adaptive.h"
#include "quadrature/bisection.h"
#include "quadrature/extrapolation.h"

namespace zolm::quad {

namespace {

struct FiniteKind {
  const Integrand& f;
  double a, b;
  RuleResult rule(double x1, double x2) const { return gkr21(f, x1, x2); }
  static constexpr bool kInfinite = false;
  static constexpr int32_t interv = 0;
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
  double epmach, uflow, oflow;
  dqmcon(epmach, uflow, oflow);

  if (!start_lists(s, a, b, maxsub, Kind::kInfinite, result, esterr, nfeval, ier, nsubs)) return;
  if ((epsabs < 0.0 && epsrel < 0.0) || bad_input) {
    ier = kIerInvalid;
    return;
  }
  const auto rule = [&kind](double x1, double x2) { return kind.rule(x1, x2); };

  // Run state.  Internal codes 3..6 are one higher than the returned ones.
  Extrapolation x;
  Roundoff ro;
  double area = 0, errsum = 0, errbnd = 0, errmax = 0, small = 0, erlast = 0;
  int32_t maxerr = 1, nrmax = 1, ksgn = 1;
  bool select = true;  // at the end, choose between extrapolation and sum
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

  if (esterr <= 100.0 * epmach * defabs && esterr > errbnd) ier = kIerRoundoff;
  if (maxsub == 1) ier = kIerLimit;
  if (!std::isfinite(esterr) || !std::isfinite(result)) ier = 4;  // no usable value
  if (ier != 0 || (esterr <= errbnd && esterr != resabs) || esterr == 0.0) goto finish;

  x.rlist2[1] = result;
  errmax = esterr;
  maxerr = 1;
  area = result;
  errsum = esterr;
  esterr = oflow;
  nrmax = 1;
  x.numrl2 = 2;
  ksgn = (dres >= (1.0 - 50.0 * epmach) * defabs) ? 1 : -1;

  for (int32_t last = 2; last <= maxsub; ++last) {
    nsubs = last;
    if constexpr (Kind::kInfinite) if (last >= 3) {
      // A subinterval of t too small to halve: stop with what is stored.
      const double ta = s.sleft(maxerr), tb = s.sright(maxerr);
      const double tm = 0.5 * (ta + tb);
      if (too_small(ta, tm, tb, 1000.0, 1000.0, epmach, uflow)) {
        ier = 4;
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

    if (ro.iroff1 + ro.iroff2 >= 10 || ro.iroff3 >= 20) ier = kIerRoundoff;
    if (ro.iroff2 >= 5) x.ierro = 3;
    if (last == maxsub) ier = kIerLimit;
    if (!Kind::kInfinite && too_small(h.a1, h.a2, h.b2, 1000.0, 1000.0, epmach, uflow)) ier = 4;
    const bool bad = unusable(h, errsum);
    if (bad) ier = 4;

    store_halves(s, h, maxerr, last);
    if (bad) {
      name_unusable(s, maxerr, last);
      goto end;
    }
    dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);

    if (errsum <= errbnd) {
      select = false;
      goto end;
    }
    if (ier != 0) goto end;
    if (last == 2) {
      small = Kind::kInfinite ? 0.375 : 0.375 * std::fabs(b - a);
      x.erlarg = errsum;
      x.ertest = errbnd;
      x.rlist2[2] = area;
      continue;
    }
    if (x.noext) continue;

    const auto is_large = [&](int32_t i) { return std::fabs(s.sright(i) - s.sleft(i)) > small; };
    x.erlarg -= erlast;
    if (std::fabs(h.b1 - h.a1) > small) x.erlarg += erro12;
    if (!x.extrap) {
      // Extrapolate only once the worst subinterval is small.
      if (is_large(maxerr)) continue;
      x.extrap = true;
      nrmax = 2;
    }
    if (x.ierro != 3 && x.erlarg > x.ertest &&
        next_large(s, last, maxsub, maxerr, errmax, nrmax, is_large))
      continue;

    ++x.numrl2;
    x.rlist2[x.numrl2] = area;
    if (extrapolate(x, errsum, epsabs, epsrel, false, result, esterr, ier)) goto end;
    maxerr = s.sorder(1);
    errmax = s.serror(maxerr);
    nrmax = 1;
    x.extrap = false;
    small *= 0.5;
    x.erlarg = errsum;
  }

end:
  end_run(select, x, s, nsubs, area, errsum, defabs, ksgn, oflow, result, esterr, ier);

finish:
  if (ier > 2) --ier;
  if (Kind::kInfinite) {
    nfeval = 30 * nsubs - 15;
    if (kind.interv == 2) nfeval *= 2;
  } else {
    nfeval = 42 * nsubs - 21;
  }
}

}  // namespace

void dqadps(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs) {
  const FiniteKind kind{f, a, b};
  extrapolating_worker(kind, a, b, epsabs, epsrel, maxsub, result, esterr, nfeval, ier, sleft,
                       sright, sreslt, serror, sorder, nsubs, false);
}

void dqadpi(const Integrand& f, double bound, int32_t interv, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs) {
  const bool bad = interv != -1 && interv != 1 && interv != 2;
  const InfiniteKind kind{f, interv == 2 ? 0.0 : bound, interv};
  extrapolating_worker(kind, 0.0, 1.0, epsabs, epsrel, maxsub, result, esterr, nfeval, ier,
                       sleft, sright, sreslt, serror, sorder, nsubs, bad);
}

}  // namespace zolm::quad
