// Per-call time of the real special functions through their exports (frame
// overhead included) beside the standard library's counterparts, on the same
// arguments in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "functions_bench_args.h"
#include "zolm32.h"

namespace {

using functions_bench::cube_root_args;
using functions_bench::run;
using functions_bench::uniform;

// One third of this range has |x| < 1, so the set mixes, in random order, the cases that the next
// two sets time apart.
const std::vector<double> kErfArgs = uniform(-3.0, 3.0);
const std::vector<double> kErfInner = uniform(-1.0, 1.0);  // one 12-term series
const std::vector<double> kErfOuter = uniform(1.0, 3.0);   // erfc: a 24/25-term series and exp
const std::vector<double> kCbrtArgs = cube_root_args();
// The lower end must stay above -1, where log(1 + x) has its pole; at -0.9 the logarithm's
// argument is still 0.1.
const std::vector<double> kLnrelArgs = uniform(-0.9, 4.0);
const std::vector<double> kExprlArgs = uniform(-4.0, 4.0);
const std::vector<double> kEiArgs = uniform(-40.0, 40.0);
const std::vector<double> kSiArgs = uniform(-100.0, 100.0);

// The exports take their argument by address, so x is bound by reference and &x points into the
// vector itself; the standard twins keep the same signature so that both sides load alike.
void BM_F_DERF(benchmark::State& s) { run(s, kErfArgs, [](const double& x) { return F_DERF(&x); }); }
void BM_std_erf(benchmark::State& s) { run(s, kErfArgs, [](const double& x) { return std::erf(x); }); }
void BM_F_DERF_inner(benchmark::State& s) { run(s, kErfInner, [](const double& x) { return F_DERF(&x); }); }
void BM_std_erf_inner(benchmark::State& s) { run(s, kErfInner, [](const double& x) { return std::erf(x); }); }
void BM_F_DERF_outer(benchmark::State& s) { run(s, kErfOuter, [](const double& x) { return F_DERF(&x); }); }
void BM_std_erf_outer(benchmark::State& s) { run(s, kErfOuter, [](const double& x) { return std::erf(x); }); }
void BM_F_DCBRT(benchmark::State& s) { run(s, kCbrtArgs, [](const double& x) { return F_DCBRT(&x); }); }
void BM_std_cbrt(benchmark::State& s) { run(s, kCbrtArgs, [](const double& x) { return std::cbrt(x); }); }
void BM_F_DLNREL(benchmark::State& s) { run(s, kLnrelArgs, [](const double& x) { return F_DLNREL(&x); }); }
void BM_std_log1p(benchmark::State& s) { run(s, kLnrelArgs, [](const double& x) { return std::log1p(x); }); }
void BM_F_DEXPRL(benchmark::State& s) { run(s, kExprlArgs, [](const double& x) { return F_DEXPRL(&x); }); }
void BM_std_expm1_over_x(benchmark::State& s) {
  // The test avoids 0/0, which would give NaN, and returns the limit 1. It counts in the measured
  // time, as does the division.
  run(s, kExprlArgs, [](const double& x) { return x == 0.0 ? 1.0 : std::expm1(x) / x; });
}
void BM_F_DEI(benchmark::State& s) { run(s, kEiArgs, [](const double& x) { return F_DEI(&x); }); }
void BM_std_expint(benchmark::State& s) { run(s, kEiArgs, [](const double& x) { return std::expint(x); }); }
void BM_F_DSI(benchmark::State& s) { run(s, kSiArgs, [](const double& x) { return F_DSI(&x); }); }

}  // namespace

// One iteration sweeps all 1024 arguments, so the printed time must be divided by 1024: 10240 ns
// means 10 ns per call.
BENCHMARK(BM_F_DERF);
BENCHMARK(BM_std_erf);
BENCHMARK(BM_F_DERF_inner);
BENCHMARK(BM_std_erf_inner);
BENCHMARK(BM_F_DERF_outer);
BENCHMARK(BM_std_erf_outer);
BENCHMARK(BM_F_DCBRT);
BENCHMARK(BM_std_cbrt);
BENCHMARK(BM_F_DLNREL);
BENCHMARK(BM_std_log1p);
BENCHMARK(BM_F_DEXPRL);
BENCHMARK(BM_std_expm1_over_x);
BENCHMARK(BM_F_DEI);
BENCHMARK(BM_std_expint);
// This one has no standard counterpart here, so its time is read on its own, not as a ratio.
BENCHMARK(BM_F_DSI);
