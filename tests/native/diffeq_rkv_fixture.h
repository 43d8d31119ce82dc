// Fixture and right-hand sides of the Runge-Kutta-Verner solver tests: a
// fresh error state (diffeq_fixture.h), a fresh solver state, and host
// functions that count their calls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "diffeq/rkv/divprk.h"
#include "diffeq/rkv/prk_state.h"
#include "diffeq_fixture.h"
#include "frame/errstate.h"
#include "zolm32.h"

namespace prk_test {

// What the right-hand sides saw.
struct Calls {
  int count = 0;
  std::vector<double> xs;          // abscissa of each call
  std::vector<const double*> xp;   // its address
  std::vector<int> switch_on;      // user-call mark of the level above the caller
  const double* host_x = nullptr;  // the host's X, to tell copies from it
};
inline Calls g_calls;

inline void note(const double* x) {
  auto& s = zolm::frame::state();
  ++g_calls.count;
  g_calls.xs.push_back(*x);
  g_calls.xp.push_back(x);
  g_calls.switch_on.push_back(s.usrflg[s.level + 1] & 1);
}

inline void ZOLM_CALL grow(const int32_t* n, const double* x, const double* y, double* f) {
  note(x);
  for (int i = 0; i < *n; ++i) f[i] = y[i];
}
inline void ZOLM_CALL decay(const int32_t* n, const double* x, const double* y, double* f) {
  note(x);
  for (int i = 0; i < *n; ++i) f[i] = -y[i];
}
inline void ZOLM_CALL zero_rhs(const int32_t* n, const double* x, const double*, double* f) {
  note(x);
  for (int i = 0; i < *n; ++i) f[i] = 0.0;
}
// y1' = y2, y2' = -y1
inline void ZOLM_CALL oscillator(const int32_t*, const double* x, const double* y, double* f) {
  note(x);
  f[0] = y[1];
  f[1] = -y[0];
}
// Kepler problem: q'' = -q/|q|^3 with y = (q1, q2, p1, p2).
inline void ZOLM_CALL kepler(const int32_t*, const double* x, const double* y, double* f) {
  note(x);
  const double r2 = y[0] * y[0] + y[1] * y[1];
  const double r3 = r2 * std::sqrt(r2);
  f[0] = y[2];
  f[1] = y[3];
  f[2] = -y[0] / r3;
  f[3] = -y[1] / r3;
}

// Orbit of eccentricity e = 0.5 and period 2*pi, started at periapsis.
inline constexpr double kEcc = 0.5;
inline void kepler_start(double* y) {
  y[0] = 1.0 - kEcc;
  y[1] = 0.0;
  y[2] = 0.0;
  y[3] = std::sqrt((1.0 + kEcc) / (1.0 - kEcc));
}
// Closed form at time t: eccentric anomaly E from Kepler's equation
// E - e sin E = t (Newton), then q = (cos E - e, sqrt(1-e^2) sin E),
// p = (-sin E, sqrt(1-e^2) cos E) / (1 - e cos E).
inline void kepler_exact(double t, double* y) {
  double e_an = t;
  for (int i = 0; i < 50; ++i) e_an -= (e_an - kEcc * std::sin(e_an) - t) / (1.0 - kEcc * std::cos(e_an));
  const double s = std::sqrt(1.0 - kEcc * kEcc);
  const double d = 1.0 - kEcc * std::cos(e_an);
  y[0] = std::cos(e_an) - kEcc;
  y[1] = s * std::sin(e_an);
  y[2] = -std::sin(e_an) / d;
  y[3] = s * std::cos(e_an) / d;
}

class PrkTest : public diffeq_test::SolverTest {
 protected:
  void SetUp() override {
    fresh_errors();
    zolm::rkv::prk_state() = zolm::rkv::PrkState{};
    g_calls = Calls{};
    for (double& p : param) p = 0.0;
  }
  void TearDown() override {
    int32_t ido = 3;
    zolm::rkv::divprk(zolm::rkv::prk_state(), &ido, &neq, grow, &x, &xend, &tol, param, y);
  }

  // One call of the solver; the outcome is read with type()/code()/text().
  void call(int32_t& ido, ZOLM_FCN f) {
    g_calls.host_x = &x;
    zolm::rkv::divprk(zolm::rkv::prk_state(), &ido, &neq, f, &x, &xend, &tol, param, y);
  }
  // Starts and runs to XEND with no consultation; IDO after the call.
  int32_t start(ZOLM_FCN f) {
    int32_t ido = 1;
    call(ido, f);
    return ido;
  }

  int32_t neq = 1;
  double x = 0.0, xend = 1.0, tol = 1e-6;
  double param[50] = {};
  double y[8] = {};
};

}  // namespace prk_test
