// DQADPP: adaptive bisection with extrapolation over a finite interval with
// break points.  A subinterval counts as small by its subdivision level.
#include <algorithm>
#include <cmath>

#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

void dqadpp(const Integrand& f, double a, double b, int32_t npts2, const double* brkpts_p,
            double epsabs, double epsrel, int32_t maxsub, double& result, double& esterr,
            int32_t& nfeval, int32_t& ier, double* sleft_p, double* sright_p, double* sreslt_p,
            double* serror_p, int32_t* sorder_p, int32_t* slevel_p, int32_t& nsubs,
            double* pts_p, int32_t* ndin_p) {
  const Vec1<double> sleft(sleft_p), sright(sright_p), sreslt(sreslt_p), serror(serror_p);
  const Vec1<int32_t> sorder(sorder_p), slevel(slevel_p), ndin(ndin_p);
  const Vec1<double> pts(pts_p);
  const Vec1<const double> brkpts(brkpts_p);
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
  sorder(1) = 0;
  slevel(1) = 0;
  const int32_t npts = npts2 - 2;
  if (npts2 < 2 || maxsub <= npts || (epsabs < 0.0 && epsrel < 0.0)) {
    ier = kIerInvalid;
    return;
  }

  const double sign = (a > b) ? -1.0 : 1.0;
  const double lo = std::min(a, b), hi = std::max(a, b);
  pts(1) = lo;
  for (int32_t i = 1; i <= npts; ++i) pts(i + 1) = brkpts(i);
  pts(npts + 2) = hi;
  const int32_t nint = npts + 1;
  if (npts > 0) {
    for (int32_t i = 1; i <= nint; ++i)
      for (int32_t j = i + 1; j <= nint + 1; ++j)
        if (pts(i) > pts(j)) std::swap(pts(i), pts(j));
    if (pts(1) != lo || pts(nint + 1) != hi) {  // a break point outside (a, b)
      ier = kIerInvalid;
      return;
    }
  }

  // Run state.  Internal codes 3..6 are one higher than the returned ones.
  double rlist2[kEpsTable + 1] = {};  // 1-based
  double res3la[4] = {};              // 1-based
  double area = 0, errsum = 0, errbnd = 0, errmax = 0, erlarg = 0, ertest = 0, correc = 0;
  double reseps = 0, abseps = 0, dres = 0, resabs = 0;
  int32_t maxerr = 1, nrmax = 1, nres = 0, numrl2 = 0, ktmin = 0, levmax = 1;
  int32_t iroff1 = 0, iroff2 = 0, iroff3 = 0, ierro = 0, ksgn = 1;
  bool extrap = false, noext = false, unusable = false;
  int32_t bad_piece = 0;

  // First pass over the initial pieces.
  for (int32_t i = 1; i <= nint; ++i) {
    const RuleResult r = gkr21(f, pts(i), pts(i + 1));
    esterr += r.abserr;
    result += r.result;
    ndin(i) = (r.abserr == r.resasc && r.abserr != 0.0) ? 1 : 0;
    resabs += r.resabs;
    slevel(i) = 0;
    serror(i) = r.abserr;
    sleft(i) = pts(i);
    sright(i) = pts(i + 1);
    sreslt(i) = r.result;
    sorder(i) = i;
    if (!unusable && (!std::isfinite(r.abserr) || !std::isfinite(r.result))) {
      unusable = true;
      bad_piece = i;
    }
  }
  // A piece whose estimate was unusable gets the total as its estimate.
  errsum = 0.0;
  for (int32_t i = 1; i <= nint; ++i) {
    if (ndin(i) == 1) serror(i) = esterr;
    errsum += serror(i);
  }
  nsubs = nint;
  nfeval = 21 * nint;
  dres = std::fabs(result);
  errbnd = std::max(epsabs, epsrel * dres);
  if (esterr <= 100.0 * epmach * resabs && esterr > errbnd) ier = kIerRoundoff;
  if (nint > 1) {
    for (int32_t i = 1; i <= npts; ++i) {
      int32_t ind1 = sorder(i);
      int32_t k = i;
      for (int32_t j = i + 1; j <= nint; ++j) {
        if (serror(ind1) <= serror(sorder(j))) {
          ind1 = sorder(j);
          k = j;
        }
      }
      if (ind1 != sorder(i)) {
        sorder(k) = sorder(i);
        sorder(i) = ind1;
      }
    }
    // The lists hold the initial pieces only: a limit, unless the first pass
    // already met the tolerance.
    if (maxsub < npts2 && esterr > errbnd) ier = kIerLimit;
  }
  if (unusable) {  // no usable value on an initial piece: name it
    ier = 4;
    sorder(1) = bad_piece;
  }
  if (ier != 0 || esterr <= errbnd) goto finish;

  rlist2[1] = result;
  maxerr = sorder(1);
  errmax = serror(maxerr);
  area = result;
  nrmax = 1;
  nres = 0;
  numrl2 = 1;
  ktmin = 0;
  extrap = false;
  noext = false;
  erlarg = errsum;
  ertest = errbnd;
  levmax = 1;
  iroff1 = iroff2 = iroff3 = 0;
  ierro = 0;
  esterr = oflow;
  ksgn = (dres >= (1.0 - 50.0 * epmach) * resabs) ? 1 : -1;

  for (int32_t last = npts2; last <= maxsub; ++last) {
    nsubs = last;
    const int32_t levcur = slevel(maxerr) + 1;
    const double a1 = sleft(maxerr);
    const double b1 = 0.5 * (sleft(maxerr) + sright(maxerr));
    const double a2 = b1;
    const double b2 = sright(maxerr);
    const double erlast = errmax;
    const RuleResult r1 = gkr21(f, a1, b1);
    const RuleResult r2 = gkr21(f, a2, b2);
    const double area1 = r1.result, error1 = r1.abserr, defab1 = r1.resasc;
    const double area2 = r2.result, error2 = r2.abserr, defab2 = r2.resasc;
    nfeval += 42;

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
    slevel(maxerr) = levcur;
    slevel(last) = levcur;
    sreslt(maxerr) = area1;
    sreslt(last) = area2;
    errbnd = std::max(epsabs, epsrel * std::fabs(area));

    if (iroff1 + iroff2 >= 10 || iroff3 >= 20) ier = kIerRoundoff;
    if (iroff2 >= 5) ierro = 3;
    if (last == maxsub) ier = kIerLimit;
    if (std::max(std::fabs(a1), std::fabs(b2)) <=
        (1.0 + 1000.0 * epmach) * (std::fabs(a2) + 1000.0 * uflow))
      ier = 4;
    unusable =
        !std::isfinite(error1) || !std::isfinite(error2) || !std::isfinite(errsum);
    if (unusable) ier = 4;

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
      sorder(1) = std::isfinite(serror(last)) ? maxerr : last;
      goto step12;
    }
    dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);

    if (errsum <= errbnd) goto step13;
    if (ier != 0) goto step12;
    if (noext) continue;

    erlarg -= erlast;
    if (levcur + 1 <= levmax) erlarg += erro12;
    if (!extrap) {
      // Extrapolate only once the worst subinterval is at the deepest level.
      if (slevel(maxerr) + 1 <= levmax) continue;
      extrap = true;
      nrmax = 2;
    }
    if (ierro != 3 && erlarg > ertest) {
      const int32_t jupbnd = (last > 2 + maxsub / 2) ? maxsub + 3 - last : last;
      bool found = false;
      for (int32_t k = nrmax; k <= jupbnd; ++k) {
        maxerr = sorder(nrmax);
        errmax = serror(maxerr);
        if (slevel(maxerr) + 1 <= levmax) {
          found = true;
          break;
        }
        ++nrmax;
      }
      if (found) continue;
    }

    ++numrl2;
    rlist2[numrl2] = area;
    if (numrl2 > 2) {
      dqepsx(numrl2, rlist2 + 1, reseps, abseps, res3la + 1, nres);
      ++ktmin;
      if (ktmin > 5 && esterr < 1.0e-3 * errsum) ier = 5;
      if (abseps < esterr) {
        ktmin = 0;
        esterr = abseps;
        result = reseps;
        correc = erlarg;
        ertest = std::max(epsabs, epsrel * std::fabs(reseps));
        if (esterr < ertest) goto step12;
      }
      if (numrl2 == 1) noext = true;
      if (ier >= 5) goto step12;
    }
    maxerr = sorder(1);
    errmax = serror(maxerr);
    nrmax = 1;
    extrap = false;
    ++levmax;
    erlarg = errsum;
  }

step12:
  // Choose between the extrapolated and the summed result.
  if (esterr == oflow) goto step13;
  if (ier + ierro == 0) goto divergence;
  if (ierro == 3) esterr += correc;
  if (ier == 0) ier = 3;
  if (result != 0.0 && area != 0.0) {
    if (esterr / std::fabs(result) > errsum / std::fabs(area)) goto step13;
    goto divergence;
  }
  if (esterr > errsum) goto step13;
  if (area == 0.0) goto finish;

divergence:
  if (ksgn == -1 && std::max(std::fabs(result), std::fabs(area)) <= 0.01 * resabs) goto finish;
  if (result / area < 0.01 || result / area > 100.0 || errsum > std::fabs(area)) ier = 6;
  goto finish;

step13:
  result = 0.0;
  for (int32_t k = 1; k <= nsubs; ++k) result += sreslt(k);
  esterr = errsum;

finish:
  if (ier > 2) --ier;
  result = sign * result;
}

}  // namespace zolm::quad
