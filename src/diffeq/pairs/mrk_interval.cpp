// Interval integration of the Runge-Kutta pair suite (dI4MRK), the new end
// point of the step integration (dI5MRK) and the statistics (dI7MRK).
#include <algorithm>
#include <cmath>

#include "diffeq/pairs/mrk_messages.h"
#include "diffeq/pairs/mrk_suite.h"

namespace zolm::mrk {

namespace {

// Takes Y from the state's own block, not from the caller's array. YMAX only grows: 2.0 with y =
// -3.0 becomes 3.0, and a NaN in y leaves it as it was.
void track_ymax(const MrkState& s, double* ymax) {
  const double* y = s.block(kBlkY);
  for (int i = 0; i < s.n; ++i) ymax[i] = std::max(ymax[i], std::fabs(y[i]));
}

// Posts a refusal with its arguments (typed as post takes them) and records
// the routine's state.
template <class... Args>
void refuse(MrkState& s, const Message& m, int32_t state, MrkRoutine routine, int32_t& flag,
            Args... args) {
  post(m, args...);
  mrkerr(s, state, routine, flag);
}

}  // namespace

void di4mrk(MrkState& s, const ode::OdeSystem& sys, double twant, double& tgot, double* y,
            double* yprime, double* ymax, int32_t& uflag) {
  using namespace mrk_msg;
  // Read before the entry is overwritten with -2 below; a 5 or 6 here is the failure that the
  // previous call recorded.
  const int32_t own = s.states[kMrkInterval];
  if (mrk_catastrophic(s)) return refuse(s, kI4Catastrophic, kMrkReported, kMrkInterval, uflag);
  if (s.states[kMrkSetup] == -1) return refuse(s, kI4NoSetup, kMrkCatastrophic, kMrkInterval, uflag);
  if (!s.interval_task) return refuse(s, kI4StepTask, kMrkCatastrophic, kMrkInterval, uflag);
  if (own == 5 || own == 6) return refuse(s, kI4Failed, kMrkCatastrophic, kMrkInterval, uflag);
  int32_t running = -2;
  // While the entry is -2, di5mrk accepts a call in an interval task; without this mark it would
  // refuse the one made below.
  mrkstt(s, false, kMrkInterval, running);

  const bool first_call = !s.interval_started;
  if (first_call) {
    // The step integrator steps exactly to TWANT (no interpolation is
    // built, for any pair).
    s.interval_started = true;
    // The set-up's TEND stays in TEND0 as the outer limit, because TEND itself now follows each
    // TWANT.
    s.tend0 = s.tend;
    s.tend = twant;
    s.tgotlast = s.tstart;
    tgot = s.tstart;
    const double* yw = s.block(kBlkY);
    for (int i = 0; i < s.n; ++i) ymax[i] = std::fabs(yw[i]);
    // An automatic first step must not pass TWANT: a set-up from 0 to 8 gives H = 1, and TWANT =
    // 0.5 cuts it to 0.5, but never below the smallest usable step.
    if (s.auto_first)
      s.h = std::max(std::min(std::fabs(s.h), std::fabs(twant - s.tstart)),
                     std::max(s.hrelmin * std::max(std::fabs(s.tstart), std::fabs(s.tend)), s.thrmin));
  } else if (s.tgotlast == s.tend0) {
    // Recorded as catastrophic: the statistics that follow refuse (5,36).
    return refuse(s, kI4AtTend, kMrkCatastrophic, kMrkInterval, uflag);
  }

  // TWANT must lie beyond the last point reached and not beyond the
  // set-up's TEND (a NaN lies nowhere).
  if (!((twant - s.tgotlast) * s.dir > 0.0))
    return refuse(s, kI4Twant, kMrkCatastrophic, kMrkInterval, uflag);
  if (!((twant - s.tend0) * s.dir <= 0.0)) {
    const bool near = std::fabs(twant - s.tend0) <
                      std::max(s.hrelmin * std::max(std::fabs(twant), std::fabs(s.tend0)), s.thrmin);
    return refuse(s, near ? kI4TwantNearTend : kI4Twant, kMrkCatastrophic, kMrkInterval, uflag);
  }
  const double d = std::max(s.hrelmin * std::max(std::fabs(twant), std::fabs(s.tgotlast)), s.thrmin);
  if (std::fabs(twant - s.tgotlast) < d)
    return refuse(s, kI4TwantClose, kMrkCatastrophic, kMrkInterval, uflag, D{d});

  bool hard = false;
  int32_t state = 1;
  if (!first_call) {
    di5mrk(s, twant);
    // di5mrk returns nothing, so a refusal shows only in the hard-failure mark. Every mrkerr
    // rewrites that mark, hence it is read at once.
    mrkhfl(s, true, hard);
  }
  if (!hard) {
    if (s.t != s.tstart) track_ymax(s, ymax);
    for (;;) {
      // The exact comparison relies on the step integrator landing on TEND itself, which is TWANT
      // here.
      if (s.t == twant) {
        tgot = twant;
        break;
      }
      double tnow = 0.0;
      int32_t cflag = 0;
      di6mrk(s, sys, tnow, y, yprime, cflag);
      track_ymax(s, ymax);
      if (cflag == 1) continue;
      if (cflag >= kMrkCatastrophic) {
        hard = true;
        break;
      }
      // CFLAG 2 ends this call but not the run: state 2 is not among those refused at the next
      // entry, and TGOT tells how far it came.
      if (cflag == 2) post(kI4Efficiency);
      state = cflag;
      tgot = s.t;
      break;
    }
  }
  if (hard) {
    post(kI4Internal);
    state = kMrkCatastrophic;
  }
  s.tgotlast = tgot;
  mrkerr(s, state, kMrkInterval, uflag);
}

// FLAG is dropped on return; callers learn the outcome from the state table or the hard-failure
// mark.
void di5mrk(MrkState& s, double tendnu) {
  using namespace mrk_msg;
  int32_t flag = 0;
  const int32_t step = s.states[kMrkStep];
  if (mrk_catastrophic(s)) return refuse(s, kI5Catastrophic, kMrkReported, kMrkNewEnd, flag);
  if (s.interval_task && s.states[kMrkInterval] != -2)
    return refuse(s, kI5IntervalTask, kMrkCatastrophic, kMrkNewEnd, flag);
  if (step == -1) return refuse(s, kI5NoStep, kMrkCatastrophic, kMrkNewEnd, flag);
  if (step == 5 || step == 6)
    return refuse(s, kI5StepFailed, kMrkCatastrophic, kMrkNewEnd, flag, I{step});
  const Message* bad = nullptr;
  // Written as negated comparisons so that a NaN is refused too, as is TENDNU equal to T.
  if (s.dir > 0.0 && !(tendnu > s.t))
    bad = &kI5Positive;
  else if (s.dir < 0.0 && !(tendnu < s.t))
    bad = &kI5Negative;
  if (bad) return refuse(s, *bad, kMrkCatastrophic, kMrkNewEnd, flag, D{s.t}, D{tendnu});
  const double bound = std::max(s.hrelmin * std::max(std::fabs(tendnu), std::fabs(s.t)), s.thrmin);
  if (std::fabs(tendnu - s.t) < bound)
    return refuse(s, kI5TooClose, kMrkCatastrophic, kMrkNewEnd, flag, D{s.t},
                  D{std::fabs(tendnu - s.t)}, D{bound});
  // T, the step size and the counters stay, so the integration goes on from the point reached
  // instead of starting again.
  s.tend = tendnu;
  s.last = false;
  mrkerr(s, 1, kMrkNewEnd, flag);
}

// The outputs are written only when all checks pass, so the caller presets them and looks at the
// statistics entry before using them.
void di7mrk(MrkState& s, int32_t& totfcn, int32_t& stpcst, double& waste, int32_t& stpsok,
            double& hnext) {
  using namespace mrk_msg;
  int32_t flag = 0;
  const int32_t step = s.states[kMrkStep];
  if (mrk_catastrophic(s)) return refuse(s, kI7Catastrophic, kMrkReported, kMrkStats, flag);
  // The -2 comes from an earlier statistics call after a failed step: one such call is answered,
  // the next is refused.
  if (s.states[kMrkStats] == -2) return refuse(s, kI7Failed, kMrkCatastrophic, kMrkStats, flag);
  if (step == -1)
    return refuse(s, s.interval_task ? kI7NoInterval : kI7NoStep, kMrkCatastrophic, kMrkStats, flag);
  totfcn = s.nfcn + s.nfcn_acc;
  stpcst = s.pair.cost;
  // Share of failed steps: 2 failed and 8 accepted give 0.2. With fewer than two accepted steps it
  // is 0, which also avoids 0/0.
  waste = s.okstp >= 2 ? static_cast<double>(s.flstp) / (s.flstp + s.okstp) : 0.0;
  stpsok = s.okstp;
  hnext = s.h;
  mrkerr(s, step == 5 || step == 6 ? -2 : 1, kMrkStats, flag);
}

}  // namespace zolm::mrk
