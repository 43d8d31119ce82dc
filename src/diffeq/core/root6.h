// Sixth root for the step-size control, from IEEE-exact operations only
// (square root, scaling by powers of 2, +, *, /), so every platform gets the
// same bits and runs step alike.
#pragma once

namespace zolm::ode {

// x^(1/6) for x >= 0 (within a few units of the last place); NaN for a NaN
// or negative x, infinity for infinity.
double sixth_root(double x);

}  // namespace zolm::ode
