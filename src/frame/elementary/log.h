// The library's own natural logarithm, in double and in single precision:
// the same bits on every IEEE-754 machine, as only + - * / and exact splits
// are used (no FMA, no wider format, no platform libm).
#pragma once

namespace zolm::elementary {

double log(double x);
// ln x rounded to float from the double result (see log.cpp).
float log(float x);

}  // namespace zolm::elementary
