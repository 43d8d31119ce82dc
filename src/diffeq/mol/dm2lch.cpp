// dM2LCH: the method of lines with the caller's work arrays.  The IDO
// protocol, the argument checks of a start, the options (double option 11 of
// chapter 5 of "KALO", read at the start and written back with the
// statistics on every return of a call that belongs to the run), the initial
// state, the matrix A, the call of the driver DM3LCH and the solution back
// into Y.
#include <cmath>
#include <cstdint>

#include "diffeq/mol/mol.h"
#include "diffeq/mol/mol_api.h"
#include "diffeq/mol/mol_driver.h"
#include "diffeq/mol/mol_state.h"
#include "frame/errors.h"

namespace zolm::mol {

namespace {

constexpr Message kNpdes{5, 1, "The number of equations NPDES = %(I1).  It must be at least 1."};
constexpr Message kNx{5, 2, "The number of mesh points NX = %(I1).  It must be at least 1."};
// The same check for one mesh point, which is no mesh interval: the
// discretisation needs two.
constexpr Message kNxOne{5, 2, "The number of mesh points NX = %(I1).  It must be at least 2."};
constexpr Message kIdo{5, 4, "The status indicator IDO = %(I1).  It must be in the range 1 to 7."};
constexpr Message kTol{5, 5, "The tolerance TOL = %(d1).  It must be greater than zero."};
constexpr Message kHinit{5, 6, "The initial step size HINIT = %(d1).  It must be non-negative."};
constexpr Message kLdy{5, 7,
                       "The leading dimension of Y cannot be less than NPDES, but LDY = %(I1) and "
                       "NPDES = %(I2) are given."};
constexpr Message kMesh{5, 8,
                        "The array of mesh points XBREAK must be a strictly increasing sequence, but "
                        "XBREAK(%(I1)) = %(d1) and XBREAK(%(I2)) = %(d2) are given."};
constexpr Message kRestart{5, 9,
                           "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, "
                           "or if the previous call was made with IDO = 3."};
constexpr Message kNotStarted{5, 10,
                              "IDO has been set to %(I1), but the routine has not been initialized "
                              "in a call with IDO = 1."};
// 4 to 7 continue the step that asked for them: any other value would resume
// the stepper where no step waits (reading parts of WK that were never set).
constexpr Message kNotAnswer{5, 17,
                             "The status indicator IDO = %(I1) does not answer the last return of the "
                             "routine, made with IDO = %(I2)."};
// Refused before any step: a non-finite T or TEND would never pass the
// output test, and no collocation stands on an infinite mesh point.
constexpr Message kTimes{5, 12,
                         "The time T = %(d1) and the time TEND = %(d2) must both be finite."};
constexpr Message kMeshFinite{5, 13,
                              "The mesh point XBREAK(%(I1)) = %(d1) must be finite."};

// The IDO protocol; false when the call is refused.  A continuation without
// work arrays (F_DMOLCH on a run that F_DM2LCH started) counts as no run.
bool protocol(MolState& s, int32_t ido, bool have_work) {
  if (ido == 1 && s.initialised == 1) {
    post(kRestart);
    return false;
  }
  // 4 to 7 answer the solver's own returns: without a run there is nothing
  // to answer, and no work array to touch.  After a start refused by its
  // checks (or by the driver) only IDO = 3 is taken: there is no state to
  // continue.
  if (ido >= 2 && ido <= 7 && (s.initialised == 0 || (ido != 3 && (!s.driven || !have_work)))) {
    post(kNotStarted, I{ido});
    return false;
  }
  if (ido < 1 || ido > 7) {
    post(kIdo, I{ido});
    return false;
  }
  if (ido >= 4 && ido != s.mem.drv.returned) {
    post(kNotAnswer, I{ido}, I{s.mem.drv.returned});
    return false;
  }
  return true;
}

// The checks of a start, in order; each failure posts.
void check_start(int32_t npdes, int32_t nx, const double* xbreak, double tol, double hinit,
                 int32_t ldy) {
  if (npdes < 1) post(kNpdes, I{npdes});
  // One mesh interval at least: the right-hand side reads XBREAK(2).
  if (nx < 1) post(kNx, I{nx});
  if (nx == 1) post(kNxOne, I{nx});
  if (!(tol > 0.0) || !std::isfinite(tol)) post(kTol, D{tol});
  if (!(hinit >= 0.0) || !std::isfinite(hinit)) post(kHinit, D{hinit});
  if (ldy < npdes) post(kLdy, I{ldy}, I{npdes});
  Vec1<const double> xb(xbreak);
  bool increasing = true;
  for (int32_t i = 2; i <= nx && increasing; ++i) {
    if (xb(i) > xb(i - 1)) continue;
    post(kMesh, D{xb(i - 1)}, D{xb(i)}, I{i - 1}, I{i});
    increasing = false;
  }
  for (int32_t i = 1; i <= nx && increasing; ++i) {
    if (std::isfinite(xb(i))) continue;
    post(kMeshFinite, D{xb(i)}, I{i});
    break;
  }
}

bool times_finite(double t, double tend) {
  if (std::isfinite(t) && std::isfinite(tend)) return true;
  post(kTimes, D{t}, D{tend});
  return false;
}

Problem problem_in(const MolState& s, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd, const double* xbreak,
                   double* wk) {
  Problem p;
  p.shape = s.shape;
  p.fcnpde = fcnpde;
  p.fcnbnd = fcnbnd;
  p.xbreak = xbreak;
  p.u = wk + s.part.u;
  p.ux = wk + s.part.ux;
  p.uxx = wk + s.part.uxx;
  p.alpha = wk + s.part.alpha;
  p.beta = wk + s.part.beta;
  return p;
}

}  // namespace

void dm2lch(MolState& s, int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd, const int32_t* npdes,
            double* t, const double* tend, const int32_t* nx, const double* xbreak,
            const double* tol, const double* hinit, double* y, const int32_t* ldy, double* wk,
            int32_t* iwk) {
  Routine guard("dM2LCH");
  if (!protocol(s, *ido, wk != nullptr && iwk != nullptr)) return;
  if (*ido == 3) {
    s.initialised = 0;
    if (s.set_up) put_option(s.param);  // a refused start has no run to report
    s.set_up = s.driven = false;
    return;
  }
  const bool start = *ido == 1;
  if (start) {
    s.initialised = 1;
    check_start(*npdes, *nx, xbreak, *tol, *hinit, *ldy);
  }
  // Y is written with the LDY of each call: one below the run's NPDES would
  // write past it.
  if (!start && *ldy < s.shape.npdes) post(kLdy, I{*ldy}, I{s.shape.npdes});
  // A refused check leaves the run open (IDO = 3 ends it) but writes nothing
  // back.
  if (!times_finite(*t, *tend) || guard.failed()) return;

  if (start) {
    s.set_up = true;
    s.shape = Shape{*npdes, *nx};
    s.part = partition(s.shape);
    get_option(s.param);
    s.param[0] = *hinit;
    s.param[14] = s.param[15] = s.shape.band();
    put_option(s.param);
  }
  const Problem p = problem_in(s, fcnpde, fcnbnd, xbreak, wk);
  if (start) {
    // The spline's scratch is the space of A, which is built after it.
    initial_state(s.shape, xbreak, Mat1<const double>(y, *ldy), s.param[16] != 0.0, wk + s.part.y,
                  wk + s.part.a, iwk);
    if (guard.failed()) {  // the spline refused the initial values: nothing to continue
      put_option(s.param);
      return;
    }
    dmlcha(p, *t, wk + s.part.a);
  }
  const bool driven = dm3lch(s.mem, ido, p, s.part, t, *tend, *tol, s.param, wk, iwk);
  if (start) s.driven = driven;
  // Any non-zero PARAM(17): the host gave the slopes and receives them back.
  store_solution(s.shape, wk + s.part.y, s.param[16] != 0.0, Mat1<double>(y, *ldy));
  put_option(s.param);
}

}  // namespace zolm::mol
