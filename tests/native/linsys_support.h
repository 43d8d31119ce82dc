// Shared pieces of the linear-system tests: a fresh error state with every
// print and stop action off (messages stay pending and are read back from
// the state), the outcome of the last call, and seeded test matrices.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/errstate.h"

struct Outcome {
  int type;
  int code;
  std::string text;  // the expanded message without its lead ".  "
  bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "(" << o.type << ", " << o.code << ", \"" << o.text << "\")";
}

class LinsysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    zolm::erset(0, 0, 0);
    clear();
  }

 public:
  // Forgets the pending message before the next call.
  static void clear() { zolm::frame::state().msgsav.clear(); }
  // What the routine called last left at its level (called from the host
  // level): its type, code and pending message.
  static Outcome last() {
    const std::string& m = zolm::frame::state().msgsav;
    return {zolm::n1rty(1), zolm::n1rcd(1), m.size() >= 3 ? m.substr(3) : m};
  }
  static int level() { return zolm::frame::state().level; }
};

using Matrix = std::vector<double>;  // column-major, with its own leading dimension

// Uniform entries in [-1, 1] from a fixed seed.
inline std::vector<double> random_vector(size_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  for (auto& x : v) x = u(gen);
  return v;
}

// Dense n by n band matrix with random entries in the band (leading
// dimension n), a diagonal lifted by `lift` to keep it well conditioned.
inline Matrix random_band_dense(int n, int nl, int nu, unsigned seed, double lift = 0.0) {
  Matrix a(static_cast<size_t>(n) * n, 0.0);
  const auto r = random_vector(a.size(), seed);
  for (int j = 0; j < n; ++j)
    for (int i = std::max(0, j - nu); i <= std::min(n - 1, j + nl); ++i)
      a[i + j * n] = r[i + j * n] + (i == j ? lift : 0.0);
  return a;
}

// Band storage (leading dimension ld) of a dense matrix: a(i, j) at
// row nu + 1 + i - j of column j; other positions hold `fill`.
inline Matrix to_band(const Matrix& a, int n, int nl, int nu, int ld, int row0 = 0,
                      double fill = 0.0) {
  Matrix b(static_cast<size_t>(ld) * n, fill);
  for (int j = 0; j < n; ++j)
    for (int i = std::max(0, j - nu); i <= std::min(n - 1, j + nl); ++i)
      b[row0 + nu + i - j + j * ld] = a[i + j * n];
  return b;
}

// y = A x or A' x, dense n by n, in long double.
inline std::vector<double> matvec(const Matrix& a, int n, const std::vector<double>& x,
                                  bool trans = false) {
  std::vector<double> y(n);
  for (int i = 0; i < n; ++i) {
    long double s = 0;
    for (int j = 0; j < n; ++j) s += (long double)(trans ? a[j + i * n] : a[i + j * n]) * x[j];
    y[i] = static_cast<double>(s);
  }
  return y;
}

inline double max_abs(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

inline double norm_inf(const Matrix& a, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < n; ++j) s += std::fabs(a[i + j * n]);
    m = std::max(m, s);
  }
  return m;
}

// Backward error of a solve: |b - op(A) x| / (|A| |x| + |b|), in units of
// the relative machine spacing.
inline double residual_ulps(const Matrix& a, int n, const std::vector<double>& x,
                            const std::vector<double>& b, bool trans = false) {
  const auto ax = matvec(a, n, x, trans);
  double r = 0;
  for (int i = 0; i < n; ++i) r = std::max(r, std::fabs(ax[i] - b[i]));
  return r / ((norm_inf(a, n) * max_abs(x) + max_abs(b)) * 2.220446049250313e-16);
}
