// Matrix-vector kernels on double data with argument checks.  A kernel
// pushes its name only around a report: an error-free call leaves the
// routine-name stack and the error state as they were.  Option letters count
// by their first character, in either case.
#pragma once

#include <string_view>

namespace zolm {

bool lopteq(std::string_view ch, char ref);

// y = alpha op(A) x + beta y
void dgemv(std::string_view trans, int m, int n, double alpha, const double* a, int lda,
           const double* x, int incx, double beta, double* y, int incy);
void dsymv(std::string_view uplo, int n, double alpha, const double* a, int lda, const double* x,
           int incx, double beta, double* y, int incy);
void dgbmv(std::string_view trans, int m, int n, int nlca, int nuca, double alpha, const double* a,
           int lda, const double* x, int incx, double beta, double* y, int incy);
void dsbmv(std::string_view uplo, int n, int ncoda, double alpha, const double* a, int lda,
           const double* x, int incx, double beta, double* y, int incy);
// A = A + alpha x y'
void dger(int m, int n, double alpha, const double* x, int incx, const double* y, int incy,
          double* a, int lda);
// x = op(A)^-1 x, A triangular (full or band)
void dtrsv(std::string_view uplo, std::string_view trans, std::string_view diag, int n,
           const double* a, int lda, double* x, int incx);
void dtbsv(std::string_view uplo, std::string_view trans, std::string_view diag, int n, int ncoda,
           const double* a, int lda, double* x, int incx);

}  // namespace zolm
