// Top-level routines DQDAGS, DQDAG, DQDAGI, DQDAGP: obtain the subinterval
// lists for one call, run the workspace variant, release the lists.
#include "frame/errors.h"
#include "quadrature/quadrature_1d.h"
#include "frame/workspace.h"

namespace zolm::quad {

namespace {

const Message kStorage = {
    5, 1,
    "The required storage cannot be allocated.  The workspace allocation is based on MAXSUB = "
    "%(I1)."};
const Message kStorageBreak = {
    5, 7,
    "The required storage cannot be allocated.  Workspace allocation based on MAXSUB = %(i1) "
    "and NPTS = %(i2)."};
const Message kStorageBreakMark = {5, 7, " "};
const Message kNptsTop = {
    5, 1, "The number of break points NPTS = %(i1).  It must be at least zero."};

// The five lists of the workers without break points, in one block:
// SLEFT, SRIGHT, SRESLT, SERROR (doubles) and SORDER.
// A refused request posts the storage message with MAXSUB.
struct Lists {
  explicit Lists(int32_t maxsub)
      : block(4 * int64_t{maxsub}, maxsub, frame::kStorageMark, kStorage, {maxsub}), n(maxsub) {}
  bool ok() const { return block.ok(); }
  double* sleft() const { return block.doubles(0); }
  double* sright() const { return block.doubles(n); }
  double* sreslt() const { return block.doubles(2 * int64_t{n}); }
  double* serror() const { return block.doubles(3 * int64_t{n}); }
  int32_t* sorder() const { return block.ints(0); }
  frame::WorkBlock block;
  int32_t n;
};

}  // namespace

void dqdags(ZOLM_F1 f, double a, double b, double errabs, double errrel, double& result,
            double& esterr) {
  Routine guard("DQDAGS ");
  Lists l(kMaxsub);
  if (!l.ok()) return;
  int32_t nfeval = 0, nsubs = 0;
  dq2ags(f, a, b, errabs, errrel, result, esterr, kMaxsub, nfeval, nsubs, l.sleft(),
         l.sright(), l.sreslt(), l.serror(), l.sorder());
}

void dqdag(ZOLM_F1 f, double a, double b, double errabs, double errrel, int32_t irule,
           double& result, double& esterr) {
  Routine guard("DQDAG  ");
  Lists l(kMaxsub);
  if (!l.ok()) return;
  int32_t nfeval = 0, nsubs = 0;
  dq2ag(f, a, b, errabs, errrel, irule, result, esterr, kMaxsub, nfeval, nsubs, l.sleft(),
        l.sright(), l.sreslt(), l.serror(), l.sorder());
}

void dqdagi(ZOLM_F1 f, double bound, int32_t interv, double errabs, double errrel,
            double& result, double& esterr) {
  Routine guard("DQDAGI ");
  Lists l(kMaxsub);
  if (!l.ok()) return;
  int32_t nfeval = 0, nsubs = 0;
  dq2agi(f, bound, interv, errabs, errrel, result, esterr, kMaxsub, nfeval, nsubs,
         l.sleft(), l.sright(), l.sreslt(), l.serror(), l.sorder());
}

void dqdagp(ZOLM_F1 f, double a, double b, int32_t npts, const double* brkpts, double errabs,
            double errrel, double& result, double& esterr) {
  Routine guard("DQDAGP ");
  if (npts < 0) {
    post(kNptsTop, I{npts});
    return;
  }
  // One block: four double lists of MAXSUB and PTS (NPTS + 2), then SORDER,
  // SLEVEL (MAXSUB) and NDIN (NPTS + 2).
  const int64_t npts2 = static_cast<int64_t>(npts) + 2;
  const int64_t m = kMaxsubBreak;
  const frame::WorkBlock block(4 * m + npts2, 2 * m + npts2, kStorageBreakMark, kStorageBreak,
                               {kMaxsubBreak, npts});
  if (!block.ok()) return;
  int32_t nfeval = 0, nsubs = 0;
  dq2agp(f, a, b, npts, brkpts, errabs, errrel, result, esterr, kMaxsubBreak, nfeval, nsubs,
         block.doubles(0), block.doubles(m), block.doubles(2 * m), block.doubles(3 * m),
         block.ints(0), block.ints(m), block.doubles(4 * m), block.ints(2 * m));
}

}  // namespace zolm::quad
