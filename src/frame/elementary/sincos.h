// The library's own sine and cosine of doubles: the same bits on every IEEE
// machine, near-correctly rounded (see sin_cos.cpp).
#pragma once

namespace zolm::elementary {

double sin(double x);
double cos(double x);
// Both from one reduction: s = sin(x), c = cos(x), the same bits as sin
// and cos.
void sincos(double x, double& s, double& c);

}  // namespace zolm::elementary
