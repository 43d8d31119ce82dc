// Driver of the Runge-Kutta pair suite (divmrk) and the hold word through
// which it tells di2mrk that it fixed the options (L15XG).
#include <cmath>
#include <cstdint>

#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_state.h"
#include "frame/errors.h"
#include "frame/machine.h"

namespace zolm::mrk {

namespace {

constexpr Message kStorageMark{5, 2, " "};
constexpr Message kStorage{5, 2,
                           "The required storage cannot be allocated.  The specified N may be too "
                           "large, where N = %(I1)."};
// The work arrays were sized for the N of the start: another N later would
// read and write past them, so it is refused.
constexpr Message kNChanged{5, 3,
                            "The number of equations N = %(i1) is changed from N = %(i2) of the call "
                            "with IDO = 1."};
constexpr Message kIact{3, 1,
                        "The value of IACT must be 0 to read from or 1 to write to the hold area.  "
                        "IACT currently has a value of %(I1)."};

constexpr int64_t kWorkBlocks = 39;  // WORK at the start: 39*N doubles
constexpr int64_t kWorkLater = 32;   // LENWRK passed on later calls
constexpr int64_t kParams = 50;

constexpr ode::StorageRefusal kRefusal{&kStorageMark, kStorage};

void drive(MrkState& s, int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t,
           const double* tend, double* y, double* yprime) {
  const bool open = s.arrays.held();
  // 2, 4, 5 and 6 continue a run: with none open there is nothing to use.
  const bool ido_usable = *ido >= 1 && *ido <= 6 && (*ido == 1 || *ido == 3 || open);
  if (!mrk_ido_n_accepted(ido_usable, *ido, *n)) return;
  // A restart (2, 4, 6) with N < 1 goes on to the set-up, which refuses it
  // with the message that names N.
  const bool restart_refused_by_setup = *n < 1 && *ido != 5;
  if (*ido != 1 && *ido != 3 && !restart_refused_by_setup && s.arrays.n_changed(*n, kNChanged))
    return;
  int32_t hold = 1;
  l15xg(s, 1, hold);
  // The five arrays in the order of their requests: WORK (39*N), YMAX,
  // RMSERR, THRES (N each), PARAM.  A second start while a run is open is
  // refused like a failed request, and the open run stays as it was.
  const int64_t nn = *n;
  const bool ok =
      *ido != 1 || s.arrays.obtain(*n, {kWorkBlocks * nn, nn, nn, nn, kParams}, kRefusal, {nn});
  if (ok) {
    const double tol = std::sqrt(dmach(4));
    const int64_t lenwrk = (*ido == 1 ? kWorkBlocks : kWorkLater) * s.arrays.n();
    const ode::OdeSystem sys = ode::host_system_unswitched(fcn);
    auto& a = s.arrays;
    di2mrk(s, sys, ido, n, t, tend, y, yprime, &tol, a.get<3>(), a.get<4>(), a.get<1>(),
           a.get<2>(), a.get<0>(), lenwrk);
  }
  hold = 0;
  l15xg(s, 1, hold);
}

}  // namespace

void l15xg(MrkState& s, int32_t iact, int32_t& value) {
  if (iact == 0) {
    value = s.hold_word;
    return;
  }
  if (iact != 1) {
    Routine guard("L15XG");
    post(kIact, I{iact});
  }
  s.hold_word = value;
}

void divmrk(MrkState& s, int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t,
            const double* tend, double* y, double* yprime) {
  {
    Routine guard("divmrk");
    drive(s, ido, n, fcn, t, tend, y, yprime);
  }
  s.arrays.release_at_end(*ido);
}

MrkState& mrk_state() {
  static MrkState state;
  return state;
}

}  // namespace zolm::mrk
