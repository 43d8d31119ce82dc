// DQADPS and DQADPI: adaptive bisection with epsilon extrapolation over a
// finite interval (21-point rule) and over an infinite range mapped onto
// (0, 1] (transformed 15-point rule).  One body serves both; the kinds differ
// in their input test, rule, initial small length, the place of the
// bad-behaviour test and the evaluation count.
#include <algorithm>
#include <cmath>

#include "frame/view.h"
#include "quadrature/adaptive.h"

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
  const Vec1<double> sleft(sleft_p), sright(sright_p), sreslt(sreslt_p), serror(serror_p);
  const Vec1<int32_t> sorder(sorder_p);
  double epmach, uflow, oflow;
  dqmcon(epmach, uflow, oflow);

  ier = kIerOk;
  nfeval = 0;
  nsubs = 0;
  result = 0.0;
  esterr = 0.0;
  if (maxsub < 1) {  // no room even for the first entry
    ier = kIerInvalid;
    return;
  }
  sleft(1) = a;
  sright(1) = b;
  sreslt(1) = 0.0;
  serror(1) = 0.0;
  if (Kind::kInfinite) sorder(1) = 0;
  if ((epsabs < 0.0 && epsrel < 0.0) || bad_input) {
    ier = kIerInvalid;
    return;
  }

  // Run state.  Internal codes 3..6 are one higher than the returned ones.
  double rlist2[kEpsTable + 1] = {};  // 1-based
  double res3la[4] = {};              // 1-based
  double area = 0, errsum = 0, errbnd = 0, errmax = 0, erlarg = 0, ertest = 0, correc = 0;
  double small = 0, erlast = 0, reseps = 0, abseps = 0;
  int32_t maxerr = 1, nrmax = 1, nres = 0, numrl2 = 0, ktmin = 0;
  int32_t iroff1 = 0, iroff2 = 0, iroff3 = 0, ierro = 0, ksgn = 1;
  bool extrap = false, noext = false;
  double defabs, resabs, dres;

  {
    const RuleResult r = kind.rule(a, b);
    result = r.result;
    esterr = r.abserr;
    defabs = r.resabs;
    resabs = r.resasc;
  }
  dres = std::fabs(result);
  errbnd = std::max(epsabs, epsrel * dres);
  nsubs = 1;
  sreslt(1) = result;
  serror(1) = esterr;
  sorder(1) = 1;

  if (esterr <= 100.0 * epmach * defabs && esterr > errbnd) ier = kIerRoundoff;
  if (maxsub == 1) ier = kIerLimit;
  if (!std::isfinite(esterr) || !std::isfinite(result)) ier = 4;  // no usable value
  if (ier != 0 || (esterr <= errbnd && esterr != resabs) || esterr == 0.0) goto finish;

  rlist2[1] = result;
  errmax = esterr;
  maxerr = 1;
  area = result;
  errsum = esterr;
  esterr = oflow;
  nrmax = 1;
  nres = 0;
  numrl2 = 2;
  ktmin = 0;
  extrap = false;
  noext = false;
  iroff1 = iroff2 = iroff3 = 0;
  ksgn = (dres >= (1.0 - 50.0 * epmach) * defabs) ? 1 : -1;

  for (int32_t last = 2; last <= maxsub; ++last) {
    nsubs = last;
    if constexpr (Kind::kInfinite) if (last >= 3) {
      // A subinterval of t too small to halve: stop with what is stored.
      const double ta = sleft(maxerr), tb = sright(maxerr);
      const double tm = 0.5 * (ta + tb);
      if (std::max(std::fabs(ta), std::fabs(tb)) <=
          (1.0 + 1000.0 * epmach) * (std::fabs(tm) + 1000.0 * uflow)) {
        ier = 4;
        nsubs = last - 1;
        result = 0.0;
        for (int32_t k = 1; k <= nsubs; ++k) result += sreslt(k);
        esterr = errsum;
        goto finish;
      }
    }
    const double a1 = sleft(maxerr);
    const double b1 = 0.5 * (sleft(maxerr) + sright(maxerr));
    const double a2 = b1;
    const double b2 = sright(maxerr);
    erlast = errmax;
    const RuleResult r1 = kind.rule(a1, b1);
    const RuleResult r2 = kind.rule(a2, b2);
    const double area1 = r1.result, error1 = r1.abserr, defab1 = r1.resasc;
    const double area2 = r2.result, error2 = r2.abserr, defab2 = r2.resasc;

    const double area12 = area1 + area2;
    const double erro12 = error1 + error2;
    errsum = errsum + erro12 - errmax;
    area = area + area12 - sreslt(maxerr);

    if (defab1 != error1 && defab2 != error2) {
      if (std::fabs(sreslt(maxerr) - area12) <= 1.0e-5 * std::fabs(area12) &&
          erro12 >= 0.99 * errmax) {
        if (extrap)
          ++iroff2;
        else
          ++iroff1;
      }
      if (last > 10 && erro12 > errmax) ++iroff3;
    }
    sreslt(maxerr) = area1;
    sreslt(last) = area2;
    errbnd = std::max(epsabs, epsrel * std::fabs(area));

    if (iroff1 + iroff2 >= 10 || iroff3 >= 20) ier = kIerRoundoff;
    if (iroff2 >= 5) ierro = 3;
    if (last == maxsub) ier = kIerLimit;
    if (!Kind::kInfinite && std::max(std::fabs(a1), std::fabs(b2)) <=
                                (1.0 + 1000.0 * epmach) * (std::fabs(a2) + 1000.0 * uflow))
      ier = 4;
    const bool unusable =
        !std::isfinite(error1) || !std::isfinite(error2) || !std::isfinite(errsum);
    if (unusable) ier = 4;

    // The half with the larger estimate takes the place of the bisected one.
    if (error2 > error1) {
      sleft(maxerr) = a2;
      sleft(last) = a1;
      sright(last) = b1;
      sreslt(maxerr) = area2;
      sreslt(last) = area1;
      serror(maxerr) = error2;
      serror(last) = error1;
    } else {
      sleft(last) = a2;
      sright(maxerr) = b1;
      sright(last) = b2;
      serror(maxerr) = error1;
      serror(last) = error2;
    }
    if (unusable) {
      // Name the subinterval that went wrong as the worst one.
      sorder(1) = std::isfinite(serror(last)) ? maxerr : last;
      goto step9;
    }
    dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);

    if (errsum <= errbnd) goto step11;
    if (ier != 0) goto step9;
    if (last == 2) {
      small = Kind::kInfinite ? 0.375 : 0.375 * std::fabs(b - a);
      erlarg = errsum;
      ertest = errbnd;
      rlist2[2] = area;
      continue;
    }
    if (noext) continue;

    erlarg -= erlast;
    if (std::fabs(b1 - a1) > small) erlarg += erro12;
    if (!extrap) {
      // Extrapolate only once the worst subinterval is small.
      if (std::fabs(sright(maxerr) - sleft(maxerr)) > small) continue;
      extrap = true;
      nrmax = 2;
    }
    if (ierro != 3 && erlarg > ertest) {
      // The smallest subinterval has the largest error: bisect a large one
      // among the next ones first.
      const int32_t jupbnd = (last > 2 + maxsub / 2) ? maxsub + 3 - last : last;
      bool found = false;
      for (int32_t k = nrmax; k <= jupbnd; ++k) {
        maxerr = sorder(nrmax);
        errmax = serror(maxerr);
        if (std::fabs(sright(maxerr) - sleft(maxerr)) > small) {
          found = true;
          break;
        }
        ++nrmax;
      }
      if (found) continue;
    }

    ++numrl2;
    rlist2[numrl2] = area;
    dqepsx(numrl2, rlist2 + 1, reseps, abseps, res3la + 1, nres);
    ++ktmin;
    if (ktmin > 5 && esterr < 1.0e-3 * errsum) ier = 5;
    if (abseps < esterr) {
      ktmin = 0;
      esterr = abseps;
      result = reseps;
      correc = erlarg;
      ertest = std::max(epsabs, epsrel * std::fabs(reseps));
      if (esterr <= ertest) goto step9;
    }
    if (numrl2 == 1) noext = true;
    if (ier == 5) goto step9;
    maxerr = sorder(1);
    errmax = serror(maxerr);
    nrmax = 1;
    extrap = false;
    small *= 0.5;
    erlarg = errsum;
  }

step9:
  // Choose between the extrapolated and the summed result.
  if (esterr == oflow) goto step11;
  if (ier + ierro == 0) goto step10;
  if (ierro == 3) esterr += correc;
  if (ier == 0) ier = 3;
  if (result != 0.0 && area != 0.0) {
    if (esterr / std::fabs(result) > errsum / std::fabs(area)) goto step11;
    goto step10;
  }
  if (esterr > errsum) goto step11;
  if (area == 0.0) goto finish;

step10:
  // Divergence test.
  if (ksgn == -1 && std::max(std::fabs(result), std::fabs(area)) <= 0.01 * defabs) goto finish;
  if (result / area < 0.01 || result / area > 100.0 || errsum > std::fabs(area)) ier = 6;
  goto finish;

step11:
  result = 0.0;
  for (int32_t k = 1; k <= nsubs; ++k) result += sreslt(k);
  esterr = errsum;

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
