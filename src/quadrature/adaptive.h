// Adaptive bisection workers over one interval, with the ordered error list
// DQLORD and the epsilon extrapolation DQEPSX.
//
// The workers push no routine name and post nothing: they report through
// the completion code IER, which the entry points turn into messages.  All
// run state lives in locals, so a worker may run while another worker is
// suspended inside an integrand (both levels of an iterated quadrature).
//
// Lists are the caller's arrays of maxsub entries, passed by the address of
// their first element and indexed from 1 inside (entry i is p[i-1]).
#pragma once

#include <cstdint>

#include "quadrature/gauss_kronrod.h"

namespace zolm::quad {

// Completion code IER of the workers.
enum Ier : int32_t {
  kIerOk = 0,            // tolerance met
  kIerLimit = 1,         // the list is full (NSUBS reached MAXSUB)
  kIerRoundoff = 2,      // roundoff: the tolerance cannot be reached
  kIerBadBehaviour = 3,  // a subinterval became too small to bisect
  kIerExtrapolation = 4, // the extrapolation did not converge
  kIerDivergence = 5,    // divergent or too slowly convergent
  kIerInvalid = 6,       // invalid input, nothing computed
};

// DQADPS: finite (a, b), 21-point rule, epsilon extrapolation.
// nfeval = 42 * nsubs - 21.
void dqadps(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs);

// DQADPG: finite (a, b), rule of irule (1..6: 15..61 points; values outside
// are clamped), no extrapolation.
//
// nested_nfeval (iterated quadrature, outer level): when given, the count
// starts at *nested_nfeval after the first rule application and grows by
// *nested_nfeval + 1 per bisection (the value it then holds is read each
// time) before the final conversion; when null the worker counts its own
// evaluations.
void dqadpg(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t irule, int32_t maxsub, double& result, double& esterr, int32_t& nfeval,
            int32_t& ier, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, int32_t& nsubs, const int32_t* nested_nfeval = nullptr);

// DQADPI: interv = 1 (bound, +inf), -1 (-inf, bound), 2 (-inf, +inf; bound
// ignored), mapped onto t in (0, 1]; the lists hold subintervals of t.
// nfeval = 30 * nsubs - 15, doubled for interv = 2.
void dqadpi(const Integrand& f, double bound, int32_t interv, double epsabs, double epsrel,
            int32_t maxsub, double& result, double& esterr, int32_t& nfeval, int32_t& ier,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder,
            int32_t& nsubs);

// DQADPP: finite (a, b) with npts2 - 2 break points brkpts (any order);
// pts and ndin have npts2 entries, slevel maxsub.
void dqadpp(const Integrand& f, double a, double b, int32_t npts2, const double* brkpts,
            double epsabs, double epsrel, int32_t maxsub, double& result, double& esterr,
            int32_t& nfeval, int32_t& ier, double* sleft, double* sright, double* sreslt,
            double* serror, int32_t* sorder, int32_t* slevel, int32_t& nsubs, double* pts,
            int32_t* ndin);

// DQLORD: after a bisection, keeps sorder ordered by decreasing serror (as
// far as the remaining bisections need) and sets maxerr/errmax to the
// subinterval at position nrmax.
void dqlord(int32_t maxsub, int32_t nsubs, int32_t& maxerr, double& errmax,
            const double* serror, int32_t* sorder, int32_t& nrmax);

// Size of the epsilon table: at most 50 elements, two more places written.
inline constexpr int kEpsTable = 52;

// DQEPSX: one step of Wynn's epsilon algorithm on rlist2[1..n] (the newest
// value last); reseps/abseps the extrapolated value and its error estimate;
// res3la/nres keep the last three results between calls of one run.
void dqepsx(int32_t& n, double* rlist2, double& reseps, double& abseps, double* res3la,
            int32_t& nres);

}  // namespace zolm::quad
