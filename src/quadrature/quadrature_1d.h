// One-dimensional quadrature entry points: the top-level routines, which
// obtain the subinterval lists, and their workspace variants, which check
// the arguments, run a worker and turn its completion code into a message.
#pragma once

#include <cstdint>

#include "zolm32.h"

namespace zolm::quad {

// Subinterval limits of the top-level routines.
inline constexpr int32_t kMaxsub = 500;
inline constexpr int32_t kMaxsubBreak = 450;

void dqdags(ZOLM_F1 f, double a, double b, double errabs, double errrel, double& result,
            double& esterr);
void dqdag(ZOLM_F1 f, double a, double b, double errabs, double errrel, int32_t irule,
           double& result, double& esterr);
void dqdagi(ZOLM_F1 f, double bound, int32_t interv, double errabs, double errrel,
            double& result, double& esterr);
void dqdagp(ZOLM_F1 f, double a, double b, int32_t npts, const double* brkpts, double errabs,
            double errrel, double& result, double& esterr);

void dq2ags(ZOLM_F1 f, double a, double b, double errabs, double errrel, double& result,
            double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs, double* sleft,
            double* sright, double* sreslt, double* serror, int32_t* sorder);
void dq2ag(ZOLM_F1 f, double a, double b, double errabs, double errrel, int32_t irule,
           double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
           double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder);
void dq2agi(ZOLM_F1 f, double bound, int32_t interv, double errabs, double errrel,
            double& result, double& esterr, int32_t maxsub, int32_t& nfeval, int32_t& nsubs,
            double* sleft, double* sright, double* sreslt, double* serror, int32_t* sorder);
// pts and ndin have npts + 2 entries.
void dq2agp(ZOLM_F1 f, double a, double b, int32_t npts, const double* brkpts, double errabs,
            double errrel, double& result, double& esterr, int32_t maxsub, int32_t& nfeval,
            int32_t& nsubs, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, int32_t* slevel, double* pts, int32_t* ndin);

}  // namespace zolm::quad
