// Not-a-knot interpolation through the export: 1,000 data points evaluated
// at N points, in random and in sorted order.  "per_point" is the time per
// evaluation point; it stays nearly flat as N grows (the sort is N log N,
// the interval walk linear).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "zolm32.h"

namespace {

struct Problem {
  std::vector<double> x, f, xvec, value;
  Problem(int32_t ndata, int32_t n, bool sorted) : x(ndata), f(ndata), xvec(n), value(n) {
    std::mt19937_64 gen(2027);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int32_t i = 0; i < ndata; ++i) {
      x[i] = i + 0.4 * u(gen);
      f[i] = std::sin(0.05 * x[i]) + 0.1 * u(gen);
    }
    std::shuffle(x.begin(), x.end(), gen);
    for (double& t : xvec) t = -5.0 + (ndata + 10.0) * u(gen);
    if (sorted) std::sort(xvec.begin(), xvec.end());
  }
};

void run(benchmark::State& state, bool sorted) {
  const int32_t ndata = 1000;
  const int32_t n = static_cast<int32_t>(state.range(0));
  Problem p(ndata, n, sorted);
  F_INITZOLM();
  for (auto _ : state) {
    F_DCSIEZ(&ndata, p.x.data(), p.f.data(), &n, p.xvec.data(), p.value.data());
    benchmark::DoNotOptimize(p.value.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

void BM_DcsiezRandomPoints(benchmark::State& state) { run(state, false); }
void BM_DcsiezSortedPoints(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_DcsiezRandomPoints)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DcsiezSortedPoints)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
