// The library's own two-argument arctangent of doubles: the same bits on
// every IEEE machine, near-correctly rounded (see atan2.cpp).
#pragma once

namespace zolm::elementary {

// The angle of the point (x, y) in [-pi, pi].
double atan2(double y, double x);

}  // namespace zolm::elementary
