// Cost of the one-dimensional quadrature exports per integrand evaluation,
// the integrand's own time taken out, next to the cost of one std::exp.
//
// Each export benchmark reports counters: evals (integrand calls per
// integration) and lib_ns_per_eval = (time per integration - evals * time of
// one integrand call) / evals, and per_exp, that time over the time of one
// std::exp measured in the same run (the target is below 1).  BM_StdExp
// gives the yardstick on its own, and
// BM_UserCallGuard the cost of the user-call switch that brackets the centre
// and each symmetric pair (every single call on infinite ranges);
// BM_UserSwitchPair the same switch through its text interface E1USR.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "frame/errors.h"
#include "zolm32.h"

namespace {

int64_t g_calls = 0;

double ZOLM_CALL f_square(const double* x) { ++g_calls; return *x * *x + 1.0; }
double ZOLM_CALL f_invsqrt(const double* x) { ++g_calls; return 1.0 / std::sqrt(*x); }
double ZOLM_CALL f_lorentz(const double* x) { ++g_calls; return 1.0 / (1.0 + *x * *x); }
double ZOLM_CALL f_kinks(const double* x) { ++g_calls; return std::fabs(*x - 0.3) + std::fabs(*x - 0.6); }

// Time of one call of f through a function pointer, at spread-out points.
double integrand_ns(ZOLM_F1 f) {
  volatile ZOLM_F1 fp = f;
  const int n = 2000000;
  double s = 0.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    const double x = 1e-6 + i * (1.0 / n);
    s += fp(&x);
  }
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(s);
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

// Time of one std::exp at the same kind of spread-out points.
double exp_ns() {
  const int n = 2000000;
  double s = 0.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    double x = 1e-6 + i * (1.0 / n);
    benchmark::DoNotOptimize(x);
    s += std::exp(x);
  }
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(s);
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

template <class Call>
void run(benchmark::State& state, ZOLM_F1 f, Call call) {
  F_INITZOLM();
  const double f_ns = integrand_ns(f);
  const double e_ns = exp_ns();
  g_calls = 0;
  int64_t runs = 0;
  double result = 0, esterr = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    call(result, esterr);
    benchmark::DoNotOptimize(result);
    ++runs;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double evals = static_cast<double>(g_calls) / runs;
  const double total_ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / runs;
  state.counters["evals"] = evals;
  state.counters["f_ns"] = f_ns;
  const double lib_ns = (total_ns - evals * f_ns) / evals;
  state.counters["lib_ns_per_eval"] = lib_ns;
  state.counters["per_exp"] = lib_ns / e_ns;  // target: below 1
}

void BM_DQDAGS_invsqrt(benchmark::State& state) {
  const double a = 0, b = 1, ea = 0, er = 1e-10;
  run(state, f_invsqrt, [&](double& r, double& e) { F_DQDAGS(f_invsqrt, &a, &b, &ea, &er, &r, &e); });
}
void BM_DQDAG_square(benchmark::State& state) {
  const double a = 0, b = 1, ea = 0, er = 1e-10;
  const int32_t irule = static_cast<int32_t>(state.range(0));
  run(state, f_square, [&](double& r, double& e) { F_DQDAG(f_square, &a, &b, &ea, &er, &irule, &r, &e); });
}
void BM_DQDAG_kinks(benchmark::State& state) {
  const double a = 0, b = 1, ea = 0, er = 1e-10;
  const int32_t irule = 2;
  run(state, f_kinks, [&](double& r, double& e) { F_DQDAG(f_kinks, &a, &b, &ea, &er, &irule, &r, &e); });
}
void BM_DQDAGI_lorentz(benchmark::State& state) {
  const double bound = 0, ea = 0, er = 1e-10;
  const int32_t interv = 2;
  run(state, f_lorentz, [&](double& r, double& e) { F_DQDAGI(f_lorentz, &bound, &interv, &ea, &er, &r, &e); });
}
void BM_DQDAGP_kinks(benchmark::State& state) {
  const double a = 0, b = 1, ea = 0, er = 1e-10, brk[] = {0.6, 0.3};
  const int32_t npts = 2;
  run(state, f_kinks, [&](double& r, double& e) { F_DQDAGP(f_kinks, &a, &b, &npts, brk, &ea, &er, &r, &e); });
}
void BM_DQDAGP_invsqrt(benchmark::State& state) {
  const double a = 0, b = 1, ea = 0, er = 1e-10, brk[] = {0.5};
  const int32_t npts = 1;
  run(state, f_invsqrt, [&](double& r, double& e) { F_DQDAGP(f_invsqrt, &a, &b, &npts, brk, &ea, &er, &r, &e); });
}

void BM_StdExp(benchmark::State& state) {
  double x = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    double y = std::exp(x);
    benchmark::DoNotOptimize(y);
    x += 1e-9;
  }
}

// The user-call switch around one evaluation or pair as the rules set it,
// part of the library's time per evaluation.
void BM_UserCallGuard(benchmark::State& state) {
  zolm::Routine guard("BENCH");
  for (auto _ : state) {
    const zolm::UserCall mark;
    benchmark::ClobberMemory();
  }
}

// The same switch through E1USR "ON" + "OFF" (text tests).
void BM_UserSwitchPair(benchmark::State& state) {
  zolm::Routine guard("BENCH");
  for (auto _ : state) {
    zolm::e1usr("ON");
    zolm::e1usr("OFF");
  }
}

}  // namespace

BENCHMARK(BM_UserCallGuard);
BENCHMARK(BM_UserSwitchPair);
BENCHMARK(BM_DQDAGS_invsqrt);
BENCHMARK(BM_DQDAG_square)->DenseRange(1, 6);
BENCHMARK(BM_DQDAG_kinks);
BENCHMARK(BM_DQDAGI_lorentz);
BENCHMARK(BM_DQDAGP_kinks);
BENCHMARK(BM_DQDAGP_invsqrt);
BENCHMARK(BM_StdExp);
