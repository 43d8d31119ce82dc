// Fixture and right-hand sides of the Runge-Kutta pair suite tests: a fresh
// error state (diffeq_fixture.h), a fresh suite state, and host functions
// that count their calls (the closed-form problems are shared with the
// Runge-Kutta-Verner tests).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_state.h"
#include "diffeq_rkv_fixture.h"
#include "frame/workspace.h"

namespace mrk_test {

using prk_test::g_calls;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The suite's tolerance: sqrt(DMACH(4)) = 2^-26.
constexpr double kTol = 1.4901161193847656e-08;

// Robertson's kinetics: stiff, with y1 + y2 + y3 = 1 conserved.
inline void ZOLM_CALL robertson(const int32_t*, const double* x, const double* y, double* f) {
  prk_test::note(x);
  f[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  f[2] = 3.0e7 * y[1] * y[1];
  f[1] = -f[0] - f[2];
}
// y' = y^2, y(0) = 1: y = 1/(1 - t) blows up at t = 1.
inline void ZOLM_CALL blow_up(const int32_t*, const double* x, const double* y, double* f) {
  prk_test::note(x);
  f[0] = y[0] * y[0];
}
// y' = -y that turns to NaN past t = 0.3.
inline void ZOLM_CALL nan_after(const int32_t*, const double* x, const double* y, double* f) {
  prk_test::note(x);
  f[0] = *x > 0.3 ? kNaN : -y[0];
}

class MrkTest : public diffeq_test::SolverTest {
 protected:
  void SetUp() override {
    fresh_errors();
    zolm::mrk::mrk_state() = zolm::mrk::MrkState{};
    zolm::frame::fail_work_request(0);
    g_calls = prk_test::Calls{};
  }
  void TearDown() override {
    int32_t ido = 3;
    zolm::mrk::divmrk(zolm::mrk::mrk_state(), &ido, &n, prk_test::decay, &t, &tend, y, yp);
  }

  void call(int32_t& ido, ZOLM_FCN f) {
    zolm::mrk::divmrk(zolm::mrk::mrk_state(), &ido, &n, f, &t, &tend, y, yp);
  }
  // Starts a run at (t, y) towards tend; IDO after the call.
  int32_t start(ZOLM_FCN f) {
    int32_t ido = 1;
    call(ido, f);
    return ido;
  }
  // Expects the last call to have ended with (type, code).
  static void ended(int ty, int c) {
    EXPECT_EQ(type(), ty);
    EXPECT_EQ(code(), c);
  }

  int32_t n = 1;
  double t = 0.0, tend = 1.0;
  double y[8] = {}, yp[8] = {};
};

}  // namespace mrk_test
