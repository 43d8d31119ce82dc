// Argument checks shared by the quadrature routines.  Each posts a terminal
// error (type 5) with the caller's code; the texts are the same in every
// routine.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "frame/errors.h"

namespace zolm::quad {

inline constexpr std::string_view kMaxsubText =
    "The maximum number of subintervals MAXSUB = %(I1).  It must be at least 1.";
inline constexpr std::string_view kIruleText =
    "The quadrature rule IRULE = %(I1).  It must be in the range 1 to 6.";
inline constexpr std::string_view kErrabsText =
    "The absolute error desired ERRABS = %(D1).  It must be at least zero.";
inline constexpr std::string_view kErrrelText =
    "The relative error desired ERRREL = %(D1).  It must be at least zero.";
inline constexpr std::string_view kBothZeroText =
    "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of "
    "them must be greater than zero.";
inline constexpr std::string_view kErrrelOneText =
    "The relative error desired ERRREL = %(D1).  When ERRREL is greater than or equal to one, "
    "zero can always be returned as an answer.";
inline constexpr std::string_view kLimitsText =
    "The limits of integration A = %(D1) and B = %(D2).  Both must be finite.";
inline constexpr std::string_view kNanTolText =
    "The error tolerances ERRABS = %(D1) and ERRREL = %(D2).  Neither may be NaN.";

// MAXSUB must be at least 1.
inline void check_maxsub(int code, int32_t maxsub) {
  if (maxsub < 1) post({kTerminal, code, kMaxsubText}, I{maxsub});
}

// IRULE must be in 1..6.
inline void check_irule(int code, int32_t irule) {
  if (irule < 1 || irule > 6) post({kTerminal, code, kIruleText}, I{irule});
}

// The four tolerance checks, in their order, with codes first_code to
// first_code + 3: ERRABS >= 0, ERRREL >= 0, not both zero, ERRREL < 1.
inline void check_tolerances(int first_code, double errabs, double errrel) {
  if (errabs < 0.0) post({kTerminal, first_code, kErrabsText}, D{errabs});
  if (errrel < 0.0) post({kTerminal, first_code + 1, kErrrelText}, D{errrel});
  if (errabs == 0.0 && errrel == 0.0) post({kTerminal, first_code + 2, kBothZeroText});
  if (errrel >= 1.0) post({kTerminal, first_code + 3, kErrrelOneText}, D{errrel});
}

// Both limits of integration must be finite.
inline void check_limits(int code, double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) post({kTerminal, code, kLimitsText}, D{a}, D{b});
}

// Neither tolerance may be NaN.
inline void check_nan_tolerances(int code, double errabs, double errrel) {
  if (std::isnan(errabs) || std::isnan(errrel)) {
    post({kTerminal, code, kNanTolText}, D{errabs}, D{errrel});
  }
}

}  // namespace zolm::quad
