// F_DTWODQ and F_DQAND (5 dimensions) on cheap integrands: the library's
// own time per integrand evaluation, that is the total time minus the time
// of calling the integrand as often through a pointer, divided by the
// number of evaluations (counter lib_ns_per_eval).  BM_QmExp gives the cost
// of one std::exp for scale, BM_QmUserSwitch that of one user-call bracket.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "frame/errors.h"
#include "zolm32.h"

namespace {

long g_evals = 0;

double ZOLM_CALL f2(const double* x, const double* y) {
  ++g_evals;
  return 1.0 + *x * *y;
}
double ZOLM_CALL f2_osc(const double* x, const double* y) {
  ++g_evals;
  const double t = *x * *y;
  return 1.0 / (1.0 + 100.0 * t * t);
}
double ZOLM_CALL lo(const double*) { return 0.0; }
double ZOLM_CALL hi(const double* x) { return 1.0 + *x; }

double ZOLM_CALL f5(const int32_t* n, const double* x) {
  ++g_evals;
  double s = 1.0;
  for (int i = 0; i < *n; ++i) s += x[i] * x[i];
  return 1.0 / s;
}

// Seconds spent calling the integrand `count` times on varying arguments.
template <class Call>
double integrand_seconds(long count, Call call) {
  const auto t0 = std::chrono::steady_clock::now();
  double acc = 0.0;
  for (long i = 0; i < count; ++i) acc += call(static_cast<double>(i & 1023) * 1e-3);
  benchmark::DoNotOptimize(acc);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class Run, class Call>
void measure(benchmark::State& st, Run run, Call call) {
  double total = 0.0;
  long evals = 0;
  for (auto _ : st) {
    g_evals = 0;
    const auto t0 = std::chrono::steady_clock::now();
    run();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    evals += g_evals;
  }
  const long saved = g_evals;
  const double fn = integrand_seconds(evals, call);
  g_evals = saved;
  st.counters["evals_per_call"] = static_cast<double>(evals) / st.iterations();
  st.counters["lib_ns_per_eval"] = (total - fn) / evals * 1e9;
  st.counters["fn_ns_per_eval"] = fn / evals * 1e9;
}

void BM_Dtwodq(benchmark::State& st, ZOLM_F2 f, int32_t rule, double errrel) {
  const double a = 0.0, b = 1.0, errabs = 0.0;
  double result = 0.0, esterr = 0.0;
  measure(
      st,
      [&] { F_DTWODQ(f, &a, &b, lo, hi, &errabs, &errrel, &rule, &result, &esterr); },
      [&](double t) {
        const double y = 0.5;
        return f(&t, &y);
      });
}
BENCHMARK_CAPTURE(BM_Dtwodq, poly_rule2, f2, 2, 1e-10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Dtwodq, peak_rule2, f2_osc, 2, 1e-10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Dtwodq, peak_rule6, f2_osc, 6, 1e-10)->Unit(benchmark::kMicrosecond);

// A kink in x1 at a cost of about one nanosecond, so the subtraction of the
// integrand's time is not swamped by the integrand itself; with ERRREL =
// 3e-3 it converges, as the rational one does, in the 16-point stage.
double ZOLM_CALL f5_kink(const int32_t*, const double* x) {
  ++g_evals;
  return std::fabs(x[0] - 0.3) + x[4];
}

void BM_Dqand5(benchmark::State& st, ZOLM_FN f, double errrel) {
  const int32_t n = 5, maxfcn = 2000000;
  const double a[5] = {0, 0, 0, 0, 0}, b[5] = {1, 1, 1, 1, 1};
  const double errabs = 0.0;
  double result = 0.0, esterr = 0.0;
  double pt[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
  measure(
      st, [&] { F_DQAND(f, &n, a, b, &errabs, &errrel, &maxfcn, &result, &esterr); },
      [&](double t) {
        pt[0] = t;
        return f(&n, pt);
      });
}
BENCHMARK_CAPTURE(BM_Dqand5, rational, f5, 1e-6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dqand5, kink, f5_kink, 3e-3)->Unit(benchmark::kMillisecond);

void BM_QmExp(benchmark::State& st) {
  double x = 0.5;
  for (auto _ : st) {
    benchmark::DoNotOptimize(x);
    double y = std::exp(x);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_QmExp);

// One switch-on/switch-off pair of the user-call flag, which brackets every
// integrand call of the box quadrature and every pair of the rules.
void BM_QmUserSwitch(benchmark::State& st) {
  zolm::Routine r("DQAND  ");
  for (auto _ : st) {
    zolm::UserCall uc;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QmUserSwitch);

}  // namespace
