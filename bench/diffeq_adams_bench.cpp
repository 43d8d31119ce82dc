// The Adams/BDF solver F_DIVPAG (BDF, analytic Jacobian).
//
// BM_RobertsonDivpag/TOL: Robertson's kinetics on [0, 4e10] at TOL = 10^-k,
// relative norm (INORM 2, FLOOR 1e-8), HINIT 1e-6; counters: the error at 4e10 (largest
// |y - y_ref| / max(|y_ref|, 1e-12)), right-hand-side evaluations,
// Jacobians and factorisations.  BM_RobertsonCvode/TOL runs CVODE's BDF
// (Debian's libsundials-dev, when found) with the analytic Jacobian and a
// dense direct solver at the tolerance that gives the same error: rtol scanned
// down from 10 TOL in quarter decades until its error is at most F_DIVPAG's,
// atol = 1e-6 rtol; its counters are those of that run.  BM_RobertsonCvodeAtTol:
// CVODE at rtol = TOL, for scale.
//
// BM_BandedHeat/N: u_t = u_xx on (0, 1), zero ends, the fourth-order
// five-point stencil (two codiagonals on each side, band storage), BDF with
// the host's banded Jacobian at TOL 1e-6 to t = 0.05.  Counters: ns per step,
// the host functions' share (timed inside them) and the band factorisations'
// share (NJE factorisations of the same band timed apart); lib_share is the
// rest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "diffeq/adams/divpag.h"
#include "diffeq_adams_problems.h"
#include "frame/errors.h"
#include "linsys/lu.h"
#include "zolm32.h"

#if __has_include(<cvode/cvode.h>) && !defined(ZOLM_NO_CVODE)
#define ZOLM_HAVE_CVODE 1
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRef[3] = {5.2083451767992392e-8, 2.0833381779254890e-13, 0.99999994791633990};
double rel_error(const double* y) {
  double e = 0.0;
  for (int i = 0; i < 3; ++i) e = std::fmax(e, std::fabs(y[i] - kRef[i]) / std::fmax(std::fabs(kRef[i]), 1e-12));
  return e;
}

using adams_bench::robertson;
using adams_bench::robertson_jac;

struct Outcome {
  double error = 0, nfcn = 0, nje = 0, nfac = 0;
};

Outcome divpag_robertson(double tol) {
  int32_t ido = 1, neq = 3;
  double x = 0.0, xend = 4.0e10, y[3] = {1.0, 0.0, 0.0}, param[50] = {};
  adams_bench::robertson_param(param);
  zolm::erset(0, 0, 0);
  zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &neq, robertson, robertson_jac, nullptr, &x,
                    &xend, &tol, param, y);
  Outcome o{rel_error(y), param[34], param[35], param[35]};
  if (zolm::n1rty(1) != 0) o.error = NAN;
  ido = 3;
  zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &neq, robertson, robertson_jac, nullptr, &x,
                    &xend, &tol, param, y);
  return o;
}

void report(benchmark::State& state, const Outcome& o) {
  state.counters["error"] = o.error;
  state.counters["nfcn"] = o.nfcn;
  state.counters["njac"] = o.nje;
  state.counters["nfactor"] = o.nfac;
}

void BM_RobertsonDivpag(benchmark::State& state) {
  const double tol = std::pow(10.0, -static_cast<double>(state.range(0)));
  Outcome o;
  for (auto _ : state) o = divpag_robertson(tol);
  report(state, o);
}
BENCHMARK(BM_RobertsonDivpag)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

#ifdef ZOLM_HAVE_CVODE
int cv_rhs(sunrealtype, N_Vector y, N_Vector f, void*) {
  const double* v = N_VGetArrayPointer(y);
  double* w = N_VGetArrayPointer(f);
  const int32_t n = 3;
  const double t = 0;
  robertson(&n, &t, v, w);
  return 0;
}
int cv_jac(sunrealtype, N_Vector y, N_Vector, SUNMatrix J, void*, N_Vector, N_Vector, N_Vector) {
  const double* v = N_VGetArrayPointer(y);
  double pd[9] = {};
  const int32_t n = 3;
  const double t = 0;
  robertson_jac(&n, &t, v, pd);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) SM_ELEMENT_D(J, i, j) = pd[i + 3 * j];
  return 0;
}

Outcome cvode_robertson(double rtol) {
  SUNContext ctx;
  SUNContext_Create(nullptr, &ctx);
  N_Vector y = N_VNew_Serial(3, ctx);
  double* v = N_VGetArrayPointer(y);
  v[0] = 1.0;
  v[1] = v[2] = 0.0;
  void* mem = CVodeCreate(CV_BDF, ctx);
  CVodeInit(mem, cv_rhs, 0.0, y);
  CVodeSStolerances(mem, rtol, 1e-6 * rtol);
  SUNMatrix A = SUNDenseMatrix(3, 3, ctx);
  SUNLinearSolver LS = SUNLinSol_Dense(y, A, ctx);
  CVodeSetLinearSolver(mem, LS, A);
  CVodeSetJacFn(mem, cv_jac);
  CVodeSetMaxNumSteps(mem, 1000000);
  double t = 0.0;
  const int flag = CVode(mem, 4.0e10, y, &t, CV_NORMAL);
  long nfe = 0, nje = 0, nsetups = 0;
  CVodeGetNumRhsEvals(mem, &nfe);
  CVodeGetNumJacEvals(mem, &nje);
  CVodeGetNumLinSolvSetups(mem, &nsetups);
  Outcome o{flag < 0 ? NAN : rel_error(v), static_cast<double>(nfe), static_cast<double>(nje),
            static_cast<double>(nsetups)};
  SUNLinSolFree(LS);
  SUNMatDestroy(A);
  N_VDestroy(y);
  CVodeFree(&mem);
  SUNContext_Free(&ctx);
  return o;
}

void BM_RobertsonCvode(benchmark::State& state) {
  const double tol = std::pow(10.0, -static_cast<double>(state.range(0)));
  const double target = divpag_robertson(tol).error;
  double rtol = 10.0 * tol;
  Outcome o = cvode_robertson(rtol);
  while (!(o.error <= target) && rtol > 1e-13) {
    rtol /= std::pow(10.0, 0.25);
    o = cvode_robertson(rtol);
  }
  for (auto _ : state) o = cvode_robertson(rtol);
  report(state, o);
  state.counters["rtol"] = rtol;
  state.counters["divpag_error"] = target;
}
BENCHMARK(BM_RobertsonCvode)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// CVODE at rtol = TOL itself, for scale.
void BM_RobertsonCvodeAtTol(benchmark::State& state) {
  const double tol = std::pow(10.0, -static_cast<double>(state.range(0)));
  Outcome o;
  for (auto _ : state) o = cvode_robertson(tol);
  report(state, o);
}
BENCHMARK(BM_RobertsonCvodeAtTol)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
#endif

// The banded heat system.
double g_dx2 = 1.0;
double g_host_ns = 0.0;
void ZOLM_CALL heat5(const int32_t* n, const double*, const double* y, double* f) {
  const auto t0 = Clock::now();
  adams_bench::heat5(*n, g_dx2, y, f);
  g_host_ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}
void ZOLM_CALL heat5_jac(const int32_t* n, const double*, const double*, double* pd) {
  const auto t0 = Clock::now();
  adams_bench::heat5_jac(*n, g_dx2, pd);
  g_host_ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

void BM_BandedHeat(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const double dx = 1.0 / (n + 1);
  g_dx2 = dx * dx;
  std::vector<double> y(n);
  double nstep = 0, nje = 0, host = 0, total = 0;
  for (auto _ : state) {
    adams_bench::heat_start(n, dx, y.data());
    int32_t ido = 1;
    double x = 0.0, xend = 0.05, tol = 1e-6, param[50] = {};
    adams_bench::heat_param(param);
    g_host_ns = 0.0;
    zolm::erset(0, 0, 0);
    const auto t0 = Clock::now();
    zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &n, heat5, heat5_jac, nullptr, &x, &xend,
                      &tol, param, y.data());
    total = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    host = g_host_ns;
    nstep = param[33];
    nje = param[35];
    ido = 3;
    zolm::pag::divpag(zolm::pag::divpag_state(), &ido, &n, heat5, heat5_jac, nullptr, &x, &xend,
                      &tol, param, y.data());
  }
  // One band factorisation of the same shape, timed apart.
  const int ldfac = 7;
  std::vector<double> fac(static_cast<size_t>(ldfac) * n, 0.0);
  std::vector<int> ipvt(n);
  double factor_ns = 0.0;
  const int reps = 5;
  for (int r = 0; r < reps; ++r) {
    for (int j = 0; j < n; ++j)
      for (int d = 0; d < 5; ++d) fac[2 + d + static_cast<size_t>(ldfac) * j] = d == 2 ? 3.0 : -0.5;
    const auto t0 = Clock::now();
    zolm::dl2trb(n, fac.data() + 2, ldfac, 2, 2, fac.data(), ldfac, ipvt.data(), nullptr);
    factor_ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  factor_ns = factor_ns / reps * nje;
  state.counters["nstep"] = nstep;
  state.counters["njac"] = nje;
  state.counters["ns_per_step"] = total / nstep;
  state.counters["ns_per_step_per_eq"] = total / nstep / n;
  state.counters["host_share"] = host / total;
  state.counters["factor_share"] = factor_ns / total;
  state.counters["lib_share"] = (total - host - factor_ns) / total;
}
BENCHMARK(BM_BandedHeat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
