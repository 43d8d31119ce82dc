// Example host program: loads ZOLM32 as a host does (LoadLibrary natively on
// Windows, dlopen elsewhere), walks the main road and prints the message log
// that the run wrote.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "zolm32.h"

#ifdef _WIN32
#include <windows.h>
static HMODULE g_lib;
static void* proc(const char* n) { return reinterpret_cast<void*>(GetProcAddress(g_lib, n)); }
#else
#include <dlfcn.h>
static void* g_lib;
static void* proc(const char* n) { return dlsym(g_lib, n); }
#endif

#define ZFN(name) (reinterpret_cast<decltype(&name)>(proc(#name)))

// An integrand with an end-point singularity: ln(x)/sqrt(x) over (0, 1) is -4.
static double ZOLM_CALL log_over_sqrt(const double* x) { return std::log(*x) / std::sqrt(*x); }

static void quadrature_run() {
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1.0e-10;
  double result = 0.0, esterr = 0.0;
  const int32_t one = 1;
  ZFN(F_DQDAGS)(log_over_sqrt, &a, &b, &errabs, &errrel, &result, &esterr);
  std::printf("\nQuadrature: integral of ln(x)/sqrt(x) over (0,1) by F_DQDAGS = %.12f (exact -4)\n"
              "  ESTERR = %.1e, true error %.1e, FC_IERCD(1) = %d\n",
              result, esterr, std::fabs(result + 4.0), ZFN(FC_IERCD)(&one));
}

// y'' = -y as a system: y = (cos x, -sin x) from (1, 0).
static void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* yp) {
  yp[0] = y[1];
  yp[1] = -y[0];
}

static void ode_run() {
  std::printf("\nODE: y1' = y2, y2' = -y1 by F_DIVPRK, TOL = 1e-8\n");
  int32_t ido = 1;
  const int32_t neq = 2, one = 1;
  const double tol = 1e-8;
  double x = 0.0, xend = 0.0, y[2] = {1.0, 0.0}, param[50] = {0};
  for (int k = 1; k <= 10; ++k) {  // output points 0.5, 1.0, ..., 5.0
    xend = 0.5 * k;
    ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
    std::printf("  x = %4.1f  y1 = %19.15f  error %8.1e\n", x, y[0], std::fabs(y[0] - std::cos(x)));
  }
  std::printf("  steps %.0f, evaluations %.0f, FC_IERCD(1) = %d\n", param[33], param[34],
              ZFN(FC_IERCD)(&one));
  ido = 3;  // end the run and release its storage
  ZFN(F_DIVPRK)(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
}

// The heat equation u_t = u_xx on [0, 1], u = 0 at both ends, u(x, 0) =
// sin(pi x): u = exp(-pi^2 t) sin(pi x).
static void ZOLM_CALL heat(const int32_t* npdes, const double*, const double*, const double*,
                           const double*, const double* uxx, double* ut) {
  for (int k = 0; k < *npdes; ++k) ut[k] = uxx[k];
}
static void ZOLM_CALL heat_ends(const int32_t* npdes, const double*, const double*, double* alpha,
                                double* beta, double* gamma) {
  for (int k = 0; k < *npdes; ++k) {
    alpha[k] = 1.0;  // u = g(t) = 0
    beta[k] = 0.0;
    gamma[k] = 0.0;  // dg/dt
  }
}

static void mol_run() {
  const int32_t npdes = 1, nx = 21, ldy = 1, one = 1;
  const double pi = 3.141592653589793, tol = 1e-6, hinit = 0.0;
  std::printf("\nMethod of lines: u_t = u_xx, u(0) = u(1) = 0, u(x,0) = sin(pi x) by F_DMOLCH, "
              "NX = %d, TOL = 1e-6\n", nx);
  double xbreak[21], y[2 * 21], t = 0.0;
  for (int j = 0; j < nx; ++j) {
    xbreak[j] = static_cast<double>(j) / (nx - 1);
    y[j] = std::sin(pi * xbreak[j]);
  }
  int32_t ido = 1;
  for (double tend : {0.1, 0.2, 0.5}) {
    ZFN(F_DMOLCH)(&ido, heat, heat_ends, &npdes, &t, &tend, &nx, xbreak, &tol, &hinit, y, &ldy);
    double err = 0.0;
    for (int j = 0; j < nx; ++j)
      err = std::fmax(err, std::fabs(y[j] - std::exp(-pi * pi * t) * std::sin(pi * xbreak[j])));
    std::printf("  t = %3.1f  u(0.5) = %17.15f  largest error at the mesh points %8.1e\n", t,
                y[nx / 2], err);
  }
  std::printf("  FC_IERCD(1) = %d\n", ZFN(FC_IERCD)(&one));
  ido = 3;  // end the run: its storage is released and the options restored
  const double tend = t;
  ZFN(F_DMOLCH)(&ido, heat, heat_ends, &npdes, &t, &tend, &nx, xbreak, &tol, &hinit, y, &ldy);
}

// u = sin(pi x) cos(2 pi y) + x solves u_xx + u_yy - u = f on the unit
// square, Dirichlet at x = 0 and x = 1, periodic in y.
static const double kPi = 3.141592653589793;
static double exact_u(double x, double y) { return std::sin(kPi * x) * std::cos(2 * kPi * y) + x; }
static double ZOLM_CALL poisson_f(const double* x, const double* y) {
  return -(5 * kPi * kPi + 1) * std::sin(kPi * *x) * std::cos(2 * kPi * *y) - *x;
}
static double ZOLM_CALL poisson_bc(const int32_t*, const double* x, const double* y) {
  return exact_u(*x, *y);
}

static void poisson_run() {
  std::printf("\nPoisson: u_xx + u_yy - u = f on the unit square by F_DFPS2H,\n"
              "  Dirichlet in x, periodic in y, u = sin(pi x) cos(2 pi y) + x\n");
  const double hcoef = -1.0, ax = 0.0, bx = 1.0, ay = 0.0, by = 1.0;
  const int32_t ibcty[4] = {1, 3, 1, 3}, one = 1;
  static double u[65 * 65];
  for (int32_t iorder : {2, 4})
    for (int32_t n : {17, 33, 65}) {
      ZFN(F_DFPS2H)(poisson_f, poisson_bc, &hcoef, &n, &n, &ax, &bx, &ay, &by, ibcty, &iorder, u, &n);
      double err = 0.0;
      const double h = 1.0 / (n - 1);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) err = std::fmax(err, std::fabs(u[i + j * n] - exact_u(i * h, j * h)));
      std::printf("  IORDER = %d, %2d x %2d nodes: largest error %8.2e, FC_IERCD(1) = %d\n", iorder, n, n,
                  err, ZFN(FC_IERCD)(&one));
    }
  // A periodic type on one side only is refused (a terminal error in the log).
  const int32_t bad[4] = {3, 1, 1, 1}, n = 9, iorder = 2;
  ZFN(F_DFPS2H)(poisson_f, poisson_bc, &hcoef, &n, &n, &ax, &bx, &ay, &by, bad, &iorder, u, &n);
  std::printf("  IBCTY = (3, 1, 1, 1): FC_IERCD(1) = %d\n", ZFN(FC_IERCD)(&one));
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] :
#ifdef _WIN32
                              "ZOLM32.dll";
  g_lib = LoadLibraryA(path);
#else
                              "./libZOLM32.so";
  g_lib = dlopen(path, RTLD_NOW);
#endif
  if (!g_lib) {
    std::fprintf(stderr, "cannot load %s\n", path);
    return 2;
  }

  // Open the log (this also switches every stop action off).
  ZFN(F_INITZOLM)();

  // Machine constants.
  for (int32_t n = 1; n <= 5; ++n) std::printf("DMACH(%d) = %.17g\n", n, ZFN(F_DMACH)(&n));

  // @example-main-road
  quadrature_run();
  ode_run();
  mol_run();
  poisson_run();

  // An error on purpose: DMACH(0) posts a terminal error, written to the log.
  int32_t zero = 0, one = 1;
  const double bad = ZFN(F_DMACH)(&zero);
  std::printf("DMACH(0) = %s, FC_IERCD(1) = %d, F_IERCD = %d\n",
              ZFN(F_DIFNAN)(&bad) ? "NaN" : "?", ZFN(FC_IERCD)(&one), ZFN(F_IERCD)());

  ZFN(F_FREEZOLM)();
  std::ifstream log("ZolmErr.txt", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  std::printf("---- ZolmErr.txt ----\n%s---- end ----\n", text.str().c_str());
  return 0;
}
