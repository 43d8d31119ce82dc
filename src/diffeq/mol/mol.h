// The method of lines: u_t = f(x, t, u, u_x, u_xx) for NPDES equations on the
// mesh XBREAK(1) < ... < XBREAK(NX), with ALPHA*u + BETA*u_x = g(t) at each
// end, discretised by cubic Hermite collocation at the two Gauss points of
// every mesh interval into A y' = F(t, y), N = 2*NX*NPDES unknowns, A a
// constant band matrix with 3*NPDES - 1 codiagonals on each side.
//
// Unknowns, mesh point by mesh point: y(2*NPDES*(j-1) + k) = u_k(x_j),
// y(2*NPDES*(j-1) + NPDES + k) = (u_k)_x(x_j).  Equations in 2*NX blocks of
// NPDES rows: block 1 at x_1, blocks 2i and 2i+1 at the Gauss points of
// interval i, block 2*NX at x_NX.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/view.h"
#include "zolm32.h"

namespace zolm::mol {

// The Gauss-point offset 1/sqrt(3) as the collocation points are built with.
inline constexpr double kGauss = 0.577350269189626;

// The sizes of a problem.
struct Shape {
  int32_t npdes = 0;
  int32_t nx = 0;
  int32_t n() const { return 2 * nx * npdes; }
  int32_t nxx2() const { return 2 * nx; }
  int32_t band() const { return 3 * npdes - 1; }  // NLC = NUC
  int32_t lda() const { return 6 * npdes - 1; }   // rows of the band storage of A
  // Position of u_k(x_j) and of (u_k)_x(x_j) in y, counted from 1.
  int32_t iu(int32_t k, int32_t j) const { return 2 * npdes * (j - 1) + k; }
  int32_t iux(int32_t k, int32_t j) const { return 2 * npdes * (j - 1) + npdes + k; }
};

// What one evaluation of F needs: the host's functions, the mesh, and five
// scratch vectors of NPDES doubles (U, UX, UXX, ALPHA, BETA).
struct Problem {
  Shape shape;
  ZOLM_FCNPDE fcnpde = nullptr;
  ZOLM_FCNBND fcnbnd = nullptr;
  const double* xbreak = nullptr;
  double* u = nullptr;
  double* ux = nullptr;
  double* uxx = nullptr;
  double* alpha = nullptr;
  double* beta = nullptr;
};

// DMLCHA: the band matrix A (lda() rows, n() columns, the diagonal in row
// 3*NPDES) from FCNBND at XBREAK(1) and XBREAK(NX) at time t; ALPHA = BETA = 0
// makes that boundary row the PDE itself (1 on the diagonal).
void dmlcha(const Problem& p, double t, double* a);

// DMLRHS: F(t, y) into yprime.  Calls FCNPDE 2*NX times and FCNBND twice, in
// a fixed order: left end, the Gauss points interval by interval, right end.
void dmlrhs(const Problem& p, double t, const double* y, double* yprime);

// DMLFCN: dmlrhs in the form of a library caller's right-hand side, ctx the
// Problem.  The n argument is the system size, which the Problem already knows.
void dmlfcn(void* ctx, const int32_t* n, const double* t, const double* y, double* yprime);

// Initial state: the u part of y from Y(1..NPDES, 1..NX); the slopes from
// Y(k, NX + j) when host_slopes, else from the not-a-knot spline through
// Y(k, 1..NX), built in spline_wk (6*NX doubles) with iwk (NX ints).
void initial_state(const Shape& s, const double* xbreak, Mat1<const double> y, bool host_slopes,
                   double* state, double* spline_wk, int32_t* iwk);

// The solution back into Y: u always, the slopes into Y(k, NX + j) when
// host_slopes.
void store_solution(const Shape& s, const double* state, bool host_slopes, Mat1<double> y);

}  // namespace zolm::mol
