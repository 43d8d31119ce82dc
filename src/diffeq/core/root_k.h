// k-th root for the step-ratio estimates of the Adams/BDF stepper, from
// IEEE-exact operations only (+, *, /, scaling by powers of 2), so every
// platform gets the same bits and runs step alike.
#pragma once

namespace zolm::ode {

// x^(1/k) for x >= 0 and k >= 1 (within a unit or two of the last place);
// NaN for a NaN or negative x, infinity for infinity.
double kth_root(double x, int k);

}  // namespace zolm::ode
