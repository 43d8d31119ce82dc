// Cholesky factorisation A = R'R of symmetric positive definite matrices,
// full and in symmetric band storage (upper triangle, a(i, j) at
// A(NCODA + 1 + i - j, j)), their solves, and one triangular solve.  A matrix
// that is not positive definite gives a type 4 message naming the column.
#pragma once

namespace zolm {

// Reads the upper triangle of A; FAC holds R above and R' below the diagonal.
void dlftds(int n, const double* a, int lda, double* fac, int ldfac);
void dlfsds(int n, const double* fac, int ldfac, const double* b, double* x);
// ipath 1: L x = b, 2: U x = b, 3: L' x = b, 4: U' x = b, with the triangles of A.
void dlslrt(int n, const double* a, int lda, const double* b, int ipath, double* x);

// R in the band storage of A, positions outside the matrix set to 0.
void dlftqs(int n, const double* a, int lda, int ncoda, double* fac, int ldfac);
void dlfsqs(int n, const double* fac, int ldfac, int ncoda, const double* b, double* x);

}  // namespace zolm
