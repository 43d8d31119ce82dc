// The Runge-Kutta pair suite (F_DIVMRK's fixed options: the 8(7) pair at
// TOL = sqrt(DMACH(4))) on a 10-equation linear system and on the Arenstorf
// orbit over one period.  Reported: evaluations and steps of a run, the
// Arenstorf error at T (largest component against a 30-digit integration),
// and per right-hand-side evaluation the whole run (ns_per_eval), the host
// function alone (rhs_ns: as many calls, timed apart, each input depending
// on the output before) and the library's share (lib_ns); BM_Exp10 (in the
// Runge-Kutta-Verner benchmark) is the yardstick, ten std::exp calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_state.h"
#include "diffeq_rk_bench.h"
#include "zolm32.h"

namespace {

using rk_bench::kN;

int g_calls = 0;

void ZOLM_CALL linear(const int32_t* n, const double*, const double* y, double* f) {
  ++g_calls;
  rk_bench::apply_matrix(*n, y, f);
}

void ZOLM_CALL arenstorf(const int32_t*, const double*, const double* y, double* f) {
  ++g_calls;
  const double mu = 0.012277471, mu1 = 1.0 - mu;
  const double a2 = (y[0] + mu) * (y[0] + mu) + y[1] * y[1];
  const double b2 = (y[0] - mu1) * (y[0] - mu1) + y[1] * y[1];
  const double a3 = a2 * std::sqrt(a2), b3 = b2 * std::sqrt(b2);
  f[0] = y[2];
  f[1] = y[3];
  f[2] = y[0] + 2.0 * y[3] - mu1 * (y[0] + mu) / a3 - mu * (y[0] - mu1) / b3;
  f[3] = y[1] - 2.0 * y[2] - mu1 * y[1] / a3 - mu * y[1] / b3;
}

using Clock = std::chrono::steady_clock;

// One run per iteration; then the host function alone, as often as the run
// called it.  Leaves the final state in y.
void run(benchmark::State& st, ZOLM_FCN fcn, int32_t n, const double* y0, double tend, double* y) {
  double total_ns = 0.0, rhs_ns = 0.0, evals = 0.0, steps = 0.0;
  double yp[kN];
  for (auto _ : st) {
    std::copy(y0, y0 + n, y);
    double t = 0.0;
    g_calls = 0;
    int32_t ido = 1;
    const auto t0 = Clock::now();
    zolm::mrk::divmrk(zolm::mrk::mrk_state(), &ido, &n, fcn, &t, &tend, y, yp);
    int32_t end = 3;
    zolm::mrk::divmrk(zolm::mrk::mrk_state(), &end, &n, fcn, &t, &tend, y, yp);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(y);
    const int calls = g_calls;
    steps += zolm::mrk::mrk_state().okstp;
    total_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    rhs_ns += rk_bench::host_alone_ns(fcn, n, t, y, calls);
    evals += calls;
  }
  const double iters = static_cast<double>(st.iterations());
  st.counters["evals"] = evals / iters;
  st.counters["steps"] = steps / iters;
  st.counters["ns_per_eval"] = total_ns / evals;
  st.counters["rhs_ns"] = rhs_ns / evals;
  st.counters["lib_ns"] = (total_ns - rhs_ns) / evals;
}

void BM_Divmrk_Linear10(benchmark::State& st) {
  rk_bench::init_matrix();
  double y0[kN], y[kN];
  for (int i = 0; i < kN; ++i) y0[i] = 1.0 / (1 + i);
  run(st, linear, kN, y0, 20.0, y);
}
BENCHMARK(BM_Divmrk_Linear10);

void BM_Divmrk_Arenstorf(benchmark::State& st) {
  const double y0[4] = {0.994, 0.0, 0.0, -2.00158510637908252240537862224};
  const double ref[4] = {0.993999999999974, -8.855134620112841e-14, -1.4388667357304697e-11,
                         -2.001585106383129};
  double y[4];
  run(st, arenstorf, 4, y0, 17.0652165601579625588917206249, y);
  double err = 0.0;
  for (int i = 0; i < 4; ++i) err = std::max(err, std::fabs(y[i] - ref[i]));
  st.counters["error"] = err;
}
BENCHMARK(BM_Divmrk_Arenstorf);

}  // namespace
