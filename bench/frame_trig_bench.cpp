// Per-call time of the library's sin, cos, sincos and atan2 beside glibc's
// (the yardstick only here), on the same arguments in the same run: small
// angles (no reduction), the transforms' range, moderate arguments (reduction
// by pieces of pi/2) and huge ones (long reduction).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "frame/elementary/atan2.h"
#include "frame/elementary/sincos.h"
#include "functions_bench_args.h"

namespace {

namespace el = zolm::elementary;

using functions_bench::kCount;
using functions_bench::run;
using functions_bench::uniform;

// Magnitudes 2^lo .. 2^hi, log-uniform, random signs.
std::vector<double> log_uniform(double lo, double hi, uint64_t seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> e(lo, hi);
  std::vector<double> v(kCount);
  for (int i = 0; i < kCount; ++i) v[i] = (g() & 1 ? -1.0 : 1.0) * std::exp2(e(g));
  return v;
}

const std::vector<double> kSmall = uniform(-0.78, 0.78, 11);
const std::vector<double> kTwoPi = uniform(-6.3, 6.3, 12);
const std::vector<double> kModerate = uniform(-1e5, 1e5, 13);
const std::vector<double> kHuge = log_uniform(30.0, 1000.0, 14);
const std::vector<double> kAtanY = uniform(-10.0, 10.0, 15);
const std::vector<double> kAtanX = uniform(-10.0, 10.0, 16);

const std::vector<double>& args(int which) {
  static const std::vector<double>* const all[] = {&kSmall, &kTwoPi, &kModerate, &kHuge};
  return *all[which];
}

void BM_sin(benchmark::State& s) { run(s, args(s.range(0)), [](double x) { return el::sin(x); }); }
void BM_glibc_sin(benchmark::State& s) { run(s, args(s.range(0)), [](double x) { return std::sin(x); }); }
void BM_cos(benchmark::State& s) { run(s, args(s.range(0)), [](double x) { return el::cos(x); }); }
void BM_glibc_cos(benchmark::State& s) { run(s, args(s.range(0)), [](double x) { return std::cos(x); }); }
void BM_sincos(benchmark::State& s) {
  run(s, args(s.range(0)), [](double x) {
    double a, b;
    el::sincos(x, a, b);
    return a + b;
  });
}
void BM_glibc_sincos(benchmark::State& s) {
  run(s, args(s.range(0)), [](double x) {
    double a, b;
    ::sincos(x, &a, &b);
    return a + b;
  });
}

void BM_atan2(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(el::atan2(kAtanY[i], kAtanX[i]));
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_glibc_atan2(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(std::atan2(kAtanY[i], kAtanX[i]));
  state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

// Argument sets: 0 |x| < pi/4, 1 |x| < 2 pi, 2 |x| < 1e5, 3 |x| 2^30 .. 2^1000.
BENCHMARK(BM_sin)->DenseRange(0, 3);
BENCHMARK(BM_glibc_sin)->DenseRange(0, 3);
BENCHMARK(BM_cos)->DenseRange(0, 3);
BENCHMARK(BM_glibc_cos)->DenseRange(0, 3);
BENCHMARK(BM_sincos)->DenseRange(0, 3);
BENCHMARK(BM_glibc_sincos)->DenseRange(0, 3);
BENCHMARK(BM_atan2);
BENCHMARK(BM_glibc_atan2);
