// F_DMOLCH and F_DM2LCH called as a 32-bit host calls them: the heat
// equation against its closed form, an exactly reproduced solution on a
// non-uniform mesh, the option written back and restored, a run after an
// F_DIVPAG run, and the messages of refused calls in the log.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

constexpr double kPi = 3.141592653589793;

void ZOLM_CALL heat(const int32_t* np, const double*, const double*, const double*, const double*,
                    const double* uxx, double* ut) {
  for (int k = 0; k < *np; ++k) ut[k] = uxx[k];
}
void ZOLM_CALL dirichlet0(const int32_t* np, const double*, const double*, double* alpha,
                          double* beta, double* gamma) {
  for (int k = 0; k < *np; ++k) {
    alpha[k] = 1.0;
    beta[k] = 0.0;
    gamma[k] = 0.0;
  }
}
// u = x^2 + 2t at both ends: dg/dt = 2.
void ZOLM_CALL quadratic_ends(const int32_t*, const double*, const double*, double* alpha,
                              double* beta, double* gamma) {
  alpha[0] = 1.0;
  beta[0] = 0.0;
  gamma[0] = 2.0;
}

void ZOLM_CALL decay(const int32_t*, const double*, const double* y, double* f) { f[0] = -y[0]; }

std::vector<double> option11() {
  std::vector<double> v(50);
  const int32_t chapter = 5, get = 1, one = 1, number = 11;
  ZFN(F_DUMAG)("kalo", 4, &chapter, &get, &one, &number, v.data());
  return v;
}

// Option 11 back at its built-in values: the cases of other files read it
// in the same process.
void reset_option11() {
  std::vector<double> v(50);
  const int32_t chapter = 5, get = 1, put = 2, one = 1, builtin = -11, number = 11;
  ZFN(F_DUMAG)("KALO", 4, &chapter, &get, &one, &builtin, v.data());
  ZFN(F_DUMAG)("KALO", 4, &chapter, &put, &one, &number, v.data());
}

// Doubles of WK for F_DM2LCH: N*(24*NPDES + 8) + 5*NPDES, N = 2*NX*NPDES.
size_t wk_size(int32_t npdes, int32_t nx) {
  const size_t n = 2 * static_cast<size_t>(nx) * npdes;
  return n * (24 * npdes + 8) + 5 * npdes;
}

// One call of either entry point.
struct Mol {
  ZOLM_FCNPDE pde = heat;
  ZOLM_FCNBND bnd = dirichlet0;
  int32_t npdes = 1, ldy = 1;
  double t = 0.0, tol = 1e-6, hinit = 0.0;
  std::vector<double> x, y, wk;
  std::vector<int32_t> iwk;
  bool own = false;
  explicit Mol(std::vector<double> mesh, bool own_work) : x(std::move(mesh)), own(own_work) {
    y.assign(2 * x.size(), 0.0);
    wk.assign(wk_size(npdes, nx()), 0.0);
    iwk.assign(2 * x.size(), 0);
  }
  int32_t nx() const { return static_cast<int32_t>(x.size()); }
  void call(int32_t& ido, double tend) {
    const int32_t n = nx();
    if (own) {
      ZFN(F_DM2LCH)(&ido, pde, bnd, &npdes, &t, &tend, &n, x.data(), &tol, &hinit, y.data(), &ldy,
                    wk.data(), iwk.data());
    } else {
      ZFN(F_DMOLCH)(&ido, pde, bnd, &npdes, &t, &tend, &n, x.data(), &tol, &hinit, y.data(), &ldy);
    }
  }
};

std::vector<double> uniform(int nx) {
  std::vector<double> x(nx);
  for (int j = 0; j < nx; ++j) x[j] = static_cast<double>(j) / (nx - 1);
  return x;
}

// u_t = u_xx, u(0) = u(1) = 0, u(x, 0) = sin(pi x) on 21 points, to three
// output times.  The initial values come from the platform's sine, so the
// records allow a small relative difference.
void heat_run(bool own_work, const std::string& key) {
  Mol m(uniform(21), own_work);
  for (int j = 0; j < m.nx(); ++j) m.y[j] = std::sin(kPi * m.x[j]);
  int32_t ido = 1;
  int out = 0;
  for (double tend : {0.05, 0.1, 0.2}) {
    m.call(ido, tend);
    HCHECK_EQ(last_type(), 0);
    HCHECK_EQ(ido, 2);
    HCHECK(m.t == tend);
    for (int j = 0; j < m.nx(); ++j)
      HCHECK_NEAR(m.y[j], std::exp(-kPi * kPi * tend) * std::sin(kPi * m.x[j]), 2e-6);
    ++out;
    host::record((key + ".u6." + std::to_string(out)).c_str(), m.y[5], 1e-9);
  }
  ido = 3;
  m.call(ido, 0.2);
  HCHECK_EQ(last_type(), 0);
}

}  // namespace

HOST_TEST(diffeq_mol_heat_both_entry_points) {
  host::fresh_log();
  heat_run(false, "diffeq.mol.heat.dmolch");
  heat_run(true, "diffeq.mol.heat.dm2lch");
  HCHECK(host::read_file("ZolmErr.txt").empty());
  reset_option11();
}

// u = x^2 + 2t: exact in the collocation space and in time, on a
// non-uniform mesh; only arithmetic, so the two platforms agree bit for bit.
HOST_TEST(diffeq_mol_quadratic_exact) {
  host::fresh_log();
  Mol m({0.0, 0.03, 0.1, 0.35, 0.4, 0.72, 0.9, 1.0}, true);
  m.bnd = quadratic_ends;
  for (int j = 0; j < m.nx(); ++j) m.y[j] = m.x[j] * m.x[j];
  int32_t ido = 1;
  m.call(ido, 0.5);
  HCHECK_EQ(last_type(), 0);
  m.call(ido, 1.25);
  HCHECK_EQ(last_type(), 0);
  for (int j = 0; j < m.nx(); ++j) {
    HCHECK_NEAR(m.y[j], m.x[j] * m.x[j] + 2.5, 1e-8);
    host::record(("diffeq.mol.quadratic.u" + std::to_string(j + 1)).c_str(), m.y[j]);
  }
  const std::vector<double> opt = option11();
  host::record("diffeq.mol.quadratic.nstep", static_cast<int64_t>(opt[33]));
  host::record("diffeq.mol.quadratic.nfcn", static_cast<int64_t>(opt[34]));
  ido = 3;
  m.call(ido, 1.25);
  reset_option11();
}

// F_DMOLCH puts back entries 1 to 30 after its run; the statistics stay.
// Another process-wide solver run (F_DIVPAG) before it does not disturb it.
HOST_TEST(diffeq_mol_options_and_divpag_before) {
  host::fresh_log();
  reset_option11();
  {
    // y' = -y with the Adams/BDF solver, ended before the method of lines starts.
    int32_t ido = 1;
    const int32_t neq = 1;
    double xx = 0.0, yy[1] = {1.0}, param[50] = {}, a[1] = {1.0};
    const double xend = 1.0, tol = 1e-8;
    ZFN(F_DIVPAG)(&ido, &neq, decay, nullptr, a, &xx, &xend, &tol, param, yy);
    HCHECK_EQ(last_type(), 0);
    HCHECK_NEAR(yy[0], std::exp(-1.0), 1e-6);
    ido = 3;
    ZFN(F_DIVPAG)(&ido, &neq, decay, nullptr, a, &xx, &xend, &tol, param, yy);
  }
  const std::vector<double> before = option11();
  HCHECK(before[0] == 0.0 && before[3] == 500.0);
  Mol m(uniform(11), false);
  m.hinit = 1e-4;
  for (int j = 0; j < m.nx(); ++j) m.y[j] = m.x[j] * (1.0 - m.x[j]);
  int32_t ido = 1;
  m.call(ido, 0.1);
  HCHECK_EQ(last_type(), 0);
  std::vector<double> during = option11();
  HCHECK(during[0] == 1e-4);
  HCHECK(during[14] == 2.0 && during[15] == 2.0);
  HCHECK(during[33] > 0.0);
  ido = 3;
  m.call(ido, 0.1);
  const std::vector<double> after = option11();
  for (int i = 0; i < 30; ++i) HCHECK(after[i] == before[i] || (std::isnan(after[i]) && std::isnan(before[i])));
  for (int i = 30; i < 36; ++i) HCHECK(after[i] == during[i]);
  host::record("diffeq.mol.options.nstep", static_cast<int64_t>(after[33]));
  reset_option11();
}

HOST_TEST(diffeq_mol_messages) {
  host::fresh_log();
  Mol m(uniform(1), false);
  int32_t ido = 1;
  m.call(ido, 0.1);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(ZFN(F_IERCD)(), 0);
  HCHECK(logged(" *** TERMINAL ERROR 2 from DMOLCH.  The number of mesh points NX = 1.  It must be at "
                "least 2."));
  Mol w(uniform(5), true);
  w.x[2] = w.x[1];
  w.call(ido, 0.1);
  HCHECK(logged("ERROR 8 from DM2LCH.  The array of mesh points XBREAK must be a strictly increasing "
                "sequence, but XBREAK(2) = 2.500000000000000D-01 and XBREAK(3) = "
                "2.500000000000000D-01 are given."));
  ido = 1;
  w.call(ido, 0.1);
  HCHECK(logged("ERROR 9 from DM2LCH.  IDO = 1.  IDO can only be set to 1 in the initial call to the "
                "routine, or if the previous call was made with IDO = 3."));
  ido = 3;
  w.call(ido, 0.1);
  HCHECK_EQ(last_type(), 0);
  ido = 5;
  m.call(ido, 0.1);
  HCHECK(logged("ERROR 10 from DM2LCH.  IDO has been set to 5, but the routine has not been "
                "initialized in a call with IDO = 1."));
  HCHECK_EQ(last_type(), 5);
  reset_option11();
}

// Options that would need a full iteration matrix are refused before any
// step: the work array holds band matrices only.
HOST_TEST(diffeq_mol_full_iteration_matrix_refused) {
  host::fresh_log();
  reset_option11();
  std::vector<double> v = option11();
  v[12] = 1.0;  // MITER 1
  v[13] = 0.0;  // MTYPE 0, full
  const int32_t chapter = 5, put = 2, one = 1, number = 11;
  ZFN(F_DUMAG)("KALO", 4, &chapter, &put, &one, &number, v.data());
  Mol m(uniform(11), true);
  for (int j = 0; j < m.nx(); ++j) m.y[j] = std::sin(kPi * m.x[j]);
  int32_t ido = 1;
  m.call(ido, 0.1);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("ERROR 14 from DM3LCH.  The matrix type PARAM(14) = MTYPE = 0.000000000000000D+00 "
                "cannot be used with PARAM(13) = MITER = 1.000000000000000D+00.  The iteration "
                "matrix of the method of lines is a band matrix: MTYPE must be 1 or 3."));
  ido = 3;
  m.call(ido, 0.1);
  HCHECK_EQ(last_type(), 0);
  reset_option11();
}
