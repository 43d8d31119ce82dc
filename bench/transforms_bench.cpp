// Forward real, sine and quarter-wave sine transforms against FFTW's R2HC,
// RODFT00 and RODFT01 plans (FFTW_MEASURE) at the same lengths, in one run.
// FFTW's RODFT00 of length N computes the same sums as the sine transform,
// RODFT01 those of the forward quarter-wave sine transform (up to the order
// of the input and a factor 2 on the last term); the timings compare the
// work, not the scaling.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "transforms/fft/fft.h"

#ifdef ZOLM_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

std::vector<double> data(int n) {
  std::mt19937_64 gen(42 + n);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> x(n + 1);
  for (double& v : x) v = dist(gen);
  return x;
}

void BM_zolm_real(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::vector<double> w(2 * n + 15), x = data(n), y(n);
  zolm::fft::dfftri(n, w.data());
  for (auto _ : st) {
    zolm::fft::df2trf(n, x.data(), y.data(), w.data());
    benchmark::DoNotOptimize(y.data());
  }
}

void BM_zolm_sine(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::vector<double> w(n / 2 + 2 * (n + 1) + 15), x = data(n), y(n + 1);
  zolm::fft::dfsini(n, w.data());
  for (auto _ : st) {
    zolm::fft::df2int(n, x.data(), y.data(), w.data());
    benchmark::DoNotOptimize(y.data());
  }
}

void BM_zolm_qsine(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::vector<double> w(3 * n + 15), x = data(n), y(n);
  zolm::fft::dqsini(n, w.data());
  for (auto _ : st) {
    zolm::fft::dq2inf(n, x.data(), y.data(), w.data());
    benchmark::DoNotOptimize(y.data());
  }
}

#ifdef ZOLM_HAVE_FFTW
template <fftw_r2r_kind Kind>
void BM_fftw(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  double* in = fftw_alloc_real(n);
  double* out = fftw_alloc_real(n);
  fftw_plan plan = fftw_plan_r2r_1d(n, in, out, Kind, FFTW_MEASURE);
  const std::vector<double> x = data(n);
  for (int i = 0; i < n; ++i) in[i] = x[i];
  for (auto _ : st) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
#endif

#define ZOLM_LENGTHS Arg(64)->Arg(100)->Arg(256)->Arg(1000)->Arg(4096)

BENCHMARK(BM_zolm_real)->ZOLM_LENGTHS;
BENCHMARK(BM_zolm_sine)->ZOLM_LENGTHS;
BENCHMARK(BM_zolm_qsine)->ZOLM_LENGTHS;
#ifdef ZOLM_HAVE_FFTW
BENCHMARK(BM_fftw<FFTW_R2HC>)->Name("BM_fftw_r2hc")->ZOLM_LENGTHS;
BENCHMARK(BM_fftw<FFTW_RODFT00>)->Name("BM_fftw_rodft00")->ZOLM_LENGTHS;
BENCHMARK(BM_fftw<FFTW_RODFT01>)->Name("BM_fftw_rodft01")->ZOLM_LENGTHS;
#endif

}  // namespace
