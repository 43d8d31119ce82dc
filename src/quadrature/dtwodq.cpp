// DTWODQ: the lists of one iterated two-dimensional integration.
#include "quadrature/dtwodq.h"

#include <memory>

#include "frame/errors.h"
#include "quadrature/worklists.h"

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
  auto sleft = obtain_list<double>(maxsub);
  auto sright = obtain_list<double>(maxsub);
  auto sreslt = obtain_list<double>(maxsub);
  auto serror = obtain_list<double>(maxsub);
  auto wk = obtain_list<double>(4 * static_cast<int64_t>(maxsub));
  auto sorder = obtain_list<int32_t>(maxsub);
  auto iwk = obtain_list<int32_t>(maxsub);
  if (!sleft || !sright || !sreslt || !serror || !wk || !sorder || !iwk) {
    e1mes(5, -1, " ");
    e1argi(1, maxsub);
    post(kStorage);
    return;
  }
  int32_t nfeval = 0, nsubs = 0;  // not reported
  dt2odq(f, a, b, g, h, errabs, errrel, irule, result, esterr, maxsub, nfeval, nsubs,
         sleft.get(), sright.get(), sreslt.get(), serror.get(), sorder.get(), wk.get(), iwk.get());
}

}  // namespace zolm::quad
