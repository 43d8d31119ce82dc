// Fixture of the box solver's tests: manufactured solutions u = product of
// one function per axis (each with phi'' = mu phi, so the Laplacian of u is
// (mu_x + mu_y + mu_z) u), or a polynomial with its Laplacian written out;
// host functions that read the current problem, count their calls and can
// be told to return NaN; and the error of a solve against u.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "frame_fixture.h"
#include "zolm32.h"

namespace box_test {

constexpr int D = 1, N = 2, P = 3;  // boundary types

// The exact solution and its data.
struct Exact {
  std::function<double(double, double, double)> u;
  std::function<double(double, double, double)> lap;                 // its Laplacian
  std::function<double(int axis, double, double, double)> grad;  // its derivative along axis
};

// One factor of a product solution on [a, a + L]: phi, phi', and mu with
// phi'' = mu phi.
struct Factor {
  double mu;
  std::function<double(double)> f, df;
};
// Periodic with period L; otherwise an oscillation or a growth that no mesh
// of the tests resolves exactly.
inline Factor periodic_factor(double a, double len) {
  const double k = 2.0 * M_PI / len;
  return {-k * k, [=](double t) { return std::sin(k * (t - a)) + 0.5 * std::cos(k * (t - a)); },
          [=](double t) { return k * std::cos(k * (t - a)) - 0.5 * k * std::sin(k * (t - a)); }};
}
inline Factor wave_factor(double k, double ph) {
  return {-k * k, [=](double t) { return std::cos(k * t + ph); },
          [=](double t) { return -k * std::sin(k * t + ph); }};
}
inline Factor growth_factor(double c) {
  return {c * c, [=](double t) { return std::exp(c * t); },
          [=](double t) { return c * std::exp(c * t); }};
}

inline Exact product(const Factor& fx, const Factor& fy, const Factor& fz) {
  Exact e;
  e.u = [=](double x, double y, double z) { return fx.f(x) * fy.f(y) * fz.f(z); };
  e.lap = [=](double x, double y, double z) { return (fx.mu + fy.mu + fz.mu) * fx.f(x) * fy.f(y) * fz.f(z); };
  e.grad = [=](int d, double x, double y, double z) {
    if (d == 0) return fx.df(x) * fy.f(y) * fz.f(z);
    if (d == 1) return fx.f(x) * fy.df(y) * fz.f(z);
    return fx.f(x) * fy.f(y) * fz.df(z);
  };
  return e;
}

struct Problem {
  Exact exact;
  double hcoef = 0.0;
  std::array<int32_t, 6> ibcty{D, D, D, D, D, D};
  double lo[3] = {0.0, 0.0, 0.0};
  double h = 0.125;
  int32_t n[3] = {9, 9, 9};
  int32_t iorder = 2;
};

// The problem the host functions serve, and their calls.
struct HostState {
  const Problem* p = nullptr;
  long rhs_calls = 0, bc_calls = 0;
  std::vector<int> sides;  // KSIDE of every BCFN call
  bool keep_calls = false;
  std::vector<std::array<double, 4>> calls;  // 0 (RHSFN) or KSIDE, then x, y, z
  bool nan_rhs = false;
  std::function<double(int side)> side_value;  // when set, BCFN returns it
  // Call number `call` (from 1) of RHSFN (fn 0) or of BCFN on side fn
  // returns `value` instead.
  struct Poison {
    int fn;
    long call;
    double value;
  };
  std::vector<Poison> poison;
  std::array<long, 7> side_calls{};  // BCFN calls by KSIDE
};
inline HostState& host() {
  static HostState s;
  return s;
}

inline double ZOLM_CALL rhsfn(const double* x, const double* y, const double* z) {
  HostState& s = host();
  ++s.rhs_calls;
  if (s.keep_calls) s.calls.push_back({0.0, *x, *y, *z});
  if (s.nan_rhs) return std::nan("");
  for (const HostState::Poison& p : s.poison)
    if (p.fn == 0 && p.call == s.rhs_calls) return p.value;
  return s.p->exact.lap(*x, *y, *z) + s.p->hcoef * s.p->exact.u(*x, *y, *z);
}
inline double ZOLM_CALL bcfn(const int32_t* kside, const double* x, const double* y,
                             const double* z) {
  HostState& s = host();
  ++s.bc_calls;
  s.sides.push_back(*kside);
  if (s.keep_calls) s.calls.push_back({double(*kside), *x, *y, *z});
  const int side = *kside;
  ++s.side_calls[side];
  for (const HostState::Poison& p : s.poison)
    if (p.fn == side && p.call == s.side_calls[side]) return p.value;
  if (s.side_value) return s.side_value(side);
  const int32_t type = s.p->ibcty[side - 1];
  if (type == D) return s.p->exact.u(*x, *y, *z);
  const int axis = (side == 1 || side == 3) ? 0 : (side == 2 || side == 4) ? 1 : 2;
  return s.p->exact.grad(axis, *x, *y, *z);
}

struct Result {
  std::vector<double> u;  // n[0] x n[1] x n[2]
  double max_error = 0.0;
};

inline double coord(const Problem& p, int axis, int i) { return p.lo[axis] + (i - 1) * p.h; }

// Solves p through the export and compares with u at every node; when
// `mean_free`, u is first shifted to the mean the solver fixes (over the
// unknown nodes: 1 .. N-1 of a periodic direction, 1 .. N otherwise).
inline Result solve(const Problem& p, bool mean_free = false, const HostState& setup = {}) {
  host() = setup;
  host().p = &p;
  const double hi[3] = {p.lo[0] + (p.n[0] - 1) * p.h, p.lo[1] + (p.n[1] - 1) * p.h,
                        p.lo[2] + (p.n[2] - 1) * p.h};
  Result r;
  r.u.assign(size_t(p.n[0]) * p.n[1] * p.n[2], -7.0);
  F_DFPS3H(rhsfn, bcfn, &p.hcoef, &p.n[0], &p.n[1], &p.n[2], &p.lo[0], &hi[0], &p.lo[1], &hi[1],
           &p.lo[2], &hi[2], p.ibcty.data(), &p.iorder, r.u.data(), &p.n[0], &p.n[1]);
  const auto at = [&](int i, int j, int k) -> double& {
    return r.u[(i - 1) + p.n[0] * ((j - 1) + size_t(p.n[1]) * (k - 1))];
  };
  const int last[3] = {p.ibcty[0] == P ? p.n[0] - 1 : p.n[0], p.ibcty[1] == P ? p.n[1] - 1 : p.n[1],
                       p.ibcty[4] == P ? p.n[2] - 1 : p.n[2]};
  double shift = 0.0;
  if (mean_free) {
    double s = 0.0, cnt = 0.0;
    for (int k = 1; k <= last[2]; ++k)
      for (int j = 1; j <= last[1]; ++j)
        for (int i = 1; i <= last[0]; ++i) {
          s += p.exact.u(coord(p, 0, i), coord(p, 1, j), coord(p, 2, k));
          cnt += 1.0;
        }
    shift = s / cnt;
  }
  for (int k = 1; k <= p.n[2]; ++k)
    for (int j = 1; j <= p.n[1]; ++j)
      for (int i = 1; i <= p.n[0]; ++i) {
        const double want = p.exact.u(coord(p, 0, i), coord(p, 1, j), coord(p, 2, k)) - shift;
        r.max_error = std::max(r.max_error, std::fabs(at(i, j, k) - want));
      }
  return r;
}

}  // namespace box_test

class BoxSolver : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // stop actions off, messages to the log
  }
  std::vector<std::string> messages() const { return frame_test::log_messages(log_lines()); }
};
