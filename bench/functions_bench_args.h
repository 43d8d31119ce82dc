// Arguments of the per-call benchmarks (special and elementary functions):
// kCount pseudo-random values, the same in every run (fixed seeds), and the
// loop that times one call per argument.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace functions_bench {

inline constexpr int kCount = 1024;

// Uniform on [lo, hi).
inline std::vector<double> uniform(double lo, double hi, uint64_t seed = 12345) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(lo, hi);
  std::vector<double> v(kCount);
  for (double& x : v) x = d(g);
  return v;
}

// Cube-root arguments: magnitudes exp(-30) to exp(30), signs alternating.
inline std::vector<double> cube_root_args() {
  std::mt19937_64 g(54321);
  std::uniform_real_distribution<double> e(-30.0, 30.0);
  std::vector<double> v(kCount);
  for (int i = 0; i < kCount; ++i) v[i] = (i % 2 ? -1.0 : 1.0) * std::exp(e(g));
  return v;
}

// f on every argument of xs per iteration; items are the calls.
template <class T, class F>
void run(benchmark::State& state, const std::vector<T>& xs, F f) {
  for (auto _ : state)
    for (const T& x : xs) benchmark::DoNotOptimize(f(x));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}

}  // namespace functions_bench
