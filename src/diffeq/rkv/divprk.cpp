// Driver of the Runge-Kutta-Verner solver: checks IDO and NEQ and holds the
// work array of a run from its start (IDO = 1) to its end (IDO = 3).
#include <cstdint>

#include "diffeq/rkv/divprk.h"
#include "diffeq/core/ivnorm.h"
#include "diffeq/rkv/prk_state.h"
#include "frame/errors.h"

namespace zolm::rkv {

namespace {

constexpr Message kIdoRange{5, 2, "The status indicator IDO = %(i1).  It must be in the range 1 to 6."};
constexpr Message kNeq{5, 1, "The number of equations NEQ = %(i1).  It must be at least 1."};
constexpr Message kStorageMark{5, 8, " "};
constexpr Message kStorage{5, 8,
                           "The required storage cannot be allocated.  Workspace allocation based on "
                           "NEQ = %(i1)."};
// The work array was sized for the NEQ of the start: a larger NEQ later
// would write past it, so a changed NEQ is refused.
constexpr Message kNeqChanged{5, 15,
                              "The number of equations NEQ = %(i1) is changed from NEQ = %(i2) of the "
                              "call with IDO = 1."};

constexpr ode::StorageRefusal kRefusal{&kStorageMark, kStorage};
constexpr int64_t kBlocks = 10;  // K1..K8, YTEMP, YMAX

void drive(PrkState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, double* x,
           const double* xend, const double* tol, double* param, double* y) {
  if (*ido < 1 || *ido > 6) {
    post(kIdoRange, I{*ido});
    return;
  }
  if (*ido == 1) {
    if (*neq < 1) {
      post(kNeq, I{*neq});
      return;
    }
    // Refused too while a run is still open.
    if (!s.arrays.obtain(*neq, {kBlocks * *neq}, kRefusal, {*neq})) return;
  } else if (*ido != 3 && s.arrays.n_changed(*neq, kNeqChanged)) {
    return;
  }
  di2prk(s, ode::host_system(fcn), ido, neq, x, xend, tol, param, y, ode::ivnorm,
         s.arrays.get<0>());
}

}  // namespace

void divprk(PrkState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, double* x,
            const double* xend, const double* tol, double* param, double* y) {
  {
    Routine guard("DIVPRK");
    drive(s, ido, neq, fcn, x, xend, tol, param, y);
  }
  s.arrays.release_at_end(*ido);
}

PrkState& prk_state() {
  static PrkState state;
  return state;
}

}  // namespace zolm::rkv
