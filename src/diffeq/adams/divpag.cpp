// DIVPAG and dI2PAG: F_DIVPAG's solver on the Adams/BDF driver of pag.h.
// DIVPAG checks what sizes the work arrays and holds them from the start of
// a run (IDO = 1) to its end (IDO = 3); dI2PAG runs the driver on F_DIVPAG's
// own states with the host's FCN and FCNJ.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/divpag.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/view.h"
#include "frame/workspace.h"

namespace zolm::pag {

namespace {

constexpr Message kIdoRange{5, 7, "The status indicator IDO = %(i1).  It must be in the range 1 to 7."};
constexpr Message kNeq{5, 1, "The number of equations NEQ = %(i1).  It must be at least 1."};
constexpr Message kParamNeg{5, 2, "The optional parameter PARAM(%(i1)) =  %(D1).  It cannot be negative."};
constexpr Message kMeth{5, 3, "The method indicator METH = PARAM(12) = %(D1).  It must be 1 or 2."};
constexpr Message kMiterMtype{5, 4,
                              "The argument PARAM(%(i1)) = %(D1).  Both MITER and MTYPE must be less "
                              "than four."};
constexpr Message kStorage{5, 5,
                           "The required storage cannot be allocated.  The workspace requirement is "
                           "based on NEQ = %(i1), NMETH = %(i2), NPW = %(i3)."};
// The arrays were sized for the NEQ of the start: another NEQ later would
// read and write past them.
constexpr Message kNeqChanged{5, 25,
                              "The number of equations NEQ = %(i1) is changed from NEQ = %(i2) of the "
                              "call with IDO = 1."};

void post_id(const Message& m, int32_t i1, double d1) {
  e1argi(1, i1);
  e1argd(1, d1);
  post(m);
}

// The checks of a start that size the arrays.
bool start_checks(int32_t neq, const double* param) {
  if (neq < 1) {
    post(kNeq, {neq});
    return false;
  }
  const Vec1<const double> p(param);
  for (int i = 12; i <= 16; ++i)
    if (std::round(p(i)) < 0.0) post_id(kParamNeg, i, p(i));
  const double meth = std::round(p(12));
  if (meth < 0.0 || meth > 2.0) {
    e1argd(1, p(12));
    post(kMeth);
  }
  for (int i = 13; i <= 14; ++i)
    if (std::round(p(i)) > 3.0) post_id(kMiterMtype, i, p(i));
  return n1rty(0) == 0;
}

void release(DivpagState& s) {
  s.yh.reset();
  s.ymax.reset();
  s.error.reset();
  s.save.reset();
  s.fsave.reset();
  s.wpw.reset();
  s.ipvt.reset();
  s.neq = 0;
}

// The seven arrays in their order; a refused request (or arrays still held
// by an open run) posts the storage message and obtains nothing.
bool obtain(DivpagState& s, int32_t neq, const double* param) {
  const int64_t nmeth = pag_nmeth(neq, param);
  const int64_t npw = pag_npw(neq, param);
  const auto refuse = [&] {
    frame::post_storage(kStorage, {neq, nmeth, npw});
    return false;
  };
  if (s.held()) return refuse();
  DivpagState got;
  const int64_t n = neq;
  if (!(got.yh = frame::obtain_work<double>(nmeth)) || !(got.ymax = frame::obtain_work<double>(n)) ||
      !(got.error = frame::obtain_work<double>(n)) || !(got.save = frame::obtain_work<double>(n)) ||
      !(got.fsave = frame::obtain_work<double>(n)) || !(got.wpw = frame::obtain_work<double>(npw)) ||
      !(got.ipvt = frame::obtain_work<int32_t>(n)))
    return refuse();
  s.yh = std::move(got.yh);
  s.ymax = std::move(got.ymax);
  s.error = std::move(got.error);
  s.save = std::move(got.save);
  s.fsave = std::move(got.fsave);
  s.wpw = std::move(got.wpw);
  s.ipvt = std::move(got.ipvt);
  s.neq = neq;
  return true;
}

void drive(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
           const double* a, double* x, const double* xend, const double* tol, double* param,
           double* y) {
  if (*ido < 1 || *ido > 7) return post(kIdoRange, {*ido});
  if (*ido == 1) {
    if (!start_checks(*neq, param) || !obtain(s, *neq, param)) return;
  } else if (s.held() && *ido != 3 && *neq != s.neq) {
    return post(kNeqChanged, {*neq, s.neq});
  }
  const PagArrays w{s.yh.get(), s.ymax.get(), s.error.get(), s.save.get(),
                    s.fsave.get(), s.wpw.get(), s.ipvt.get()};
  di2pag(s, ido, neq, fcn, fcnj, a, x, xend, tol, param, y, w, ode::ivnorm);
}

}  // namespace

void divpag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj, const double* a,
            double* x, const double* xend, const double* tol, double* param, double* y) {
  {
    Routine guard("DIVPAG");
    drive(s, ido, neq, fcn, fcnj, a, x, xend, tol, param, y);
  }
  if (*ido == 3) release(s);
}

void di2pag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
            const double* a, double* x, const double* xend, const double* tol, double* param,
            double* y, const PagArrays& w, ode::VnormFn vnorm) {
  Routine guard("dI2PAG");
  const ode::OdeSystem sys = ode::host_system(fcn, fcnj);
  PagRun run{s.mem, kDivpagRules, sys, w, a, vnorm};
  pag_drive(run, *ido, *neq, *x, *xend, *tol, param, y);
}

DivpagState& divpag_state() {
  static DivpagState state;
  return state;
}

}  // namespace zolm::pag
