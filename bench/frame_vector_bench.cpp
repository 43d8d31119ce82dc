// DDOT and DAXPY at unit stride against the plain loops they replace,
// compiled here with the same flags.  The ratio kernel/plain is the figure
// of merit (1 or below: the kernel is no slower).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "frame/vector.h"

namespace {

__attribute__((noinline)) double plain_dot(int n, const double* x, const double* y) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

__attribute__((noinline)) void plain_axpy(int n, double a, const double* x, double* y) {
  for (int i = 0; i < n; ++i) y[i] = a * x[i] + y[i];
}

struct Data {
  explicit Data(int n) : x(n), y(n) {
    for (int i = 0; i < n; ++i) {
      x[i] = 1.0 + 1e-3 * (i % 97);
      y[i] = 0.5 - 1e-4 * (i % 89);
    }
  }
  std::vector<double> x, y;
};

// One pair of vectors per length, shared by the kernel and the plain loop,
// so that both see the same addresses (alignment and cache aliasing).
Data& data(int n) {
  static std::map<int, std::unique_ptr<Data>> all;
  std::unique_ptr<Data>& d = all[n];
  if (!d) d = std::make_unique<Data>(n);
  return *d;
}

void BM_ddot(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  Data& d = data(n);
  for (auto _ : st) {
    double s = zolm::ddot(n, d.x.data(), 1, d.y.data(), 1);
    benchmark::DoNotOptimize(s);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void BM_plain_dot(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  Data& d = data(n);
  for (auto _ : st) {
    double s = plain_dot(n, d.x.data(), d.y.data());
    benchmark::DoNotOptimize(s);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// The multiplier alternates in sign so that y stays bounded over the run.
void BM_daxpy(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  Data& d = data(n);
  double a = 1e-3;
  for (auto _ : st) {
    zolm::daxpy(n, a, d.x.data(), 1, d.y.data(), 1);
    a = -a;
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void BM_plain_axpy(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  Data& d = data(n);
  double a = 1e-3;
  for (auto _ : st) {
    plain_axpy(n, a, d.x.data(), d.y.data());
    a = -a;
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * n);
}

}  // namespace

BENCHMARK(BM_ddot)->Arg(1000)->Arg(100000);
BENCHMARK(BM_plain_dot)->Arg(1000)->Arg(100000);
BENCHMARK(BM_daxpy)->Arg(1000)->Arg(100000);
BENCHMARK(BM_plain_axpy)->Arg(1000)->Arg(100000);
