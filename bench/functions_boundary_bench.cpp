// The cost of the export boundary and the name guards, measured from outside
// on the real special functions against the standard library's counterparts,
// in one run: BM_BoundaryRatios times F_DERF (|x| <= 1), F_DCBRT, F_DLNREL
// and F_DEXPRL beside erf, cbrt, log1p and expm1(x)/x on the same arguments,
// interleaved (best of many rounds, so a busy machine hurts both sides
// alike), and reports each ratio and their geometric mean (the target is at
// most 3.0) as counters, with the per-call times in ns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "functions_bench_args.h"
#include "zolm32.h"

namespace {

using functions_bench::cube_root_args;
using functions_bench::uniform;

// ns per call of f over xs, one pass of `passes` sweeps.
template <class F>
double sweep_ns(const std::vector<double>& xs, F f, int passes) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int p = 0; p < passes; ++p)
    for (const double& x : xs) benchmark::DoNotOptimize(f(x));
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / (double(passes) * xs.size());
}

struct Pair {
  const char* name;
  std::vector<double> xs;
  double (*lib)(const double&);
  double (*ref)(const double&);
};

const std::vector<Pair>& pairs() {
  static const std::vector<Pair> p = {
      {"erf", uniform(-1.0, 1.0, 12345), [](const double& x) { return F_DERF(&x); },
       [](const double& x) { return std::erf(x); }},
      {"cbrt", cube_root_args(), [](const double& x) { return F_DCBRT(&x); },
       [](const double& x) { return std::cbrt(x); }},
      {"lnrel", uniform(-0.9, 4.0, 12345), [](const double& x) { return F_DLNREL(&x); },
       [](const double& x) { return std::log1p(x); }},
      {"exprl", uniform(-4.0, 4.0, 12345), [](const double& x) { return F_DEXPRL(&x); },
       [](const double& x) { return x == 0.0 ? 1.0 : std::expm1(x) / x; }},
  };
  return p;
}

void BM_BoundaryRatios(benchmark::State& state) {
  const std::vector<Pair>& ps = pairs();
  std::vector<double> lib(ps.size(), 1e300), ref(ps.size(), 1e300);
  for (auto _ : state) {
    for (size_t i = 0; i < ps.size(); ++i) {
      lib[i] = std::min(lib[i], sweep_ns(ps[i].xs, ps[i].lib, 20));
      ref[i] = std::min(ref[i], sweep_ns(ps[i].xs, ps[i].ref, 20));
    }
  }
  double log_sum = 0.0;
  for (size_t i = 0; i < ps.size(); ++i) {
    const double r = lib[i] / ref[i];
    log_sum += std::log(r);
    state.counters[std::string(ps[i].name) + "_ns"] = lib[i];
    state.counters[std::string(ps[i].name) + "_ratio"] = r;
  }
  state.counters["geomean"] = std::exp(log_sum / ps.size());
}

}  // namespace

BENCHMARK(BM_BoundaryRatios)->Iterations(200)->Unit(benchmark::kMillisecond);
