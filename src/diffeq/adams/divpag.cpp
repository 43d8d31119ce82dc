// DIVPAG and dI2PAG: F_DIVPAG's solver on the Adams/BDF driver of pag.h.
// DIVPAG checks what sizes the work arrays and holds them from the start of
// a run (IDO = 1) to its end (IDO = 3); dI2PAG runs the driver on F_DIVPAG's
// own run memory with the host's FCN and FCNJ.
#include <cstdint>

#include "diffeq/adams/divpag.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"

namespace zolm::pag {

namespace {

constexpr Message kIdoRange{5, 7, "The status indicator IDO = %(i1).  It must be in the range 1 to 7."};
constexpr Message kStorage{5, 5,
                           "The required storage cannot be allocated.  The workspace requirement is "
                           "based on NEQ = %(i1), NMETH = %(i2), NPW = %(i3)."};
constexpr ode::StorageRefusal kRefusal{nullptr, kStorage};
// The arrays were sized for the NEQ of the start: another NEQ later would
// read and write past them.
constexpr Message kNeqChanged{5, 25,
                              "The number of equations NEQ = %(i1) is changed from NEQ = %(i2) of the "
                              "call with IDO = 1."};

void drive(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
           const double* a, double* x, const double* xend, const double* tol, double* param,
           double* y) {
  if (*ido < 1 || *ido > 7) return post(kIdoRange, I{*ido});
  if (*ido == 1) {
    if (!divpag_size_checks(*neq, param)) return;
    // Refused too while a run still holds its arrays.
    const int64_t n = *neq, nmeth = pag_nmeth(*neq, param), npw = pag_npw(*neq, param);
    if (!s.arrays.obtain(*neq, {nmeth, n, n, n, n, npw, n}, kRefusal, {n, nmeth, npw})) return;
  } else if (*ido != 3 && s.arrays.n_changed(*neq, kNeqChanged)) {
    return;
  }
  di2pag(s, ido, neq, fcn, fcnj, a, x, xend, tol, param, y, s.work(), ode::ivnorm);
}

}  // namespace

void divpag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
            const double* a, double* x, const double* xend, const double* tol, double* param,
            double* y) {
  {
    Routine guard("DIVPAG");
    drive(s, ido, neq, fcn, fcnj, a, x, xend, tol, param, y);
  }
  s.arrays.release_at_end(*ido);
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
