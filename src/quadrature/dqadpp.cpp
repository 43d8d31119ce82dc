// DQADPP: adaptive bisection with extrapolation over a finite interval with
// break points.  A subinterval counts as small by its subdivision level.
#include <algorithm>
#include <cmath>

#include "frame/machine.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"
#include "quadrature/bisection.h"
#include "quadrature/extrapolation.h"

namespace zolm::quad {

void dqadpp(const Integrand& f, double a, double b, int32_t npts2, const double* brkpts_p,
            double epsabs, double epsrel, int32_t maxsub, double& result, double& esterr,
            int32_t& nfeval, int32_t& ier, double* sleft_p, double* sright_p, double* sreslt_p,
            double* serror_p, int32_t* sorder_p, int32_t* slevel_p, int32_t& nsubs,
            double* pts_p, int32_t* ndin_p) {
  const SubLists s(sleft_p, sright_p, sreslt_p, serror_p, sorder_p);
  const Vec1<int32_t> slevel(slevel_p), ndin(ndin_p);
  const Vec1<double> pts(pts_p);
  const Vec1<const double> brkpts(brkpts_p);

  if (!start_lists(s, a, b, maxsub, true, result, esterr, nfeval, ier, nsubs)) return;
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
  const auto rule = [&f](double x1, double x2) { return gkr21(f, x1, x2); };

  // Run state; the codes are internal until the end.
  Extrapolation x;
  Roundoff ro;
  double area = 0, errsum = 0, errbnd = 0, errmax = 0, dres = 0, resabs = 0;
  int32_t maxerr = 1, nrmax = 1, ksgn = 1;
  LargeByLevel large{slevel};  // levmax starts at 1
  bool select = true;
  int32_t bad_piece = 0;  // the first initial piece without a usable value

  // First pass over the initial pieces.
  for (int32_t i = 1; i <= nint; ++i) {
    const RuleResult r = rule(pts(i), pts(i + 1));
    esterr += r.abserr;
    result += r.result;
    ndin(i) = (r.abserr == r.resasc && r.abserr != 0.0) ? 1 : 0;
    resabs += r.resabs;
    slevel(i) = 0;
    s.serror(i) = r.abserr;
    s.sleft(i) = pts(i);
    s.sright(i) = pts(i + 1);
    s.sreslt(i) = r.result;
    s.sorder(i) = i;
    if (bad_piece == 0 && (!std::isfinite(r.abserr) || !std::isfinite(r.result))) bad_piece = i;
  }
  // A piece whose estimate was unusable gets the total as its estimate.
  errsum = 0.0;
  for (int32_t i = 1; i <= nint; ++i) {
    if (ndin(i) == 1) s.serror(i) = esterr;
    errsum += s.serror(i);
  }
  nsubs = nint;
  nfeval = 21 * nint;
  dres = std::fabs(result);
  errbnd = std::max(epsabs, epsrel * dres);
  if (esterr <= 100.0 * kEps * resabs && esterr > errbnd) ier = kIerRoundoff;
  if (nint > 1) {
    for (int32_t i = 1; i <= npts; ++i) {
      int32_t ind1 = s.sorder(i);
      int32_t k = i;
      for (int32_t j = i + 1; j <= nint; ++j) {
        if (s.serror(ind1) <= s.serror(s.sorder(j))) {
          ind1 = s.sorder(j);
          k = j;
        }
      }
      if (ind1 != s.sorder(i)) {
        s.sorder(k) = s.sorder(i);
        s.sorder(i) = ind1;
      }
    }
    // The lists hold the initial pieces only: a limit, unless the first pass
    // already met the tolerance.
    if (maxsub < npts2 && esterr > errbnd) ier = kIerLimit;
  }
  if (bad_piece != 0) {  // no usable value on an initial piece: name it
    ier = kInBadBehaviour;
    s.sorder(1) = bad_piece;
  }
  if (ier != 0 || esterr <= errbnd) goto finish;

  x.rlist2[1] = result;
  maxerr = s.sorder(1);
  errmax = s.serror(maxerr);
  area = result;
  x.numrl2 = 1;
  x.erlarg = errsum;
  x.ertest = errbnd;
  esterr = kHuge;
  ksgn = (dres >= (1.0 - 50.0 * kEps) * resabs) ? 1 : -1;

  for (int32_t last = npts2; last <= maxsub; ++last) {
    nsubs = last;
    const int32_t levcur = slevel(maxerr) + 1;
    const double erlast = errmax;
    const Halves h = bisect(s, maxerr, rule);
    nfeval += 42;
    const double erro12 = take_halves(s, h, maxerr, last, errmax, x.extrap, area, errsum, ro);
    slevel(maxerr) = levcur;
    slevel(last) = levcur;
    errbnd = std::max(epsabs, epsrel * std::fabs(area));

    if (after_bisection(s, h, ro, maxerr, last, maxsub, true, errsum, x, ier)) goto end;
    dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);

    if (errsum <= errbnd) {
      select = false;
      goto end;
    }
    if (ier != 0) goto end;
    if (extrapolation_step(s, h, erlast, erro12, last, maxsub, area, errsum, epsabs, epsrel,
                           true, large, maxerr, errmax, nrmax, x, result, esterr, ier))
      goto end;
  }

end:
  end_run(select, x, s, nsubs, area, errsum, resabs, ksgn, result, esterr, ier);

finish:
  if (ier > kIerRoundoff) --ier;  // the returned code
  result = sign * result;
}

}  // namespace zolm::quad
