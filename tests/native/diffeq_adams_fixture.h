// Fixture and problems of the Adams/BDF solver tests: a fresh error state with
// every print and stop action off (the pending message stays readable), a
// fresh solver state, and right-hand sides with closed forms or reference
// values: Robertson's kinetics, a heat system with exact decaying modes (and
// the same system with a mass matrix A), an oscillator.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "diffeq/adams/divpag.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame/msglog.h"
#include "zolm32.h"

namespace pag_test {

inline int g_fcn = 0, g_jac = 0;

// Robertson's kinetics.
inline void ZOLM_CALL robertson(const int32_t*, const double*, const double* y, double* f) {
  ++g_fcn;
  f[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  f[2] = 3.0e7 * y[1] * y[1];
  f[1] = -f[0] - f[2];
}
// Its Jacobian, full storage.
inline void ZOLM_CALL robertson_jac(const int32_t*, const double*, const double* y, double* pd) {
  ++g_jac;
  pd[0] = -0.04;
  pd[1] = 0.04;
  pd[2] = 0.0;
  pd[3] = 1.0e4 * y[2];
  pd[4] = -1.0e4 * y[2] - 6.0e7 * y[1];
  pd[5] = 6.0e7 * y[1];
  pd[6] = 1.0e4 * y[1];
  pd[7] = -1.0e4 * y[1];
  pd[8] = 0.0;
}

// y(40) and y(4e10) of Robertson's kinetics from y(0) = (1, 0, 0), from a
// 34-digit integration (tools/diffeq_pag_robertson.cpp confirms them).
inline constexpr double kRob40[3] = {0.71582706871940509, 9.1855347645577641e-6,
                                     0.28416374574583035};
inline constexpr double kRob4e10[3] = {5.2083451767992392e-8, 2.0833381779254890e-13,
                                       0.99999994791633990};
// Largest |y - ref| / max(|ref|, 1e-12) over the components.
inline double rel_error(const double* y, const double* ref, int n) {
  double e = 0.0;
  for (int i = 0; i < n; ++i) e = std::fmax(e, std::fabs(y[i] - ref[i]) / std::fmax(std::fabs(ref[i]), 1e-12));
  return e;
}

// The heat system y' = K y, K = c * tridiag(1, -2, 1) of order kHeatN (zero
// ends); its modes v_k(i) = sin(i k pi / (N + 1)) decay with
// lambda_k = -4 c sin^2(k pi / (2 (N + 1))).
inline constexpr int kHeatN = 12;
inline constexpr double kHeatC = 50.0;
inline void ZOLM_CALL heat(const int32_t* n, const double*, const double* y, double* f) {
  ++g_fcn;
  for (int i = 0; i < *n; ++i) {
    const double l = i > 0 ? y[i - 1] : 0.0, r = i + 1 < *n ? y[i + 1] : 0.0;
    f[i] = kHeatC * (l - 2.0 * y[i] + r);
  }
}
inline double heat_lambda(int k) {
  const double s = std::sin(k * M_PI / (2.0 * (kHeatN + 1)));
  return -4.0 * kHeatC * s * s;
}
inline double heat_mode(int k, int i) { return std::sin(i * k * M_PI / (kHeatN + 1)); }
// The start: modes 1 and 3 with weights 1 and 0.5.
inline void heat_start(double* y) {
  for (int i = 1; i <= kHeatN; ++i) y[i - 1] = heat_mode(1, i) + 0.5 * heat_mode(3, i);
}
// Exact solution with mode k decaying by exp(rate(k) t).
template <class Rate>
void heat_exact(Rate rate, double t, double* y) {
  for (int i = 1; i <= kHeatN; ++i)
    y[i - 1] = std::exp(rate(1) * t) * heat_mode(1, i) + 0.5 * std::exp(rate(3) * t) * heat_mode(3, i);
}

// The symmetric tridiagonal matrix tridiag(off, diag, off) of order N in the
// layout of matrix type mtype (leading dimension as the type's default).
inline void put_tridiagonal(int mtype, int N, double diag, double off, double* pd) {
  for (int j = 1; j <= N; ++j) {
    for (int i = std::max(1, j - 1); i <= std::min(N, j + 1); ++i) {
      const double v = i == j ? diag : off;
      switch (mtype) {
        case 0:
        case 2: pd[(i - 1) + (j - 1) * N] = v; break;
        case 1: pd[(i - j + 1) + (j - 1) * 3] = v; break;     // NLC = NUC = 1
        default:
          if (i <= j) pd[(i - j + 1) + (j - 1) * 2] = v;     // NUC = 1, upper band
          break;
      }
    }
  }
}

// The Jacobian of the heat system in the layout of each matrix type.
inline int g_mtype = 0;
inline void ZOLM_CALL heat_jac(const int32_t* n, const double*, const double*, double* pd) {
  ++g_jac;
  put_tridiagonal(g_mtype, *n, -2.0 * kHeatC, kHeatC, pd);
}

// y1' = y2, y2' = -y1.
inline void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* f) {
  ++g_fcn;
  f[0] = y[1];
  f[1] = -y[0];
}

class PagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zolm::frame::log_close_keep();
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    zolm::erset(0, 0, 0);  // print and stop actions off
    fresh_solver();
    g_fcn = g_jac = 0;
    g_mtype = 0;
  }
  void TearDown() override { end(); }
  static void fresh_solver() {
    int32_t ido = 3, n = 1;
    double x = 0, xend = 0, tol = 1, param[50] = {}, y[1] = {};
    zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &n, robertson, nullptr, nullptr, &x, &xend,
                      &tol, param, y);
    zolm::pag::divpag_state().mem = zolm::pag::PagMemory{};
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    zolm::erset(0, 0, 0);
  }
  void end() {
    int32_t ido = 3;
    call(ido);
  }

  // One call of the solver; the outcome is read with type()/code()/text().
  void call(int32_t& ido) {
    zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &neq, fcn, fcnj,
                      a.empty() ? nullptr : a.data(), &x, &xend, &tol, param, y.data());
  }
  static int type() { return zolm::n1rty(1); }
  static int code() { return zolm::n1rcd(1); }
  // The last posted message, as it would be printed (after ".  ").
  static std::string text() {
    const std::string& m = zolm::frame::state().msgsav;
    return m.size() >= 3 ? m.substr(3) : m;
  }
  void refused(int t, int c, const std::string& msg) {
    EXPECT_EQ(type(), t);
    EXPECT_EQ(code(), c);
    EXPECT_EQ(text(), msg);
  }

  int32_t neq = 3;
  ZOLM_FCN fcn = robertson;
  ZOLM_FCNJ fcnj = nullptr;
  std::vector<double> a;
  double x = 0.0, xend = 1.0, tol = 1e-6;
  double param[50] = {};
  std::vector<double> y = std::vector<double>(3, 0.0);
};

}  // namespace pag_test
