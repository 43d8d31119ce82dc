// The method of lines on the heat equation u_t = u_xx, u = 0 at both ends,
// u(x, 0) = sin(pi x), from t = 0 to 0.1 at TOL 1e-6, on NX = 100, 1,000
// and 10,000 mesh points.  Reported per accepted step (ns_per_step) and per
// step and mesh point (ns_per_step_point), which stays flat when the cost of
// a step is linear in NX; steps, F evaluations and iteration matrices of the
// run as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "diffeq/mol/mol_state.h"
#include "zolm32.h"

namespace {

void ZOLM_CALL heat(const int32_t* np, const double*, const double*, const double*, const double*,
                    const double* uxx, double* ut) {
  for (int k = 0; k < *np; ++k) ut[k] = uxx[k];
}
void ZOLM_CALL dirichlet0(const int32_t* np, const double*, const double*, double* alpha,
                          double* beta, double* gamma) {
  for (int k = 0; k < *np; ++k) {
    alpha[k] = 1.0;
    beta[k] = 0.0;
    gamma[k] = 0.0;
  }
}

void BM_MolHeat(benchmark::State& st) {
  const int32_t nx = static_cast<int32_t>(st.range(0)), npdes = 1, ldy = 1;
  std::vector<double> x(nx), y(2 * nx);
  for (int j = 0; j < nx; ++j) x[j] = static_cast<double>(j) / (nx - 1);
  const zolm::mol::Shape shape{npdes, nx};
  std::vector<double> wk(zolm::mol::partition(shape).end);
  std::vector<int32_t> iwk(shape.n());
  const double tol = 1e-6, hinit = 0.0;
  double steps = 0.0, nfcn = 0.0, nje = 0.0, total_ns = 0.0;
  std::vector<double> opt(50);
  const int32_t chapter = 5, get = 1, one = 1, number = 11;
  for (auto _ : st) {
    for (int j = 0; j < nx; ++j) y[j] = std::sin(std::numbers::pi * x[j]);
    double t = 0.0, tend = 0.1;
    int32_t ido = 1;
    const auto t0 = std::chrono::steady_clock::now();
    F_DM2LCH(&ido, heat, dirichlet0, &npdes, &t, &tend, &nx, x.data(), &tol, &hinit, y.data(),
             &ldy, wk.data(), iwk.data());
    total_ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    F_DUMAG("KALO", 4, &chapter, &get, &one, &number, opt.data());
    steps += opt[33];
    nfcn += opt[34];
    nje += opt[35];
    ido = 3;
    F_DM2LCH(&ido, heat, dirichlet0, &npdes, &t, &tend, &nx, x.data(), &tol, &hinit, y.data(),
             &ldy, wk.data(), iwk.data());
  }
  const double runs = static_cast<double>(st.iterations());
  st.counters["steps"] = steps / runs;
  st.counters["nfcn"] = nfcn / runs;
  st.counters["nje"] = nje / runs;
  st.counters["ns_per_step"] = total_ns / steps;
  st.counters["ns_per_step_point"] = total_ns / steps / nx;
}
BENCHMARK(BM_MolHeat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
