// LU factorisation and solve of general and band matrices, and the matrix
// copies they use.  Matrices are column-major with a leading dimension,
// counted from 1; band matrices keep a(i, j) at A(NUCA + 1 + i - j, j).
//
// Factor form (full): U on and above the diagonal; below it, column k holds
// the negated multipliers of step k; IPVT(k) is the row exchanged with row k
// at step k (IPVT(N) = N).  Band: U in band storage with NLCA + NUCA upper
// codiagonals in rows 1 .. NLCA + NUCA + 1 of FAC, the negated multipliers in
// the NLCA rows below.  Later interchanges are not applied to earlier
// multipliers in either form.
//
// A singular matrix gives a type 4 message at the factorisation's level (it
// still runs to the end); the solves refuse a factor with a diagonal element
// of magnitude at most the threshold with a type 5 message.
#pragma once

namespace zolm {

// LU with scaled partial pivoting; fwk receives the row scale factors.
// A may be FAC (same array, LDA = LDFAC): factorisation in place.
void dl2trg(int n, const double* a, int lda, double* fac, int ldfac, int* ipvt, double* fwk);
// ipath 1: A x = b, 2: A' x = b.  b may be x.
void dlfsrg(int n, const double* fac, int ldfac, const int* ipvt, const double* b, int ipath,
            double* x);
// Copies the N by N matrix A into B.
void dcrgrg(int n, const double* a, int lda, double* b, int ldb);

// Band LU with partial pivoting; LDFAC >= 2*NLCA + NUCA + 1.  fwk is not used.
void dl2trb(int n, const double* a, int lda, int nlca, int nuca, double* fac, int ldfac, int* ipvt,
            double* fwk);
void dlfsrb(int n, const double* fac, int ldfac, int nlca, int nuca, const int* ipvt,
            const double* b, int ipath, double* x);
// Copies band matrix A (NLCA, NUCA) into B with NLCB >= NLCA and NUCB >= NUCA
// codiagonals, the extra diagonals and the positions outside the matrix set
// to 0.  A and B may be the same array.
void dcrbrb(int n, const double* a, int lda, int nlca, int nuca, double* b, int ldb, int nlcb,
            int nucb);

}  // namespace zolm
