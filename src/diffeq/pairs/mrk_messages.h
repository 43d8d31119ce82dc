// Messages of the Runge-Kutta pair suite: the status message of divmrk and
// di2mrk, and those of the suite routines, all posted at the level of
// di2mrk (the suite routines push no name): the set-up's codes 1 to 9, the interval
// integrator's 10 to 20, the new end point's 21 to 26, the step integrator's
// 27 to 33, the statistics' 36 to 39 and the stiffness diagnosis, 56.  Codes
// 34, 35 and 40 to 55 belong to the global-error assessment and the
// interpolation, which this library does not build.
#pragma once

#include "frame/errors.h"

namespace zolm::mrk::mrk_msg {

// divmrk and di2mrk (the N message is the set-up's as well)
inline constexpr Message kIdoRange{5, 2,
                                   "The status indicator IDO = %(i1).  It must be in the range 1 to 6."};

// dI3MRK
inline constexpr Message kTask{5, 3,
                               "The first character of TASK has been set to %(L1) but it must be one "
                               "of 'U', 'u', 'C', or 'c'."};
// Posted by the IDO and N check at a start, and by the set-up when a restart brings N < 1.
inline constexpr Message kN{5, 1, "The number of equations N = %(i1).  It must be at least 1."};
// I1 is -1 when PARAM(2) is NaN or at least 2.0e9 in size. Fractions are cut off first: 3.7 runs
// METHOD 3, while 0.5 becomes 0 and is refused.
inline constexpr Message kMethod{5, 4, "The method indicator METHOD = %(i1).  It must be in the range 1 to 3."};
// Only exact equality ends here; ends that merely lie close together get as far as code 9, whose
// bound needs the constants of the METHOD.
inline constexpr Message kTEqualsTend{5, 5, "T and TEND have been set so that T = TEND = %(d1)."};
// D2 is ROUNDOFF, ten times DMACH(4), so the set-up must compute the machine constants before it
// checks its arguments.
inline constexpr Message kTol{5, 6,
                              "TOL has been set to %(d1), which is not permitted.  The range of "
                              "permitted values is (%(d2), 0.01)."};
// I1 counts from 1 and names the first component that is too small; later ones are not looked at.
// D3 is THRMIN, which is positive, so a threshold of 0 is refused.
inline constexpr Message kThres{5, 7,
                                "THRES(%(I1)) has been set to %(d2), which is less than the permitted "
                                "minimum %(d3)."};
// Both sizes are 64-bit and are passed as text. The need is the fixed blocks plus the stage
// vectors of the METHOD, times N, so it is known only after mrkcof.
inline constexpr Message kLenwrk{5, 8,
                                 "Not enough workspace has been supplied. LENWRK is set to %(L1), but "
                                 "must be at least %(L2)."};
// D2 is HMIN, which grows with the larger of ABS(T) and ABS(TEND). A NaN or infinite distance is
// reported here as well.
inline constexpr Message kTooClose{5, 9,
                                   "The values for T and TEND are not clearly distinguishable for the "
                                   "current method and precision. ABS(TEND-TSTART) = %(d1), but should "
                                   "be at least %(d2)."};

// dI4MRK
inline constexpr Message kI4Catastrophic{5, 10,
                                         "The subroutine I4MRK can not be due to the occurence of a "
                                         "catastrophic error elsewhere."};
// The set-up entry is -1 only until a set-up ends, since that leaves either 1 or the catastrophic
// state there.
inline constexpr Message kI4NoSetup{5, 11,
                                    "The subroutine I4MRK cannot be called without calling the setup "
                                    "routine I3MRK first."};
// TASK 'c' at the set-up leads here. di2mrk picks the integrator from the same option that it
// hands to the set-up.
inline constexpr Message kI4StepTask{5, 12,
                                     "The subroutine I4MRK is being called after it was specified in "
                                     "setup that I6MRK would be called."};
// Follows a call that stored CFLAG 5 or 6 as its own state; only a new set-up clears that entry.
inline constexpr Message kI4Failed{5, 13,
                                   "The integrator has alreadey returned with a failure.  The problem "
                                   "must be restarted."};
// Reaching the set-up's TEND counts, not reaching a TWANT: with TEND = 10, a stop at 4 may be
// followed by another call, a stop at 10 may not.
inline constexpr Message kI4AtTend{5, 14, "The subroutine I4MRK has been called again after reaching TEND."};
// For a run from 0 to 10 that has reached 4, a TWANT of 3, 4 or 12 is refused with this text. In a
// backward run DIR turns both tests round.
inline constexpr Message kI4Twant{5, 15,
                                  "A call has been made to subroutine I4MRK with a TWANT that does not "
                                  "lie between the previous value of TGOT (TSTART on the first call) "
                                  "and TEND."};
// Chosen when TWANT passes TEND by less than the smallest usable step; a TWANT slightly short of
// TEND does not come here.
inline constexpr Message kI4TwantNearTend{5, 16,
                                          "A call has been made to subroutine I4MRK with a TWANT that "
                                          "does not lie between the previous value of TGOT (TSTART on "
                                          "the first call) and TEND. TWANT is very close to TEND, so "
                                          "the intent may have been to set it to TEND exactly."};
// D1 is the bound for the METHOD in use, because HRELMIN is derived from the closest nodes of its
// pair.
inline constexpr Message kI4TwantClose{5, 17,
                                       "A call has been made to subroutine I4MRK with a TWANT that does "
                                       "is not sufficiently different from the last value of TGOT "
                                       "(TSTART on the first call).  When using METHOD = 3, it must "
                                       "differ by at least %(d1)."};
// Follows CFLAG 2 of the step integrator. Although of type 5 it is not recorded as catastrophic:
// the interval state becomes 2.
inline constexpr Message kI4Efficiency{5, 18,
                                       "The last message was produced on a call to I6MRK from I4MRK.  "
                                       "In I4MRK the appropriate action is to change to METHOD = 2 or, "
                                       "if sufficient memory is available, to METHOD = 1."};
// Posted when di5mrk refused the new end or di6mrk returned a catastrophic CFLAG. In the first
// case the message with the actual reason comes before it.
inline constexpr Message kI4Internal{5, 20,
                                     "An internal call by I4MRK resulted in an error that should not "
                                     "happen. Check calling routine carefully for array sizes, correct "
                                     "number of arguments, type mismatches, etc."};

// dI5MRK
inline constexpr Message kI5Catastrophic{5, 21,
                                         "It is not possible to call I5MRK because a catastrophic error "
                                         "has already been detected."};
// Does not arise for the call that di4mrk makes, because its entry is -2 at that time.
inline constexpr Message kI5IntervalTask{5, 22,
                                         "I5MRK has been called after I3MRK has been told that I4MRK "
                                         "would be used."};
// Each set-up puts the step entry back to -1, so a new end point needs at least one call of the
// step integrator after it.
inline constexpr Message kI5NoStep{5, 23, "I6MRK has not been called, so I5MRK cannot be used."};
// I1 is the stored step state, 5 or 6. Moving TEND cannot revive such a run; it needs a new
// set-up.
inline constexpr Message kI5StepFailed{5, 24,
                                       "I6MRK has returned with CFLAG = %(I1). I5MRK cannot be called in "
                                       "this circumstance."};
// The direction is fixed by the set-up from the sign of TEND - TSTART, and a new end point cannot
// reverse it.
inline constexpr Message kI5Positive{5, 24,
                                     "Integration is proceeding in the positive direction.  The current "
                                     "value for the independent variable is %(d1) and TENDNU is %(d2).  "
                                     "TENDNU must be greater than T."};
// The mirror case for DIR = -1: at T = 2 a TENDNU of 2 or 3 is refused, and 1 passes on to the
// distance check.
inline constexpr Message kI5Negative{5, 25,
                                     "Integration is proceeding in the negative direction.  The current "
                                     "value for the independent variable is %(d1) and TENDNU is %(d2).  "
                                     "TENDNU must be less than T."};
// Tested after the direction, so TENDNU is already on the right side of T. D3 scales with the
// larger of ABS(T) and ABS(TENDNU), with THRMIN as its floor.
inline constexpr Message kI5TooClose{5, 26,
                                     "The current value of the independent variable T is %(d1). The "
                                     "TENDNU you supplied has ABS(TENDNU-T) = %(d2).  For the current "
                                     "method and precision, this difference must be at least %(d3)."};

// dI6MRK
inline constexpr Message kI6Catastrophic{5, 27,
                                         "It is not possible to call I6MRK since catastrophic error has "
                                         "been detected elsewhere."};
inline constexpr Message kI6NoSetup{5, 28,
                                    "It is not possible to call I6MRK since the setup routine I3MRK has "
                                    "not been called."};
// Counterpart of code 12. di4mrk also calls the step integrator in an interval task, but with its
// own entry at -2.
inline constexpr Message kI6IntervalTask{5, 29,
                                         "I6MRK has been called after it was specified in the setup "
                                         "routine that I4MRK would be used. "};
inline constexpr Message kI6Failed{5, 30,
                                   "I6MRK has already returned with a flag value of 5 or 6.  You cannot "
                                   "continue integrating this problem."};
// In a step task di2mrk returns IDO = 2 at TEND, and the next call with that value moves the end
// through di5mrk before it steps.
inline constexpr Message kI6AtTend{5, 31,
                                   "TEND has already been reached.  To integrate further with the same "
                                   "problem I5MRK must be called with a new value of TEND."};
inline constexpr Message kI6StepSmall{4, 32,
                                      "In order to satisfy the error requirement I6MRK would have to use "
                                      "a step size of %(d1) at TNOW = %(d2). This is too small for the "
                                      "current precision."};
// I1 may cover only the stretch since the last such message; the total since the set-up is the
// TOTFCN of di7mrk.
inline constexpr Message kI6MuchWork{3, 33,
                                     "Approximately %(I1) function evaluations have been used to compute "
                                     "the solution since the integration started or since this message "
                                     "was last printed."};

// dI7MRK
inline constexpr Message kI7Catastrophic{5, 36,
                                         "I7MRK cannot be called since a catastrophic error has already "
                                         "been detected."};
// Comes at the second statistics call after a failed step, since the first one still delivers its
// numbers and leaves -2 behind.
inline constexpr Message kI7Failed{5, 37,
                                   "I7MRK cannot be called since a since an error was returned on a "
                                   "previous call to the integrator."};
// Both this and code 39 are triggered by a step entry of -1; the task of the set-up decides which
// routine the text names.
inline constexpr Message kI7NoInterval{5, 38, "I4MRK has not been called so I7MRK cannot be used."};
inline constexpr Message kI7NoStep{5, 39, "I6MRK has not been called so I7MRK cannot be used."};

// MRKSTF
inline constexpr Message kStiff{3, 56,
                                "The problem has been diagnosed as stiff.  The the situation persists, "
                                "it will cost roughly %(d1) times as much to reach TEND as it has cost "
                                "to reach TNOW.  You should probably change to a code intended for "
                                "stiff problems."};

}  // namespace zolm::mrk::mrk_msg
