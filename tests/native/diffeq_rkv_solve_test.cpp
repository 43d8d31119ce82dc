// Accuracy on problems with closed-form solutions, the statistics in PARAM,
// the step geometry and the consultation protocol (IDO = 4, 5, 6).
#include <algorithm>
#include <cmath>
#include <functional>

#include "diffeq/core/ivnorm.h"
#include "diffeq_rkv_fixture.h"

namespace prk_test {
namespace {

using Exact = std::function<void(double, double*)>;

struct Problem {
  const char* name;
  ZOLM_FCN f;
  int32_t neq;
  double x0;
  std::vector<double> outputs;  // XEND of the IDO = 1 call, then of each IDO = 2 call
  Exact exact;
  double factor;  // bound of the global error in units of TOL
};

std::vector<Problem> problems() {
  return {
      {"growth", grow, 1, 0.0, {1.0, 2.0}, [](double t, double* y) { y[0] = std::exp(t); }, 5.0},
      {"decay", decay, 1, 0.0, {1.0, 3.0, 5.0}, [](double t, double* y) { y[0] = std::exp(-t); }, 5.0},
      {"growth backwards", grow, 1, 0.0, {-1.0, -4.0},
       [](double t, double* y) { y[0] = std::exp(t); }, 5.0},
      {"oscillator", oscillator, 2, 0.0, {1.0, 2.5, 5.0, 7.5, 10.0},
       [](double t, double* y) {
         y[0] = std::cos(t);
         y[1] = -std::sin(t);
       },
       5.0},
      // The local error is controlled per step; along the orbit the phase
      // error of each step grows, so the global error is some hundred local
      // errors at tight tolerances.
      {"orbit e=0.5", kepler, 4, 0.0, {1.0, 2.0, 3.0, 4.0, 5.0, 2.0 * M_PI}, kepler_exact, 2000.0},
  };
}

class PrkAccuracy : public PrkTest {
 protected:
  // Largest error over the output points (absolute where the solution is at
  // most 1 in size, relative beyond, as the default norm measures it).
  double run(const Problem& p, double t) {
    prk_state() = zolm::rkv::PrkState{};
    neq = p.neq;
    tol = t;
    x = p.x0;
    for (double& v : param) v = 0.0;
    param[3] = 100000;  // MXSTEP
    double ex[4];
    p.exact(p.x0, y);
    double err = 0.0;
    int32_t ido = 1;
    for (double out : p.outputs) {
      xend = out;
      call(ido, p.f);
      EXPECT_EQ(type(), 0) << p.name << " " << text();
      EXPECT_EQ(ido, 2);
      EXPECT_EQ(x, out);  // lands exactly on XEND
      p.exact(x, ex);
      for (int i = 0; i < neq; ++i)
        err = std::max(err, std::fabs(y[i] - ex[i]) / std::max(1.0, std::fabs(ex[i])));
    }
    int32_t end = 3;
    call(end, p.f);
    return err;
  }
  static zolm::rkv::PrkState& prk_state() { return zolm::rkv::prk_state(); }
};

TEST_F(PrkAccuracy, GlobalErrorFollowsTol) {
  for (const Problem& p : problems()) {
    double prev = INFINITY;
    double first = 0.0;
    for (double t : {1e-4, 1e-6, 1e-8, 1e-10}) {
      const double err = run(p, t);
      EXPECT_LT(err, p.factor * t) << p.name << " tol " << t;
      EXPECT_LT(err, prev) << p.name << " tol " << t;
      if (t == 1e-4) first = err;
      prev = err;
    }
    EXPECT_LT(prev, first * 1e-3) << p.name;
  }
}

// With the step fixed (HINIT = HMAX = h, every step accepted) the error at
// the end falls by 2^6 when h is halved: the stage coefficients and weights
// make a sixth-order formula.  A linear problem checks only the conditions
// of the stability polynomial; the orbit checks the non-linear ones too
// (where it is still approaching the asymptotic ratio, hence its bound).
TEST_F(PrkTest, SixthOrderWithFixedSteps) {
  struct OrderCase {
    const char* name;
    ZOLM_FCN f;
    int32_t neq;
    void (*start)(double*);
    void (*exact_end)(double*);  // the solution at x = 2 pi
    int counts[3];
    double lowest_ratio;
  };
  const OrderCase cases[] = {
      {"oscillator", oscillator, 2, [](double* v) { v[0] = 1.0, v[1] = 0.0; },
       [](double* v) { v[0] = 1.0, v[1] = 0.0; }, {20, 40, 80}, 56.0},
      {"orbit e=0.5", kepler, 4, kepler_start, kepler_start, {200, 400, 800}, 48.0},
  };
  for (const OrderCase& c : cases) {
    double errs[3];
    for (int k = 0; k < 3; ++k) {
      zolm::rkv::prk_state() = zolm::rkv::PrkState{};
      neq = c.neq;
      x = 0.0;
      xend = 2.0 * M_PI;
      tol = 1e6;
      for (double& v : param) v = 0.0;
      const double h = xend / c.counts[k];
      param[0] = h * (1 + 1e-9);
      param[2] = h * (1 + 1e-9);
      param[3] = 100000;
      c.start(y);
      int32_t ido = 1;
      call(ido, c.f);
      ASSERT_EQ(ido, 2) << c.name;
      EXPECT_EQ(param[33], c.counts[k]) << c.name;
      double want[4];
      c.exact_end(want);
      errs[k] = 0.0;
      for (int i = 0; i < c.neq; ++i) errs[k] = std::max(errs[k], std::fabs(y[i] - want[i]));
      int32_t end = 3;
      call(end, c.f);
    }
    for (int k = 0; k < 2; ++k) {
      const double ratio = errs[k] / errs[k + 1];
      EXPECT_GT(ratio, c.lowest_ratio) << c.name << " " << k;
      EXPECT_LT(ratio, 72.0) << c.name << " " << k;
    }
  }
}

}  // namespace
}  // namespace prk_test
