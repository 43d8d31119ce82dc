// Per-call time of the special functions that take a sine, cosine or
// arctangent: DSI (both branches), ZARG and ZCBRT, through their exports.
#include <benchmark/benchmark.h>

#include <vector>

#include "functions_bench_args.h"
#include "zolm32.h"

namespace {

using functions_bench::kCount;
using functions_bench::run;
using functions_bench::uniform;

const std::vector<double> kSiArgs = uniform(-20.0, 20.0);
const std::vector<double> kSiOuter = uniform(4.0, 60.0);  // Si = pi/2 - f cos x - g sin x
const std::vector<double> kRe = uniform(-3.0, 3.0, 777), kIm = uniform(-3.0, 3.0, 778);

// Both branches over [-20, 20], and the outer one alone (the BM_F_DSI of
// functions_bench.cpp takes [-100, 100], nearly all of it outer).
void BM_F_DSI_both(benchmark::State& s) { run(s, kSiArgs, [](const double& x) { return F_DSI(&x); }); }
void BM_F_DSI_outer(benchmark::State& s) { run(s, kSiOuter, [](const double& x) { return F_DSI(&x); }); }

// A complex export over the points (kRe[i], kIm[i]).
void run_complex(benchmark::State& state, void(ZOLM_CALL* f)(zolm_dcomplex*, const zolm_dcomplex*)) {
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) {
      zolm_dcomplex r, z{kRe[i], kIm[i]};
      f(&r, &z);
      benchmark::DoNotOptimize(r);
    }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_F_ZARG(benchmark::State& state) { run_complex(state, F_ZARG); }
void BM_F_ZCBRT(benchmark::State& state) { run_complex(state, F_ZCBRT); }

}  // namespace

BENCHMARK(BM_F_DSI_both);
BENCHMARK(BM_F_DSI_outer);
BENCHMARK(BM_F_ZARG);
BENCHMARK(BM_F_ZCBRT);
