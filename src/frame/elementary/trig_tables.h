// Tables of the sine, cosine and arctangent, generated with mpmath by
// tools/frame_elementary_trig.py into trig_tables.cpp.
#pragma once

#include <cstdint>

namespace zolm::elementary::trig {

// 2/pi = sum of kTwoOverPiBits[i] 2^(-32 (i + 1)).
extern const uint32_t kTwoOverPiBits[40];
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + kHalfPi4 (+ about 2^-157); the
// first three have 33 significant bits, so k times each is exact for
// |k| < 2^20.
extern const double kHalfPi1, kHalfPi2, kHalfPi3, kHalfPi4;
extern const double kHalfPiHi, kHalfPiLo, kPiHi, kPiLo;  // pi/2 and pi as hi + lo
extern const double kThreeQuarterPi;  // the double nearest 3 pi/4
extern const double kTwoOverPi;
// {sin hi, sin lo, cos hi, cos lo} of i/64.
extern const double kSinCos[53][4];
// {hi, lo} of atan(i/64).
extern const double kAtan[65][2];
// Taylor coefficients: sin t - t = t^3 (kSinPoly[0] + t^2 kSinPoly[1] + ...),
// cos t - 1 = t^2 (kCosPoly[0] + ...), atan u - u = u^3 (kAtanPoly[0] + ...).
extern const double kSinPoly[4];
extern const double kCosPoly[4];
extern const double kAtanPoly[5];

}  // namespace zolm::elementary::trig
