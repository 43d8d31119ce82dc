// DTWODQ: the lists of one iterated two-dimensional integration.
#include "quadrature/dtwodq.h"

#include "frame/errors.h"
#include "frame/workspace.h"

namespace zolm::quad {

namespace {

constexpr Message kStorage{5, 2,
    "The required storage cannot be allocated.  The workspace allocation is based on MAXSUB = "
    "%(I1)."};

}  // namespace

void dtwodq(ZOLM_F2 f, double a, double b, ZOLM_F1 g, ZOLM_F1 h, double errabs, double errrel,
            int32_t irule, double& result, double& esterr) {
  Routine guard("DTWODQ");
  const int32_t maxsub = kMaxsub2d;
  // One block: SLEFT, SRIGHT, SRESLT, SERROR (MAXSUB each) and WK (4*MAXSUB),
  // then SORDER and IWK (MAXSUB each).
  const int64_t m = maxsub;
  const frame::WorkBlock block(8 * m, 2 * m, frame::kStorageMark, kStorage, {maxsub});
  if (!block.ok()) return;
  int32_t nfeval = 0, nsubs = 0;  // not reported
  dt2odq(f, a, b, g, h, errabs, errrel, irule, result, esterr, maxsub, nfeval, nsubs,
         block.doubles(0), block.doubles(m), block.doubles(2 * m), block.doubles(3 * m),
         block.ints(0), block.doubles(4 * m), block.ints(m));
}

}  // namespace zolm::quad
