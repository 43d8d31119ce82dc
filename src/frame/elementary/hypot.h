// The library's own modulus sqrt(a^2 + b^2), in double and in single
// precision: the same bits on every IEEE-754 machine.
#pragma once

namespace zolm::elementary {

double hypot(double a, double b);
// The float case in double: a^2 and b^2 are exact there, their sum is
// rounded once and the square root once, then the result to float.
float hypot(float a, float b);

}  // namespace zolm::elementary
