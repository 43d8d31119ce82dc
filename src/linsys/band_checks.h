// The checks of N, NLCA and NUCA that the band LU factorisation and its
// solve share.
#pragma once

#include "frame/errors.h"

namespace zolm::linsys {

inline constexpr Message kBandShapeMsg[] = {
    {5, 1, "The order of the matrix must be positive while N = %(I1) is given."},
    {5, 2,
     "The number of lower codiagonals must be greater than or equal to zero and less than N while "
     "NLCA = %(I1) is given."},
    {5, 3,
     "The number of upper codiagonals must be greater than or equal to zero and less than N while "
     "NUCA = %(I1) is given."},
};

// N >= 1, then 0 <= NLCA < N, then 0 <= NUCA < N; the first failure posts
// its message with the offending value as I1 and ends the checks.
inline bool band_shape_ok(int n, int nlca, int nuca) {
  const auto fail = [](const Message& m, int i1) {
    post(m, {i1});
    return false;
  };
  if (n <= 0) return fail(kBandShapeMsg[0], n);
  if (nlca < 0 || nlca >= n) return fail(kBandShapeMsg[1], nlca);
  if (nuca < 0 || nuca >= n) return fail(kBandShapeMsg[2], nuca);
  return true;
}

}  // namespace zolm::linsys
