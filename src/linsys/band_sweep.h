// The two sweeps of a solve with a banded LU factor on a unit-stride
// vector: L's (the row exchanges and the multipliers of DLFSRB) and U's (the
// upper case of DTBSV).  For narrow bands the rows a column touches are held
// in registers from one column to the next: each row of a sweep then waits
// only for the arithmetic of the row before, not for its store and reload.
// The operations and their order are those of a daxpy per column; the
// results are the same bits.
#pragma once

#include "linsys/band_view.h"

namespace zolm::linsys {

// x = L^-1 P x for the factor F (dL2TRB's form, NLCA multipliers per column)
// and its pivots IPVT; true when some diagonal element of U has magnitude at
// most `small` (the sweep still runs to the end).
bool lower_band_sweep(int n, int nlca, const BandView<const double>& F, const int* ipvt,
                      double small, double* x);

// x = U^-1 x for U upper triangular with NCODA codiagonals (unit diagonal
// when nounit is false); an element of x that is exactly 0 skips its column.
void upper_band_sweep(int n, int ncoda, bool nounit, const BandView<const double>& U, double* x);

}  // namespace zolm::linsys
