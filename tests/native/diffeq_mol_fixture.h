// Fixture and problems of the method-of-lines tests: a fresh error state with
// every print and stop action off (the last message stays readable), a fresh
// solver state, option 11 at its built-in values, and the problems with
// their closed-form solutions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "diffeq/mol/mol_api.h"
#include "diffeq/mol/mol_state.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame/msglog.h"
#include "frame/options.h"
#include "zolm32.h"

namespace mol_test {

inline constexpr double kPi = std::numbers::pi;

struct Counts {
  int pde = 0, bnd = 0;
};
inline Counts g_counts;

// ---- Problems: u_t = u_xx ----
inline void ZOLM_CALL heat(const int32_t* np, const double*, const double*, const double*,
                           const double*, const double* uxx, double* ut) {
  ++g_counts.pde;
  for (int k = 0; k < *np; ++k) ut[k] = uxx[k];
}
// u = 0 at both ends.
inline void ZOLM_CALL dirichlet0(const int32_t* np, const double*, const double*, double* alpha,
                                 double* beta, double* gamma) {
  ++g_counts.bnd;
  for (int k = 0; k < *np; ++k) {
    alpha[k] = 1.0;
    beta[k] = 0.0;
    gamma[k] = 0.0;
  }
}
// u_x = 0 at both ends.
inline void ZOLM_CALL neumann0(const int32_t* np, const double*, const double*, double* alpha,
                               double* beta, double* gamma) {
  ++g_counts.bnd;
  for (int k = 0; k < *np; ++k) {
    alpha[k] = 0.0;
    beta[k] = 1.0;
    gamma[k] = 0.0;
  }
}
// u = x^2 + 2t at both ends of [0, 1]: dg/dt = 2.
inline void ZOLM_CALL quadratic_ends(const int32_t*, const double*, const double*, double* alpha,
                                     double* beta, double* gamma) {
  ++g_counts.bnd;
  alpha[0] = 1.0;
  beta[0] = 0.0;
  gamma[0] = 2.0;
}

// ---- A coupled pair with mixed ends on [0, 1]:
//   u1_t = u1_xx + u2,  u2_t = u2_xx,
//   u2 = e sin(pi x), u1 = t e sin(pi x), e = exp(-pi^2 t).
// Ends: u1: 2 u1 - u1_x = -pi t e at 0, u1_x = -pi t e at 1;
//       u2: u2 = 0 at 0, u2 + u2_x = -pi e at 1.
inline void coupled_exact(double x, double t, double* u, double* ux) {
  const double e = std::exp(-kPi * kPi * t);
  u[0] = t * e * std::sin(kPi * x);
  u[1] = e * std::sin(kPi * x);
  ux[0] = kPi * t * e * std::cos(kPi * x);
  ux[1] = kPi * e * std::cos(kPi * x);
}
inline void ZOLM_CALL coupled_pde(const int32_t*, const double*, const double*, const double* u,
                                  const double*, const double* uxx, double* ut) {
  ++g_counts.pde;
  ut[0] = uxx[0] + u[1];
  ut[1] = uxx[1];
}
inline void ZOLM_CALL coupled_bnd(const int32_t*, const double* x, const double* t, double* alpha,
                                  double* beta, double* gamma) {
  ++g_counts.bnd;
  const double e = std::exp(-kPi * kPi * *t);
  const double d_te = (1.0 - kPi * kPi * *t) * e;  // d(t e)/dt
  const double d_e = -kPi * kPi * e;               // de/dt
  if (*x == 0.0) {
    alpha[0] = 2.0, beta[0] = -1.0, gamma[0] = -kPi * d_te;
    alpha[1] = 1.0, beta[1] = 0.0, gamma[1] = 0.0;
  } else {
    alpha[0] = 0.0, beta[0] = 1.0, gamma[0] = -kPi * d_te;
    alpha[1] = 1.0, beta[1] = 1.0, gamma[1] = -kPi * d_e;
  }
}

// The built-in values of option 11 of chapter 5 of "KALO".
inline std::vector<double> default_option() {
  std::vector<double> v(50);
  const int opt = -11;
  zolm::dumag("KALO", 5, 1, 1, &opt, v.data());
  return v;
}
inline std::vector<double> get_option() {
  std::vector<double> v(50);
  zolm::mol::get_option(v.data());
  return v;
}
inline void put_option(std::vector<double> v) { zolm::mol::put_option(v.data()); }

// Mesh of nx points on [a, b], uniform.
inline std::vector<double> uniform(int nx, double a = 0.0, double b = 1.0) {
  std::vector<double> x(nx);
  for (int j = 0; j < nx; ++j) x[j] = a + (b - a) * j / (nx - 1);
  x.back() = b;
  return x;
}

class MolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zolm::frame::log_close_keep();
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    zolm::erset(0, 0, 0);  // print and stop actions off
    zolm::mol::mol_state() = zolm::mol::MolState{};
    put_option(default_option());
    g_counts = Counts{};
  }
  static int type() { return zolm::n1rty(1); }
  static int code() { return zolm::n1rcd(1); }
  // The last posted message, as it would be printed (after ".  ").
  static std::string text() {
    const std::string& m = zolm::frame::state().msgsav;
    return m.size() >= 3 ? m.substr(3) : m;
  }
};

// One run's arguments, called through either entry point.
struct MolRun {
  ZOLM_FCNPDE pde = heat;
  ZOLM_FCNBND bnd = dirichlet0;
  int32_t npdes = 1;
  double t = 0.0, tend = 0.1, tol = 1e-6, hinit = 0.0;
  std::vector<double> xbreak;
  int32_t ldy = 1;
  std::vector<double> y;  // ldy by 2*nx
  bool own_work = false;  // F_DM2LCH with the arrays below
  std::vector<double> wk;
  std::vector<int32_t> iwk;

  int32_t nx() const { return static_cast<int32_t>(xbreak.size()); }
  double& u(int k, int j) { return y[(j - 1) * ldy + (k - 1)]; }
  // Y sized for the mesh, work arrays as the partition needs.
  void size() {
    y.assign(static_cast<size_t>(ldy) * 2 * std::max(nx(), 1), 0.0);
    const zolm::mol::Shape s{std::max(npdes, 1), std::max(nx(), 1)};
    wk.assign(zolm::mol::partition(s).end, 0.0);
    iwk.assign(s.n(), 0);
  }
  void call(int32_t& ido) {
    const int32_t n = nx();
    if (own_work) {
      F_DM2LCH(&ido, pde, bnd, &npdes, &t, &tend, &n, xbreak.data(), &tol, &hinit, y.data(), &ldy,
               wk.data(), iwk.data());
    } else {
      F_DMOLCH(&ido, pde, bnd, &npdes, &t, &tend, &n, xbreak.data(), &tol, &hinit, y.data(), &ldy);
    }
  }
  // IDO after a start that runs to TEND.
  int32_t start() {
    int32_t ido = 1;
    call(ido);
    return ido;
  }
  void to(double t_end) {
    tend = t_end;
    int32_t ido = 2;
    call(ido);
  }
  void end() {
    int32_t ido = 3;
    call(ido);
  }
};

// A heat-equation run on nx uniform points with u(x, 0) = sin(pi x).
inline MolRun heat_run(int nx, bool own_work) {
  MolRun r;
  r.xbreak = uniform(nx);
  r.own_work = own_work;
  r.size();
  for (int j = 1; j <= nx; ++j) r.u(1, j) = std::sin(kPi * r.xbreak[j - 1]);
  return r;
}
// Largest error at the mesh points against exp(-pi^2 t) sin(pi x).
inline double heat_error(MolRun& r) {
  double e = 0.0;
  for (int j = 1; j <= r.nx(); ++j)
    e = std::max(e, std::fabs(r.u(1, j) - std::exp(-kPi * kPi * r.t) * std::sin(kPi * r.xbreak[j - 1])));
  return e;
}

}  // namespace mol_test
