// Machine constants of the IEEE double and single formats and 32-bit
// integers, and the NaN test.
#pragma once

#include <cstdint>

namespace zolm {

double dmach(int n);  // 1..8; otherwise (5, 5) from "DMACH" and a NaN
float amach(int n);   // 1..8; otherwise (5, 5) from "AMACH" and a NaN
int imach(int n);     // 1..12; otherwise five lines on the output unit and a stop
int difnan(double x); // -1 for a NaN, else 0

// Shorthands for the constants the numerical code uses most (no checks).
inline constexpr double kTiny = 2.2250738585072014e-308;   // dmach(1)
inline constexpr double kHuge = 1.7976931348623157e+308;   // dmach(2)
inline constexpr double kEps2 = 1.1102230246251565e-16;    // dmach(3) = 2^-53
inline constexpr double kEps = 2.220446049250313e-16;      // dmach(4) = 2^-52

}  // namespace zolm
