// Gauss-Legendre rules of 2, 4, 8, ..., 256 points on [-1, 1] (generated
// tables).  For the rule of n = 2^k points, entries n/2 .. n-1 (counted from
// 1; index n/2 - 1 .. n - 2 here) hold its n/2 positive abscissae in
// decreasing order and their weights.
#pragma once

namespace zolm::quad {

extern const double kGlNode[255];
extern const double kGlWght[255];

}  // namespace zolm::quad
