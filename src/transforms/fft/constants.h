// Constants shared by the transforms, as the nearest doubles.
#pragma once

namespace zolm::fft {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kSqrt2 = 1.4142135623730951;

}  // namespace zolm::fft
