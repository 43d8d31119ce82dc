// DMOLCH: the method of lines with work arrays of its own, held from the
// start (IDO = 1) to the end (IDO = 3) of a run; after the end it puts back
// the first 30 values of option 11 as they were at the start, so that the
// run leaves only its statistics (entries 31 to 50) in the option.
#include <cstdint>

#include "diffeq/mol/mol_api.h"
#include "diffeq/mol/mol_state.h"
#include "frame/errors.h"

namespace zolm::mol {

namespace {

constexpr Message kNpdes{5, 1, "The number of equations NPDES = %(I1).  It must be at least 1."};
constexpr Message kNx{5, 2, "The number of mesh points NX = %(I1). It must be at least 1."};
// The same check for one mesh point, which is no mesh interval: the
// discretisation needs two.
constexpr Message kNxOne{5, 2, "The number of mesh points NX = %(I1).  It must be at least 2."};
constexpr Message kStorage{5, 3,
                           "The required storage cannot be allocated.  Workspace allocation based "
                           "on NPDES = %(i1) and NX = %(i2)."};
constexpr ode::StorageRefusal kRefusal{nullptr, kStorage};
constexpr Message kIdo{5, 4, "The status indicator IDO = %(I1).  It must be in the range 1 to 7."};

// The start: options kept, checks, work arrays; true when dM2LCH is to run.
bool start(MolState& s, int32_t npdes, int32_t nx) {
  double values[kOptionCount];
  get_option(values);
  // A start while a run still holds the arrays fails below; the values that
  // run kept are not replaced.
  const bool held = s.arrays.held();
  if (!held)
    for (int i = 0; i < kOptionCount; ++i) s.start_values[i] = values[i];
  if (npdes < 1) post(kNpdes, I{npdes});
  // One mesh interval at least (see dM2LCH).
  if (nx < 1) post(kNx, I{nx});
  if (nx == 1) post(kNxOne, I{nx});
  if (n1rty(0) > 0) return false;
  // Arrays still held by a run that was not ended make the request fail.
  return s.arrays.obtain(npdes, {dmolch_doubles(npdes, nx), dmolch_ints(npdes, nx)}, kRefusal,
                         {npdes, nx});
}

// After the IDO = 3 call: entries 1..30 as at the start, the statistics as
// the run left them.
void restore_options(MolState& s) {
  double values[kOptionCount];
  get_option(values);
  for (int i = 0; i < kRestored; ++i) values[i] = s.start_values[i];
  put_option(values);
}

}  // namespace

void dmolch(MolState& s, int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd, const int32_t* npdes,
            double* t, const double* tend, const int32_t* nx, const double* xbreak,
            const double* tol, const double* hinit, double* y, const int32_t* ldy) {
  {
    Routine guard("DMOLCH");
    if (*ido < 1) {
      // Refused before the options are read: the values kept by an open
      // run stay as they are.
      post(kIdo, I{*ido});
      return;
    }
    if (*ido > 7) post(kIdo, I{*ido});  // dM2LCH refuses it too, with its own message
    if (*ido == 1) {
      if (!start(s, *npdes, *nx)) return;
    }
    dm2lch(s, ido, fcnpde, fcnbnd, npdes, t, tend, nx, xbreak, tol, hinit, y, ldy,
           s.arrays.get<0>(), s.arrays.get<1>());
  }
  // After DMOLCH's name is popped, as a host's own calls of the options
  // manager would be.
  if (s.arrays.release_at_end(*ido)) restore_options(s);
}

MolState& mol_state() {
  static MolState state;
  return state;
}

}  // namespace zolm::mol
