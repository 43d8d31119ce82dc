// The state table of the Runge-Kutta pair suite (MRKSTT, MRKHFL, MRKERR,
// MRKLNC) and its set-up dI3MRK.
#include <algorithm>
#include <cmath>
#include <string>

#include "diffeq/pairs/mrk_messages.h"
#include "diffeq/pairs/mrk_suite.h"

namespace zolm::mrk {

void mrkstt(MrkState& s, bool ask, MrkRoutine routine, int32_t& state) {
  if (ask) {
    state = mrk_catastrophic(s) ? kMrkCatastrophic : s.states[routine];
  } else if (state == -1 && routine == kMrkSetup) {
    std::fill(std::begin(s.states), std::end(s.states), -1);
  } else if (s.states[routine] != kMrkCatastrophic) {
    s.states[routine] = state;
  }
}

bool mrk_catastrophic(MrkState& s) {
  return std::find(std::begin(s.states), std::end(s.states), kMrkCatastrophic) != std::end(s.states);
}

void mrkhfl(MrkState& s, bool ask, bool& on) {
  if (ask)
    on = s.hard_failure;
  else
    s.hard_failure = on;
}

void mrkerr(MrkState& s, int32_t state, MrkRoutine routine, int32_t& flag) {
  flag = state;
  mrkstt(s, false, routine, state);
  bool on = state >= kMrkCatastrophic;
  mrkhfl(s, false, on);
}

void mrklnc(MrkState& s, bool ask, int32_t& count) {
  if (ask)
    count = s.line_count;
  else
    s.line_count = count;
}

void mrk_fcn(MrkState& s, const ode::OdeSystem& sys, double t, const double* y, double* yp) {
  const int32_t n = s.n;
  sys.f(&n, &t, y, yp);
  ++s.nfcn;
}

namespace {

// The first failing check of the set-up's arguments, posted; false if any.
bool setup_checks(MrkState& s, int32_t n, double tstart, double tend, double tol,
                  const double* thres, int32_t method, char task) {
  using namespace mrk_msg;
  if (task != 'U' && task != 'u' && task != 'C' && task != 'c') {
    post(kTask, L{std::string(1, task)});
  } else if (n < 1) {
    post(kN, I{n});
  } else if (method < 1 || method > 3) {
    post(kMethod, I{method});
  } else if (tstart == tend) {
    post(kTEqualsTend, D{tstart});
  } else if (tol > 0.01 || tol < s.roundoff) {
    post(kTol, D{tol}, D{s.roundoff});
  } else {
    for (int i = 0; i < n; ++i) {
      if (thres[i] < s.thrmin) {
        // The text reads D2 and D3 and no D1, which numbering each kind
        // from 1 cannot give: the arguments are stored one by one.
        e1argi(1, i + 1);
        e1argd(2, thres[i]);
        e1argd(3, s.thrmin);
        post(kThres);
        return false;
      }
    }
    return true;
  }
  return false;
}

}  // namespace

void di3mrk(MrkState& s, int32_t n, double tstart, const double* y, double tend, double tol,
            const double* thres, int32_t method, char task, double hfirst, double* work,
            int64_t lenwrk) {
  using namespace mrk_msg;
  int32_t reset = -1, flag = 0;
  mrkstt(s, false, kMrkSetup, reset);
  mrkmcp(s);
  int32_t state = kMrkCatastrophic;
  if (setup_checks(s, n, tstart, tend, tol, thres, method, task)) {
    int nstage = 0, ninterp = 0;
    bool keep = false;
    mrkcof(s, method, nstage, keep, ninterp);
    s.tstart = tstart;
    s.t = tstart;
    s.told = tstart;
    s.tend = tend;
    s.dir = tend - tstart < 0.0 ? -1.0 : 1.0;
    s.n = n;
    s.tol = tol;
    s.interval_task = task == 'U' || task == 'u';
    s.hmin = std::max(s.thrmin, s.hrelmin * std::max(std::fabs(tstart), std::fabs(tend)));
    const double dist = std::fabs(tend - tstart);
    double hf = std::fabs(hfirst);
    if (hf < s.hmin || hf > dist) hf = 0.0;
    s.auto_first = hf == 0.0;
    s.h = s.auto_first ? std::max(dist / 8.0, s.hmin) : hf;
    s.hold = 0.0;
    s.hbar = 0.0;
    s.err = 0.0;
    s.errold = 0.0;
    s.nfcn = 0;
    s.nfcn_acc = 0;
    s.okstp = 0;
    s.flstp = 0;
    s.ntend = 0;
    s.first = true;
    s.enlarging = false;
    s.stage_check = false;
    s.last = false;
    s.at_tend = false;
    s.interval_started = false;
    s.stiff_fails = 0;
    s.stiff_rold = 0.0;
    s.work = work;
    // WORK: seven blocks of N, then the stage vectors.  The interpolant of
    // METHODS 1 and 2 and the global-error assessment, whose blocks would
    // follow, are not built.
    const int64_t needed = static_cast<int64_t>(kBlkStages + nstage) * n;
    if (lenwrk < needed) {
      post(kLenwrk, L{std::to_string(lenwrk)}, L{std::to_string(needed)});
    } else if (!std::isfinite(dist) || !(dist >= s.hmin)) {
      // Neither has a NaN or infinite end, nor an interval longer than the
      // largest double (finite ends of opposite sign): its step size would
      // be infinite, and halving it would never end.
      post(kTooClose, D{dist}, D{s.hmin});
    } else {
      std::copy(thres, thres + n, s.block(kBlkThres));
      std::copy(y, y + n, s.block(kBlkY));
      state = 1;
    }
  }
  mrkerr(s, state, kMrkSetup, flag);
}

}  // namespace zolm::mrk
