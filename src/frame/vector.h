// Strided double vector kernels.  Element i (1..n) of a vector with
// increment inc >= 1 is at x[(i-1)*inc]; the kernels marked "any inc" also
// take inc < 0 (read from the end) and inc = 0 (every element is x[0]).
// The others do nothing for inc < 1 (idamax gives 0), except dnrm2: 0 for
// inc < 0, sqrt(n) |x[0]| for inc = 0.  ddot and dnrm2 add their terms in
// increasing i with no overflow or underflow before the final rounding.
#pragma once

#include <string_view>

namespace zolm {

void dcopy(int n, const double* dx, int incx, double* dy, int incy);  // any inc
void dswap(int n, double* dx, int incx, double* dy, int incy);        // any inc
void daxpy(int n, double da, const double* dx, int incx, double* dy, int incy);  // any inc
double ddot(int n, const double* dx, int incx, const double* dy, int incy);      // any inc
void dscal(int n, double da, double* dx, int incx);
void dfill(int n, double da, double* dx, int incx);
void dvadds(int n, double da, double* dx, int incx);
double dnrm2(int n, const double* dx, int incx);
int idamax(int n, const double* dx, int incx);
void idamxp(int n, const double* dx, const double* dy, int& imax);

double dconst(std::string_view name);
void ssrch(int n, std::string_view string, const char* chx, int elemlen, int incx, int& index);

}  // namespace zolm
