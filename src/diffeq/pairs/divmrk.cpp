// Driver of the Runge-Kutta pair suite (divmrk) and the hold word through
// which it tells di2mrk that it fixed the options (L15XG).
#include <cmath>
#include <cstdint>

#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_state.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "frame/workspace.h"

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

// The five arrays of a run, in the order of their requests; on a refusal
// none is kept and the storage message names N.
bool obtain_arrays(MrkState& s, int32_t n) {
  const int64_t nn = n;
  s.w_work = frame::obtain_work<double>(kWorkBlocks * nn);
  s.w_ymax = s.w_work ? frame::obtain_work<double>(nn) : nullptr;
  s.w_rmserr = s.w_ymax ? frame::obtain_work<double>(nn) : nullptr;
  s.w_thres = s.w_rmserr ? frame::obtain_work<double>(nn) : nullptr;
  s.w_param = s.w_thres ? frame::obtain_work<double>(kParams) : nullptr;
  if (s.w_param) {
    s.run_n = n;
    return true;
  }
  s.w_work.reset();
  s.w_ymax.reset();
  s.w_rmserr.reset();
  s.w_thres.reset();
  frame::post_storage(kStorageMark, kStorage, {n});
  return false;
}

void release_arrays(MrkState& s) {
  s.w_work.reset();
  s.w_ymax.reset();
  s.w_rmserr.reset();
  s.w_thres.reset();
  s.w_param.reset();
  s.run_n = 0;
}

void drive(MrkState& s, int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t,
           const double* tend, double* y, double* yprime) {
  const bool open = static_cast<bool>(s.w_work);
  // 2, 4, 5 and 6 continue a run: with none open there is nothing to use.
  const bool ido_usable = *ido >= 1 && *ido <= 6 && (*ido == 1 || *ido == 3 || open);
  if (!mrk_ido_n_accepted(ido_usable, *ido, *n)) return;
  // A restart (2, 4, 6) with N < 1 goes on to the set-up, which refuses it
  // with the message that names N.
  const bool restart_refused_by_setup = *n < 1 && *ido != 5;
  if (open && *ido != 1 && *ido != 3 && *n != s.run_n && !restart_refused_by_setup) {
    e1argi(1, *n);
    e1argi(2, s.run_n);
    post(kNChanged);
    return;
  }
  int32_t hold = 1;
  l15xg(1, hold);
  // A second start while a run is open is refused like a failed request,
  // and the open run stays as it was.
  bool ok = true;
  if (*ido == 1) {
    if (open) {
      frame::post_storage(kStorageMark, kStorage, {*n});
      ok = false;
    } else {
      ok = obtain_arrays(s, *n);
    }
  }
  if (ok) {
    const double tol = std::sqrt(dmach(4));
    const int64_t lenwrk = (*ido == 1 ? kWorkBlocks : kWorkLater) * s.run_n;
    di2mrk(ido, n, fcn, t, tend, y, yprime, &tol, s.w_thres.get(), s.w_param.get(),
           s.w_ymax.get(), s.w_rmserr.get(), s.w_work.get(), lenwrk);
  }
  hold = 0;
  l15xg(1, hold);
}

}  // namespace

void l15xg(int32_t iact, int32_t& value) {
  MrkState& s = mrk_state();
  if (iact == 0) {
    value = s.hold_word;
    return;
  }
  if (iact != 1) {
    Routine guard("L15XG");
    e1argi(1, iact);
    post(kIact);
  }
  s.hold_word = value;
}

void divmrk(MrkState& s, int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t, const double* tend, double* y,
            double* yprime) {
  {
    Routine guard("divmrk");
    drive(s, ido, n, fcn, t, tend, y, yprime);
  }
  if (*ido == 3) release_arrays(s);
}

MrkState& mrk_state() {
  static MrkState state;
  return state;
}

}  // namespace zolm::mrk
