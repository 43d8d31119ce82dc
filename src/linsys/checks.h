// The argument checks of the factorisations and solves: each rule once,
// with the texts that report it.  A routine keeps its messages (type, code,
// text) in its own table and posts under its own name; a check returns true
// when its rule holds and otherwise posts the routine's message with the
// arguments the texts show.
#pragma once

#include "frame/errors.h"

namespace zolm::linsys {

namespace text {
inline constexpr char kOrderPositive[] =
    "The order of the matrix must be positive while N = %(I1) is given.";
inline constexpr char kEquationsPositive[] =
    "The number of equations must be positive while N = %(I1) is given.";
inline constexpr char kOrderLda[] =
    "The order of the matrix must be less than or equal to its leading dimension while N = %(I1) "
    "and LDA = %(I2) are given.";
inline constexpr char kOrderLdfac[] =
    "The order of the matrix must be less than or equal to its leading dimension while N = %(I1) "
    "and LDFAC = %(I2) are given.";
inline constexpr char kRowsLda[] =
    "The number of rows of a matrix must be less than or equal to its leading dimension while "
    "NCODA + 1 = %(I1) and LDA = %(I2) are given.";
inline constexpr char kRowsLdfac[] =
    "The number of rows of a matrix must be less than or equal to its leading dimension while "
    "NCODA + 1 = %(I1) and LDFAC = %(I2) are given.";
inline constexpr char kCodiagonals[] =
    "The number of lower or upper codiagonals must be greater than or equal to zero and less than "
    "N while NCODA = %(I1) and N = %(I2) are given.";
inline constexpr char kIpath[] = "IPATH must be either 1 or 2 while a value of %(I1) is given.";
inline constexpr char kSingular[] =
    "The input matrix is singular.  Some of the diagonal elements of the upper triangular matrix "
    "U of the LU factorization are close to zero.";
inline constexpr char kNotPositiveDefinite[] =
    "The leading %(I1) by %(I1) submatrix of the input matrix is not positive definite.";
}  // namespace text

// N > 0 (I1 = N).
inline bool order_positive(const Message& m, int n) {
  if (n > 0) return true;
  post(m, I{n});
  return false;
}

// The rows of a matrix (its order, or the rows of its band storage) fit
// the leading dimension of its array: rows <= ld (I1 = rows, I2 = ld).
inline bool rows_fit(const Message& m, long long rows, int ld) {
  if (rows <= ld) return true;
  post(m, I{static_cast<int>(rows)}, I{ld});
  return false;
}

// 0 <= k < n: a count of codiagonals of a matrix of order n.
inline bool codiagonals_below(int k, int n) { return k >= 0 && k < n; }

// The same, reported with I1 = k and I2 = n.
inline bool codiagonals_fit(const Message& m, int k, int n) {
  if (codiagonals_below(k, n)) return true;
  post(m, I{k}, I{n});
  return false;
}

// The band LU factorisation and its solve: N >= 1, then 0 <= NLCA < N, then
// 0 <= NUCA < N; the first failure posts its message with the offending
// value as I1 and ends the checks.
inline constexpr Message kBandShapeMsg[] = {
    {5, 1, text::kOrderPositive},
    {5, 2,
     "The number of lower codiagonals must be greater than or equal to zero and less than N while "
     "NLCA = %(I1) is given."},
    {5, 3,
     "The number of upper codiagonals must be greater than or equal to zero and less than N while "
     "NUCA = %(I1) is given."},
};
inline bool band_shape_ok(int n, int nlca, int nuca) {
  if (!order_positive(kBandShapeMsg[0], n)) return false;
  if (!codiagonals_below(nlca, n)) {
    post(kBandShapeMsg[1], I{nlca});
    return false;
  }
  if (!codiagonals_below(nuca, n)) {
    post(kBandShapeMsg[2], I{nuca});
    return false;
  }
  return true;
}

}  // namespace zolm::linsys
