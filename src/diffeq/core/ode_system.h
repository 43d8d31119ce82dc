// The system an initial-value integrator solves, handed to it as an
// argument: the right-hand side f(x, y), the Jacobian df/dy, and whether
// their calls run inside the user-call switch.  Host functions do (a library
// routine they call counts as entered from host code); a library caller's
// own evaluations (the method of lines builds f from its PDE functions) do
// not.  Every argument goes by address, as the host forms take them.
#pragma once

#include <cstdint>

#include "frame/errors.h"
#include "zolm32.h"

namespace zolm::ode {

struct OdeSystem {
  // The host's FCN(N, X, Y, YPRIME) and FCNJ(N, X, Y, PD); used when set.
  ZOLM_FCN fcn = nullptr;
  ZOLM_FCNJ fcnj = nullptr;
  // A library caller's forms, called with ctx; used when the host forms are
  // not set.  A system without any Jacobian leaves PD as it finds it.
  void (*rhs)(void* ctx, const int32_t* n, const double* x, const double* y,
              double* yprime) = nullptr;
  void (*jac)(void* ctx, const int32_t* n, const double* x, const double* y,
              double* pd) = nullptr;
  void* ctx = nullptr;
  bool user_call = true;

  void f(const int32_t* n, const double* x, const double* y, double* yprime) const {
    bracket([&] { eval_f(n, x, y, yprime); });
  }
  void jacobian(const int32_t* n, const double* x, const double* y, double* pd) const {
    bracket([&] { eval_j(n, x, y, pd); });
  }

 private:
  template <class Call>
  void bracket(Call call) const {
    if (user_call) {
      UserCall uc;
      call();
    } else {
      call();
    }
  }
  void eval_f(const int32_t* n, const double* x, const double* y, double* yprime) const {
    if (fcn) {
      fcn(n, x, y, yprime);
    } else {
      rhs(ctx, n, x, y, yprime);
    }
  }
  void eval_j(const int32_t* n, const double* x, const double* y, double* pd) const {
    if (fcnj) {
      fcnj(n, x, y, pd);
    } else if (jac) {
      jac(ctx, n, x, y, pd);
    }
  }
};

// The host's functions, called inside the user-call switch.
inline OdeSystem host_system(ZOLM_FCN fcn, ZOLM_FCNJ fcnj = nullptr) {
  OdeSystem s;
  s.fcn = fcn;
  s.fcnj = fcnj;
  s.user_call = true;
  return s;
}

// The host's FCN called outside the user-call switch (the pair suite's way).
inline OdeSystem host_system_unswitched(ZOLM_FCN fcn) {
  OdeSystem s = host_system(fcn);
  s.user_call = false;
  return s;
}

}  // namespace zolm::ode
