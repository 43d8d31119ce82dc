// The library's own exponential, in double and in single precision: the
// same bits on every IEEE-754 machine, as only + - * / and exact splits are
// used (no FMA, no wider format, no platform libm).
#pragma once

namespace zolm::elementary {

double exp(double x);
// e^x rounded to float from the double result (see exp.cpp).
float exp(float x);

}  // namespace zolm::elementary
