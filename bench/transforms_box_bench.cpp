// All-Dirichlet solves of the box (F_DFPS3H) at 33, 65 and 129 nodes a side,
// second and fourth order, beside the rectangle (F_DFPS2H) at the same
// nodes a side, in one run.  The counter "per_unknown" is the time of one
// solve, host evaluations and copies included, divided by its unknowns
// ((N-2)^3 or (N-2)^2): the box adds a transform per z line to the work
// of its planes.
#include <benchmark/benchmark.h>

#include <vector>

#include "zolm32.h"

namespace {

double ZOLM_CALL rhs3(const double* x, const double* y, const double* z) {
  return *x * *y - *z;
}
double ZOLM_CALL bc3(const int32_t*, const double* x, const double* y, const double* z) {
  return *x + *y * *z;
}
double ZOLM_CALL rhs2(const double* x, const double* y) { return *x * *y; }
double ZOLM_CALL bc2(const int32_t*, const double* x, const double* y) { return *x + *y; }

void per_unknown(benchmark::State& st, double unknowns) {
  st.counters["per_unknown"] =
      benchmark::Counter(unknowns, benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}

void BM_box(benchmark::State& st) {
  const int32_t n = int32_t(st.range(0)), order = int32_t(st.range(1));
  const int32_t ibcty[6] = {1, 1, 1, 1, 1, 1};
  const double hcoef = 0.0, a = 0.0, b = 1.0;
  std::vector<double> u(size_t(n) * n * n);
  for (auto _ : st) {
    F_DFPS3H(rhs3, bc3, &hcoef, &n, &n, &n, &a, &b, &a, &b, &a, &b, ibcty, &order, u.data(), &n,
             &n);
    benchmark::DoNotOptimize(u.data());
  }
  per_unknown(st, double(n - 2) * (n - 2) * (n - 2));
}

void BM_rectangle(benchmark::State& st) {
  const int32_t n = int32_t(st.range(0)), order = int32_t(st.range(1));
  const int32_t ibcty[4] = {1, 1, 1, 1};
  const double hcoef = 0.0, a = 0.0, b = 1.0;
  std::vector<double> u(size_t(n) * n);
  for (auto _ : st) {
    F_DFPS2H(rhs2, bc2, &hcoef, &n, &n, &a, &b, &a, &b, ibcty, &order, u.data(), &n);
    benchmark::DoNotOptimize(u.data());
  }
  per_unknown(st, double(n - 2) * (n - 2));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int order : {2, 4})
    for (int n : {33, 65, 129}) b->Args({n, order});
  b->ArgNames({"N", "order"});
}

BENCHMARK(BM_box)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rectangle)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
