// Independent oracle of the Poisson tests: the nine-point system on the
// unknowns of an nx by ny grid, assembled point by point with the neighbour
// rules written out (Dirichlet lines known, a neighbour beyond a Neumann side
// mirrored, one beyond a periodic side wrapped), and solved densely in long
// double by Gaussian elimination with partial pivoting.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ninept {

using LD = long double;

struct Problem {
  int nx, ny;
  std::array<int, 4> ibcty;  // sides 1 (x = BX), 2 (y = AY), 3 (x = AX), 4 (y = BY)
  LD cnode, cside, cdiag;
};

struct Range {
  int ilo, ihi, jlo, jhi;
};

inline Range unknowns(const Problem& p) {
  return {p.ibcty[2] == 1 ? 2 : 1, p.ibcty[0] == 2 ? p.nx : p.nx - 1, p.ibcty[1] == 1 ? 2 : 1,
          p.ibcty[3] == 2 ? p.ny : p.ny - 1};
}

// Maps a neighbour index k (0 .. n+1) of a line with lower type lo and upper
// type hi to the grid line that stands for it; n itself maps to 1 on a
// periodic line (the last line is a copy of the first).
inline int fold(int k, int n, int lo, int hi) {
  if (k == 0) return lo == 2 ? 2 : n - 1;        // Neumann mirror or periodic wrap
  if (k == n + 1) return hi == 2 ? n - 1 : 2;   // (Dirichlet never reaches here)
  if (k == n && hi == 3) return 1;
  return k;
}

// The system A u = b over the unknowns (in the order j outer, i inner): grid
// holds r at the unknowns and the known values on the Dirichlet lines
// (column-major, leading dimension nx).
struct System {
  int n = 0;
  std::vector<LD> a, b;
};

inline System assemble(const Problem& p, const std::vector<double>& grid) {
  const Range r = unknowns(p);
  const int mx = r.ihi - r.ilo + 1, my = r.jhi - r.jlo + 1;
  System s;
  s.n = mx * my;
  s.a.assign(static_cast<size_t>(s.n) * s.n, 0.0L);
  s.b.assign(s.n, 0.0L);
  const auto index = [&](int i, int j) { return (i - r.ilo) + (j - r.jlo) * mx; };
  const auto is_unknown = [&](int i, int j) {
    return i >= r.ilo && i <= r.ihi && j >= r.jlo && j <= r.jhi;
  };
  for (int j = r.jlo; j <= r.jhi; ++j)
    for (int i = r.ilo; i <= r.ihi; ++i) {
      const int row = index(i, j);
      s.b[row] = grid[(i - 1) + (j - 1) * p.nx];
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const int n1 = std::abs(di) + std::abs(dj);
          const LD c = n1 == 0 ? p.cnode : n1 == 1 ? p.cside : p.cdiag;
          const int ii = fold(i + di, p.nx, p.ibcty[2], p.ibcty[0]);
          const int jj = fold(j + dj, p.ny, p.ibcty[1], p.ibcty[3]);
          if (is_unknown(ii, jj))
            s.a[static_cast<size_t>(row) * s.n + index(ii, jj)] += c;
          else
            s.b[row] -= c * grid[(ii - 1) + (jj - 1) * p.nx];
        }
    }
  return s;
}

inline std::vector<LD> gauss(System s) {
  const int n = s.n;
  for (int k = 0; k < n; ++k) {
    int piv = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(s.a[static_cast<size_t>(i) * n + k]) > std::fabs(s.a[static_cast<size_t>(piv) * n + k]))
        piv = i;
    if (piv != k) {
      for (int c = 0; c < n; ++c) std::swap(s.a[static_cast<size_t>(k) * n + c], s.a[static_cast<size_t>(piv) * n + c]);
      std::swap(s.b[k], s.b[piv]);
    }
    const LD d = s.a[static_cast<size_t>(k) * n + k];
    for (int i = k + 1; i < n; ++i) {
      const LD f = s.a[static_cast<size_t>(i) * n + k] / d;
      if (f == 0) continue;
      for (int c = k; c < n; ++c) s.a[static_cast<size_t>(i) * n + c] -= f * s.a[static_cast<size_t>(k) * n + c];
      s.b[i] -= f * s.b[k];
    }
  }
  std::vector<LD> x(n);
  for (int k = n - 1; k >= 0; --k) {
    LD t = s.b[k];
    for (int c = k + 1; c < n; ++c) t -= s.a[static_cast<size_t>(k) * n + c] * x[c];
    x[k] = t / s.a[static_cast<size_t>(k) * n + k];
  }
  return x;
}

// The whole grid with the solved unknowns in place and the periodic copies
// made (column-major, leading dimension nx).
inline std::vector<LD> solve(const Problem& p, const std::vector<double>& grid) {
  const Range r = unknowns(p);
  const std::vector<LD> x = gauss(assemble(p, grid));
  std::vector<LD> u(grid.begin(), grid.end());
  const int mx = r.ihi - r.ilo + 1;
  for (int j = r.jlo; j <= r.jhi; ++j)
    for (int i = r.ilo; i <= r.ihi; ++i) u[(i - 1) + (j - 1) * p.nx] = x[(i - r.ilo) + (j - r.jlo) * mx];
  if (p.ibcty[0] == 3)
    for (int j = 1; j <= p.ny; ++j) u[(p.nx - 1) + (j - 1) * p.nx] = u[(j - 1) * p.nx];
  if (p.ibcty[1] == 3)
    for (int i = 1; i <= p.nx; ++i) u[(i - 1) + (p.ny - 1) * p.nx] = u[i - 1];
  return u;
}

// A grid whose unknowns hold A u for the values u (known lines as in u), so
// that a singular system has a solution.
inline std::vector<double> apply(const Problem& p, const std::vector<double>& u) {
  std::vector<double> zero(u.size(), 0.0);
  const Range r = unknowns(p);
  for (size_t k = 0; k < u.size(); ++k) {
    const int i = static_cast<int>(k % p.nx) + 1, j = static_cast<int>(k / p.nx) + 1;
    if (!(i >= r.ilo && i <= r.ihi && j >= r.jlo && j <= r.jhi)) zero[k] = u[k];
  }
  const System s = assemble(p, zero);  // b = -(known part)
  const int mx = r.ihi - r.ilo + 1;
  std::vector<double> g = zero;
  for (int j = r.jlo; j <= r.jhi; ++j)
    for (int i = r.ilo; i <= r.ihi; ++i) {
      const int row = (i - r.ilo) + (j - r.jlo) * mx;
      LD t = -s.b[row];
      for (int jj = r.jlo; jj <= r.jhi; ++jj)
        for (int ii = r.ilo; ii <= r.ihi; ++ii)
          t += s.a[static_cast<size_t>(row) * s.n + (ii - r.ilo) + (jj - r.jlo) * mx] *
               u[(ii - 1) + (jj - 1) * p.nx];
      g[(i - 1) + (j - 1) * p.nx] = static_cast<double>(t);
    }
  return g;
}

// Residual max |A u - b| / max |b| of a solution u on the unknowns.
inline LD residual(const Problem& p, const std::vector<double>& grid, const std::vector<double>& u) {
  const System s = assemble(p, grid);
  const Range r = unknowns(p);
  const int mx = r.ihi - r.ilo + 1;
  std::vector<LD> x(s.n);
  for (int j = r.jlo; j <= r.jhi; ++j)
    for (int i = r.ilo; i <= r.ihi; ++i) x[(i - r.ilo) + (j - r.jlo) * mx] = u[(i - 1) + (j - 1) * p.nx];
  LD worst = 0, scale = 0;
  for (int k = 0; k < s.n; ++k) {
    LD t = -s.b[k];
    for (int c = 0; c < s.n; ++c) t += s.a[static_cast<size_t>(k) * s.n + c] * x[c];
    worst = std::max(worst, std::fabs(t));
    scale = std::max(scale, std::fabs(s.b[k]));
  }
  return worst / scale;
}

}  // namespace ninept
