// Cost of a push and pop pair of a named routine against one std::exp.
#include <benchmark/benchmark.h>

#include <cmath>

#include "frame/errors.h"

static void BM_PushPop(benchmark::State& st) {
  for (auto _ : st) {
    zolm::Routine r("DQDAG");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PushPop);

static void BM_Exp(benchmark::State& st) {
  double x = 0.5;
  for (auto _ : st) {
    benchmark::DoNotOptimize(x);
    double y = std::exp(x);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_Exp);

static void BM_UserCall(benchmark::State& st) {
  zolm::Routine r("DQDAG");
  for (auto _ : st) {
    zolm::UserCall uc;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UserCall);
