// The Runge-Kutta-Verner solver at TOL 1e-10 on a 10-equation linear system
// and on the Kepler orbit of eccentricity 0.5 over one period.  Reported per
// right-hand-side evaluation: the whole run (ns_per_eval), the host
// function alone (rhs_ns: as many calls, timed apart, each input made to
// depend on the output before as in the solver's stages) and the
// library's own share (lib_ns = ns_per_eval - rhs_ns); BM_Exp10 gives the
// yardstick, the cost of 10 std::exp calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "diffeq/rkv/divprk.h"
#include "diffeq_rk_bench.h"
#include "zolm32.h"

namespace {

using rk_bench::kN;

void ZOLM_CALL linear(const int32_t* n, const double*, const double* y, double* f) {
  rk_bench::apply_matrix(*n, y, f);
}

void ZOLM_CALL kepler(const int32_t*, const double*, const double* y, double* f) {
  const double r2 = y[0] * y[0] + y[1] * y[1];
  const double r3 = r2 * std::sqrt(r2);
  f[0] = y[2];
  f[1] = y[3];
  f[2] = -y[0] / r3;
  f[3] = -y[1] / r3;
}

using Clock = std::chrono::steady_clock;

// Runs the problem once per iteration; afterwards calls the host function
// as often as the run did, on the final state, to time it alone.
void run(benchmark::State& st, ZOLM_FCN fcn, int32_t neq, const double* y0, double xend) {
  double total_ns = 0.0, rhs_ns = 0.0, evals = 0.0;
  double y[kN];
  for (auto _ : st) {
    for (int i = 0; i < neq; ++i) y[i] = y0[i];
    double x = 0.0, param[50] = {};
    const double tol = 1e-10;
    param[3] = 100000;
    int32_t ido = 1;
    const auto t0 = Clock::now();
    zolm::rkv::divprk(zolm::rkv::prk_state(), &ido, &neq, fcn, &x, &xend, &tol, param, y);
    int32_t end = 3;
    zolm::rkv::divprk(zolm::rkv::prk_state(), &end, &neq, fcn, &x, &xend, &tol, param, y);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(y);
    const int calls = static_cast<int>(param[34]);
    total_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    rhs_ns += rk_bench::host_alone_ns(fcn, neq, x, y, calls);
    evals += calls;
  }
  st.counters["evals"] = evals / static_cast<double>(st.iterations());
  st.counters["ns_per_eval"] = total_ns / evals;
  st.counters["rhs_ns"] = rhs_ns / evals;
  st.counters["lib_ns"] = (total_ns - rhs_ns) / evals;
}

void BM_Divprk_Linear10(benchmark::State& st) {
  rk_bench::init_matrix();
  double y0[kN];
  for (int i = 0; i < kN; ++i) y0[i] = 1.0 / (1 + i);
  run(st, linear, kN, y0, 20.0);
}
BENCHMARK(BM_Divprk_Linear10);

void BM_Divprk_Orbit(benchmark::State& st) {
  const double e = 0.5;
  const double y0[4] = {1.0 - e, 0.0, 0.0, std::sqrt((1.0 + e) / (1.0 - e))};
  run(st, kepler, 4, y0, 6.283185307179586);
}
BENCHMARK(BM_Divprk_Orbit);

void BM_Exp10(benchmark::State& st) {
  double x[10];
  for (int i = 0; i < 10; ++i) x[i] = 0.1 * i - 0.37;
  for (auto _ : st) {
    benchmark::DoNotOptimize(x);
    double s = 0.0;
    for (double v : x) s += std::exp(v);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Exp10);

}  // namespace
