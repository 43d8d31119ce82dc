// The sweeps over the Nordsieck history YH of the Adams/BDF stepper (N rows,
// column j the (j - 1)-th derivative scaled by H^(j-1) / (j-1)!, leading
// dimension N).  Each runs over blocks of rows and does all its work on a
// block before the next one; the prediction's triangle (with the correction
// before it) keeps two rows of every column in registers.  So the history is
// read once from memory per sweep, and each element sees the operations of
// the column-by-column form in their order.
#pragma once

#include <cstdint>

namespace zolm::pag {

// Rows per block of the sweeps: 13 columns of a block fit a first-level cache.
constexpr int32_t kHistoryBlock = 256;

// Rows i0 .. i0 + len - 1 of columns j = first..l += el(j) error (as DGER
// does: a zero el(j) leaves its column alone).
void add_error_rows(double* yh, int32_t n, int32_t first, int32_t l, const double* el,
                    const double* error, int32_t i0, int32_t len);

// The prediction of order nq (the Pascal triangle): for j1 = 1..nq and
// j2 = j1..nq, column nq + j1 - j2 += the column after it.
void predict_history(double* yh, int32_t n, int32_t nq);
// Its undoing: the same columns in the same order with -=.
void retract_history(double* yh, int32_t n, int32_t nq);
// Columns j = 2..l += el(j) error (the columns of DGER's rank-one update but
// the first: a zero el(j) leaves its column alone), then, for nq > 0, the
// prediction of order nq.
void correct_history(double* yh, int32_t n, int32_t l, const double* el, const double* error,
                     int32_t nq);
// Columns 2..l times rh, rh^2, ... (the powers as a running product, each
// column scaled as DSCAL does), then, for nq > 0, the prediction of order nq.
void rescale_history(double* yh, int32_t n, int32_t l, double rh, int32_t nq);

}  // namespace zolm::pag
