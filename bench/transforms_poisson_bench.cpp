// The two-dimensional solver, all sides Dirichlet, second order, on n by n
// nodes, against a solve of the same nine-point system with FFTW's sine
// transform (RODFT00, one batched plan over the rows, FFTW_MEASURE) in x and
// tridiagonal solves in y, in one run.  Both sides evaluate the same host
// functions on the mesh, move the boundary values into the right-hand side
// and write the solution with its boundary into U; the counters give the
// time per node.  Sizes: 129, 257, 513, 1025 nodes a side (x transforms of
// 2^k points) and 128, 258 (x transform lengths 127 and 257, primes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "zolm32.h"

#ifdef ZOLM_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

// A smooth f and the boundary values of a harmonic polynomial.
double ZOLM_CALL smooth_f(const double* x, const double* y) { return (*x * *y + 1.0) * (1.0 - *x * *x); }
double ZOLM_CALL boundary(const int32_t*, const double* x, const double* y) { return *x * *x - *y * *y; }

void set_counters(benchmark::State& st, int n) {
  st.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(n) * n * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_zolm_dfps2h(benchmark::State& st) {
  const int32_t n = static_cast<int32_t>(st.range(0)), ibcty[4] = {1, 1, 1, 1}, order = 2;
  const double hcoef = 0.0, a = 0.0, b = 1.0;
  std::vector<double> u(static_cast<size_t>(n) * n);
  for (auto _ : st) {
    F_DFPS2H(smooth_f, boundary, &hcoef, &n, &n, &a, &b, &a, &b, ibcty, &order, u.data(), &n);
    benchmark::DoNotOptimize(u.data());
  }
  set_counters(st, n);
}

#ifdef ZOLM_HAVE_FFTW
// The same nine-point system: -20 u + 4 (side neighbours) + (diagonal ones)
// = 6 h^2 f, the Dirichlet values moved into the right-hand side.
void BM_fftw_rodft00(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const int m = n - 2;  // unknowns per line
  const double h = 1.0 / (n - 1), s = 6.0 * h * h;
  std::vector<double> u(static_cast<size_t>(n) * n), eig(m), d(m), r(m);
  const auto at = [&](int i, int j) -> double& { return u[i + static_cast<size_t>(j) * n]; };
  // One plan over the m interior rows of unknowns, in place.
  const int len[1] = {m};
  const fftw_r2r_kind kind[1] = {FFTW_RODFT00};
  fftw_plan plan = fftw_plan_many_r2r(1, len, m, &at(1, 1), nullptr, 1, n, &at(1, 1), nullptr, 1, n, kind,
                                      FFTW_MEASURE);
  const double pi = 3.141592653589793;
  for (int k = 0; k < m; ++k) eig[k] = 2.0 * std::cos((k + 1) * pi / (m + 1));
  for (auto _ : st) {
    for (int j = 0; j < n; ++j) {
      const double y = j * h;
      for (int i = 0; i < n; ++i) {
        const double x = i * h;
        at(i, j) = smooth_f(&x, &y);
      }
    }
    for (int j = 1; j < n - 1; ++j)
      for (int i = 1; i < n - 1; ++i) at(i, j) *= s;
    // Boundary values, then into the right-hand side of their neighbours.
    for (int32_t side = 1; side <= 4; ++side)
      for (int k = 0; k < n; ++k) {
        const double t = k * h, one = 1.0, zero = 0.0;
        if (side == 1) at(n - 1, k) = boundary(&side, &one, &t);
        if (side == 2) at(k, 0) = boundary(&side, &t, &zero);
        if (side == 3) at(0, k) = boundary(&side, &zero, &t);
        if (side == 4) at(k, n - 1) = boundary(&side, &t, &one);
      }
    const auto move = [&](int i, int j) {
      double known = 0.0;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const int ii = i + di, jj = j + dj;
          if ((di || dj) && (ii == 0 || ii == n - 1 || jj == 0 || jj == n - 1))
            known += (di && dj ? 1.0 : 4.0) * at(ii, jj);
        }
      at(i, j) -= known;
    };
    for (int i = 1; i < n - 1; ++i) {
      move(i, 1);
      move(i, n - 2);
    }
    for (int j = 2; j < n - 2; ++j) {
      move(1, j);
      move(n - 2, j);
    }
    fftw_execute(plan);
    for (int k = 0; k < m; ++k) {  // (4 lam - 20) u_j + (lam + 4)(u_{j-1} + u_{j+1}) = r_j
      const double dk = 4.0 * eig[k] - 20.0, ek = eig[k] + 4.0;
      for (int j = 0; j < m; ++j) r[j] = at(k + 1, j + 1);
      d[0] = dk;
      for (int j = 1; j < m; ++j) {
        const double f = ek / d[j - 1];
        d[j] = dk - f * ek;
        r[j] -= f * r[j - 1];
      }
      r[m - 1] /= d[m - 1];
      for (int j = m - 2; j >= 0; --j) r[j] = (r[j] - ek * r[j + 1]) / d[j];
      for (int j = 0; j < m; ++j) at(k + 1, j + 1) = r[j];
    }
    fftw_execute(plan);
    const double scale = 1.0 / (2.0 * (m + 1));
    for (int j = 1; j < n - 1; ++j)
      for (int i = 1; i < n - 1; ++i) at(i, j) *= scale;
    benchmark::DoNotOptimize(u.data());
  }
  fftw_destroy_plan(plan);
  set_counters(st, n);
  // Both solve the same system: their largest difference.
  std::vector<double> z(u.size());
  const int32_t nn = n, ibcty[4] = {1, 1, 1, 1}, order = 2;
  const double hcoef = 0.0, a = 0.0, b = 1.0;
  F_DFPS2H(smooth_f, boundary, &hcoef, &nn, &nn, &a, &b, &a, &b, ibcty, &order, z.data(), &nn);
  double diff = 0.0;
  for (int j = 1; j < n - 1; ++j)
    for (int i = 1; i < n - 1; ++i) diff = std::fmax(diff, std::fabs(z[i + j * n] - at(i, j)));
  st.counters["max_diff_vs_dfps2h"] = diff;
}
#endif

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {129, 257, 513, 1025, 128, 258}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_zolm_dfps2h)->Apply(sizes);
#ifdef ZOLM_HAVE_FFTW
BENCHMARK(BM_fftw_rodft00)->Apply(sizes);
#endif
