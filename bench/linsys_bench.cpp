// Linear systems: full LU and solve at N = 200 and 1,000, banded LU and
// solve at N = 100,000 with 5 codiagonals on each side (and a few more sizes
// and widths to show how the band factorisation's cost grows).  The GFLOP/s
// counters use the usual operation counts: 2/3 N^3 for the full
// factorisation, 2 N^2 for a solve, and N * (2 NL (NL + NU) + NL) for the
// band factorisation (the multiplier scaling and the rank-one updates of
// columns k+1 .. k+NL+NU under partial pivoting's worst case).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "linsys/lu.h"

namespace {

std::vector<double> random_entries(size_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  for (auto& x : v) x = u(gen);
  return v;
}

void BM_FullLU(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const auto a = random_entries(static_cast<size_t>(n) * n, 1);
  std::vector<double> fac(a.size()), fwk(n);
  std::vector<int> ipvt(n);
  for (auto _ : st) {
    zolm::dl2trg(n, a.data(), n, fac.data(), n, ipvt.data(), fwk.data());
    benchmark::DoNotOptimize(fac.data());
  }
  st.counters["GFLOP/s"] = benchmark::Counter(2e-9 / 3.0 * n * double(n) * n,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FullSolve(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const int ipath = static_cast<int>(st.range(1));
  const auto a = random_entries(static_cast<size_t>(n) * n, 1);
  std::vector<double> fac(a.size()), fwk(n), x(n);
  std::vector<int> ipvt(n);
  zolm::dl2trg(n, a.data(), n, fac.data(), n, ipvt.data(), fwk.data());
  const auto b = random_entries(n, 2);
  for (auto _ : st) {
    zolm::dlfsrg(n, fac.data(), n, ipvt.data(), b.data(), ipath, x.data());
    benchmark::DoNotOptimize(x.data());
  }
  st.counters["GFLOP/s"] = benchmark::Counter(2e-9 * n * double(n),
                                              benchmark::Counter::kIsIterationInvariantRate);
}

// Band matrix with a lifted diagonal, in band storage with its spare rows.
struct Band {
  int n, nl, nu, lda, ldfac;
  std::vector<double> a, fac;
  std::vector<int> ipvt;
  Band(int n_, int nl_, int nu_) : n(n_), nl(nl_), nu(nu_), lda(nl_ + nu_ + 1), ldfac(2 * nl_ + nu_ + 1) {
    a = random_entries(static_cast<size_t>(lda) * n, 3);
    for (int j = 0; j < n; ++j) a[nu + static_cast<size_t>(j) * lda] += 1.0;
    fac.resize(static_cast<size_t>(ldfac) * n);
    ipvt.resize(n);
  }
  void factor() { zolm::dl2trb(n, a.data(), lda, nl, nu, fac.data(), ldfac, ipvt.data(), nullptr); }
};

// Arguments: N and the number of codiagonals on each side.
void BM_BandLU(benchmark::State& st) {
  const int w = static_cast<int>(st.range(1));
  Band b(static_cast<int>(st.range(0)), w, w);
  for (auto _ : st) {
    b.factor();
    benchmark::DoNotOptimize(b.fac.data());
  }
  const double flops = double(b.n) * (2.0 * b.nl * (b.nl + b.nu) + b.nl);
  st.counters["GFLOP/s"] = benchmark::Counter(1e-9 * flops, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BandSolve(benchmark::State& st) {
  Band b(static_cast<int>(st.range(0)), 5, 5);
  b.factor();
  const auto rhs = random_entries(b.n, 4);
  std::vector<double> x(b.n);
  const int ipath = static_cast<int>(st.range(1));
  for (auto _ : st) {
    zolm::dlfsrb(b.n, b.fac.data(), b.ldfac, b.nl, b.nu, b.ipvt.data(), rhs.data(), ipath, x.data());
    benchmark::DoNotOptimize(x.data());
  }
  const double flops = double(b.n) * 2.0 * (b.nl + (b.nl + b.nu + 1));
  st.counters["GFLOP/s"] = benchmark::Counter(1e-9 * flops, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_FullLU)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSolve)->Args({200, 1})->Args({200, 2})->Args({1000, 1})->Args({1000, 2})
    ->Unit(benchmark::kMicrosecond);
// Time grows with N and with the square of the band width, not with N^2.
BENCHMARK(BM_BandLU)->Args({100000, 5})->Args({200000, 5})->Args({400000, 5})->Args({100000, 10})
    ->Args({100000, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandSolve)->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);
