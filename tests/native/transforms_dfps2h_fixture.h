// Manufactured problems for F_DFPS2H: a smooth solution with its f and its
// boundary data in closed form, host functions that count their calls by
// side, and a solve on the mesh of a problem.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "frame_fixture.h"
#include "zolm32.h"

namespace fps2h_test {

// u(x, y) with u_x, u_y and its Laplacian.
struct Exact {
  std::function<double(double, double)> u, ux, uy, lap;
};

// cos(kx x + 0.3) (sin(ky y + 0.7) + 0.3): periodic over [0, 2 pi / kx] in
// x and [0, 2 pi / ky] in y.
inline Exact trig(double kx, double ky) {
  return {[=](double x, double y) { return std::cos(kx * x + 0.3) * (std::sin(ky * y + 0.7) + 0.3); },
          [=](double x, double y) { return -kx * std::sin(kx * x + 0.3) * (std::sin(ky * y + 0.7) + 0.3); },
          [=](double x, double y) { return std::cos(kx * x + 0.3) * ky * std::cos(ky * y + 0.7); },
          [=](double x, double y) {
            return -kx * kx * std::cos(kx * x + 0.3) * (std::sin(ky * y + 0.7) + 0.3) -
                   ky * ky * std::cos(kx * x + 0.3) * std::sin(ky * y + 0.7);
          }};
}

// The problem the host functions serve.
struct Current {
  Exact exact;
  double hcoef = 0.0;
  std::array<int, 4> ibcty{};
  std::array<int, 5> bc_calls{};  // by KSIDE
  int rhs_calls = 0;
  std::vector<int> order;  // 0 for RHSFN, KSIDE for BCFN
  std::vector<std::array<double, 2>> at;  // their coordinates
  bool keep_order = false;
  std::array<double, 5> side_offset{};  // added to the data of side KSIDE
  // Call number `call` (from 1) of RHSFN (fn 0) or of BCFN on side fn
  // returns `value` instead.
  struct Poison {
    int fn, call;
    double value;
  };
  std::vector<Poison> poison;
};
inline Current& current() {
  static Current c;
  return c;
}

inline void reset_calls() {
  Current& c = current();
  c.bc_calls = {};
  c.rhs_calls = 0;
  c.order.clear();
  c.at.clear();
}

inline double ZOLM_CALL rhs(const double* x, const double* y) {
  Current& c = current();
  ++c.rhs_calls;
  if (c.keep_order) {
    c.order.push_back(0);
    c.at.push_back({*x, *y});
  }
  for (const Current::Poison& p : c.poison)
    if (p.fn == 0 && p.call == c.rhs_calls) return p.value;
  return c.exact.lap(*x, *y) + c.hcoef * c.exact.u(*x, *y);
}

// Dirichlet: u; Neumann: the derivative along the increasing coordinate.
inline double ZOLM_CALL bc(const int32_t* kside, const double* x, const double* y) {
  Current& c = current();
  ++c.bc_calls[*kside];
  if (c.keep_order) {
    c.order.push_back(*kside);
    c.at.push_back({*x, *y});
  }
  for (const Current::Poison& p : c.poison)
    if (p.fn == *kside && p.call == c.bc_calls[*kside]) return p.value;
  const double off = c.side_offset[*kside];
  if (c.ibcty[*kside - 1] == 1) return c.exact.u(*x, *y) + off;
  return (*kside % 2 == 1 ? c.exact.ux(*x, *y) : c.exact.uy(*x, *y)) + off;
}

inline int32_t last_type() {
  const int32_t one = 1;
  return FC_IERCD(&one);
}

struct Mesh {
  int nx, ny;
  double ax, bx, ay, by;
  double h() const { return (bx - ax) / (nx - 1); }
};

// A mesh of mx by my intervals of spacing h on [ax, ...] x [ay, ...].
inline Mesh mesh(int mx, int my, double h, double ax = 0.0, double ay = 0.0) {
  return {mx + 1, my + 1, ax, ax + mx * h, ay, ay + my * h};
}

inline std::vector<double> solve(const Mesh& m, const std::array<int, 4>& ibcty, double hcoef,
                                 int iorder, int32_t ldu = 0) {
  Current& c = current();
  c.hcoef = hcoef;
  c.ibcty = ibcty;
  if (ldu == 0) ldu = m.nx;
  std::vector<double> u(static_cast<size_t>(ldu) * m.ny, -99.0);
  const int32_t nx = m.nx, ny = m.ny, order = iorder;
  F_DFPS2H(rhs, bc, &hcoef, &nx, &ny, &m.ax, &m.bx, &m.ay, &m.by, ibcty.data(), &order, u.data(), &ldu);
  return u;
}

// Largest error at the nodes; when the solution is fixed only up to a
// constant, the exact one is shifted to the computed one's mean.
inline double max_error(const Mesh& m, const std::vector<double>& u, bool up_to_constant) {
  const double h = m.h();
  double shift = 0.0;
  if (up_to_constant) {
    double sum = 0.0;
    for (int j = 0; j < m.ny; ++j)
      for (int i = 0; i < m.nx; ++i) sum += u[i + j * m.nx] - current().exact.u(m.ax + i * h, m.ay + j * h);
    shift = sum / (m.nx * m.ny);
  }
  double err = 0.0;
  for (int j = 0; j < m.ny; ++j)
    for (int i = 0; i < m.nx; ++i)
      err = std::fmax(err, std::fabs(u[i + j * m.nx] - shift - current().exact.u(m.ax + i * h, m.ay + j * h)));
  return err;
}

}  // namespace fps2h_test
