// State of the Runge-Kutta pair suite (MRKCOM and the static state of its
// routines), kept from the set-up through every call of one run: one problem
// per process.  The work arrays of divmrk are held here from IDO = 1 to
// IDO = 3.
#pragma once

#include <cstdint>

#include "diffeq/core/run_arrays.h"
#include "diffeq/pairs/mrk_pairs.h"
#include "frame/view.h"

namespace zolm::mrk {

// Entries of the state table, one per suite routine (index 0 is addressed
// by a name outside the list and used by none).
enum MrkRoutine : int {
  kMrkNone = 0,
  kMrkSetup = 1,     // dI3MRK
  kMrkInterval = 2,  // dI4MRK
  kMrkStats = 3,     // dI7MRK
  kMrkGlobal = 4,    // dI8MRK
  kMrkStep = 5,      // dI6MRK
  kMrkInterp = 6,    // dI14RK
  kMrkNewEnd = 7,    // dI5MRK
};

// State values: -1 not called since the set-up, 1 normal end, 2..6 the flags
// of the step integrator, -2 running / fresh step / statistics refused.
inline constexpr int32_t kMrkCatastrophic = 911;  // misuse detected here
inline constexpr int32_t kMrkReported = 912;      // misuse elsewhere reported

// Evaluations after which the step integrator warns (3,33).
inline constexpr int32_t kMrkMaxFcn = 50000;

// Blocks of N doubles in WORK, in this order, then the stage vectors.
enum MrkBlock : int {
  kBlkThres = 0,
  kBlkErrEst,
  kBlkWeights,
  kBlkYold,
  kBlkScratch,  // the trial solution YNEW
  kBlkY,
  kBlkYp,
  kBlkStages,  // stage vector k (1..) at kBlkStages + k - 1
};

// Options of di2mrk, read at IDO = 1 and 6 and kept for the run.
struct MrkOptions {
  double hfirst = 0.0;
  int32_t method = 3;
  char task = 'u';
};

struct MrkState {
  MrkOptions options;

  // Machine constants (MRKMCP).
  double roundoff = 0.0, sqrrmc = 0.0, cubrmc = 0.0, thrmin = 0.0;

  // Method constants (MRKCOF) and the derived step-size limits.
  MrkPair pair{};
  double hrelmin = 0.0;  // ROUNDOFF / the smallest distance between two nodes of the pair

  // Problem (set-up).
  int32_t n = 0;
  double tstart = 0.0, tend = 0.0, dir = 1.0, tol = 0.0, hmin = 0.0;
  bool interval_task = true;  // TASK "u"; false: step integration ("c")
  bool auto_first = true;     // the first step size is chosen by the suite
  double* work = nullptr;     // the caller's WORK

  // Integration (dI6MRK).
  double t = 0.0, told = 0.0, h = 0.0, hold = 0.0, hbar = 0.0, err = 0.0, errold = 0.0;
  bool first = true, enlarging = false, stage_check = false, last = false;
  bool at_tend = false;  // the last call of the step integrator ended at TEND
  int32_t nfcn = 0;      // evaluations since the set-up or the last (3,33)
  int32_t nfcn_acc = 0;  // evaluations accumulated before that message
  int32_t okstp = 0, flstp = 0;
  int32_t ntend = 0;  // efficiency counter

  // Interval integrator (dI4MRK).
  double tgotlast = 0.0, tend0 = 0.0;
  bool interval_started = false;

  // Stiffness test (MRKSTF): failures since the last check point and the
  // ratio estimate of the last pass.
  int32_t stiff_fails = 0;
  double stiff_rold = 0.0;

  // State table, the hard-failure flag, the message-line count.
  int32_t states[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  bool hard_failure = false;
  int32_t line_count = 0;

  // Hold word of L15XG: 1 while divmrk has fixed the options.
  int32_t hold_word = 0;

  // Block b (a MrkBlock, or kBlkStages + k - 1 for stage vector k) of WORK.
  double* block(int b) const { return Mat1<double>(work, n).col(b + 1); }

  // Work arrays of divmrk, held from IDO = 1 to IDO = 3, with their N:
  // WORK, YMAX, RMSERR, THRES, PARAM.
  ode::RunArrays<double, double, double, double, double> arrays;
};

MrkState& mrk_state();

}  // namespace zolm::mrk
