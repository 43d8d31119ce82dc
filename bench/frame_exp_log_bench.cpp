// Per-call time of the library's own exp, log and modulus beside glibc's (the
// yardstick), on the same arguments in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "frame/elementary/exp.h"
#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"
#include "functions_bench_args.h"

namespace {

namespace el = zolm::elementary;
using functions_bench::run;
using functions_bench::uniform;

// The values rounded to float.
std::vector<float> floats(const std::vector<double>& v) {
  // The iterator-range constructor converts element by element, so each double is rounded to float
  // here, before any timing starts.
  return std::vector<float>(v.begin(), v.end());
}

// Positive doubles, log-uniform over [2^-1000, 2^1000].
std::vector<double> wide_positive() {
  // Drawing the exponent rather than the value spreads the arguments evenly over the binades. At
  // 2^-1000 and 2^1000 they are still normal doubles, so log meets no zero, subnormal or infinity.
  std::vector<double> v = uniform(-1000.0, 1000.0, 7);
  for (double& x : v) x = std::exp2(x);
  return v;
}

// 65536 values uniform on [1/2, 2]: too long a sequence for a branch
// predictor to learn, so a branch on the argument costs what it costs on
// unordered data.
std::vector<double> around_one() {
  // The fixed seed gives the same sequence in every run of the program.
  std::mt19937_64 g(8);
  std::uniform_real_distribution<double> d(0.5, 2.0);
  std::vector<double> v(65536);
  for (double& x : v) x = d(g);
  return v;
}

// The ends sit just inside the limits of double: exp(709) is about 8.2e307 and still finite, while
// exp(-745) rounds to the smallest subnormal, not to zero. Arguments below about -708.4 give
// subnormal results.
const std::vector<double> kExpWide = uniform(-745.0, 709.0, 1);
const std::vector<double> kExpNarrow = uniform(-10.0, 10.0, 2);
const std::vector<double> kLogWide = wide_positive();
const std::vector<double> kLogNarrow = uniform(0.25, 4.0, 3);
const std::vector<double> kLogAroundOne = around_one();
// exp(80) is about 5.5e34 and exp(-80) about 1.8e-35, so the results stay normal floats.
const std::vector<float> kExpFloat = floats(uniform(-80.0, 80.0, 4));
const std::vector<float> kLogFloat = floats(uniform(1e-30, 1e30, 5));
const std::vector<double> kModulus = uniform(-1e3, 1e3, 6);

void BM_exp_wide(benchmark::State& s) { run(s, kExpWide, [](double x) { return el::exp(x); }); }
void BM_glibc_exp_wide(benchmark::State& s) { run(s, kExpWide, [](double x) { return std::exp(x); }); }
void BM_exp_narrow(benchmark::State& s) { run(s, kExpNarrow, [](double x) { return el::exp(x); }); }
void BM_glibc_exp_narrow(benchmark::State& s) { run(s, kExpNarrow, [](double x) { return std::exp(x); }); }
void BM_log_wide(benchmark::State& s) { run(s, kLogWide, [](double x) { return el::log(x); }); }
void BM_glibc_log_wide(benchmark::State& s) { run(s, kLogWide, [](double x) { return std::log(x); }); }
void BM_log_narrow(benchmark::State& s) { run(s, kLogNarrow, [](double x) { return el::log(x); }); }
void BM_glibc_log_narrow(benchmark::State& s) { run(s, kLogNarrow, [](double x) { return std::log(x); }); }
void BM_log_around_one(benchmark::State& s) { run(s, kLogAroundOne, [](double x) { return el::log(x); }); }
void BM_glibc_log_around_one(benchmark::State& s) {
  run(s, kLogAroundOne, [](double x) { return std::log(x); });
}
// The float parameter matters: with a double one, std::exp in the counterpart below would resolve
// to the double overload.
void BM_expf(benchmark::State& s) { run(s, kExpFloat, [](float x) { return el::exp(x); }); }
void BM_glibc_expf(benchmark::State& s) { run(s, kExpFloat, [](float x) { return std::exp(x); }); }
void BM_logf(benchmark::State& s) { run(s, kLogFloat, [](float x) { return el::log(x); }); }
void BM_glibc_logf(benchmark::State& s) { run(s, kLogFloat, [](float x) { return std::log(x); }); }
// The second operand is computed from the first, so one array serves both: x = 4 gives hypot(4,
// 4). The glibc twin does the same arithmetic, so its cost falls on both sides.
void BM_hypot(benchmark::State& s) {
  run(s, kModulus, [](const double& x) { return el::hypot(x, 0.75 * x + 1.0); });
}
void BM_glibc_hypot(benchmark::State& s) {
  run(s, kModulus, [](const double& x) { return std::hypot(x, 0.75 * x + 1.0); });
}
// The operands come from the exp arguments, within 80 of zero. The f suffixes keep the second
// operand in single precision.
void BM_hypotf(benchmark::State& s) {
  run(s, kExpFloat, [](const float& x) { return el::hypot(x, 0.75f * x + 1.0f); });
}
void BM_glibc_cabsf(benchmark::State& s) {
  run(s, kExpFloat, [](const float& x) { return std::abs(std::complex<float>(x, 0.75f * x + 1.0f)); });
}

}  // namespace

// Benchmarks run in the order of registration, so each function is timed right before its glibc
// counterpart.
BENCHMARK(BM_exp_wide);
BENCHMARK(BM_glibc_exp_wide);
BENCHMARK(BM_exp_narrow);
BENCHMARK(BM_glibc_exp_narrow);
BENCHMARK(BM_log_wide);
BENCHMARK(BM_glibc_log_wide);
BENCHMARK(BM_log_narrow);
BENCHMARK(BM_glibc_log_narrow);
BENCHMARK(BM_log_around_one);
BENCHMARK(BM_glibc_log_around_one);
BENCHMARK(BM_expf);
BENCHMARK(BM_glibc_expf);
BENCHMARK(BM_logf);
BENCHMARK(BM_glibc_logf);
BENCHMARK(BM_hypot);
BENCHMARK(BM_glibc_hypot);
BENCHMARK(BM_hypotf);
BENCHMARK(BM_glibc_cabsf);
