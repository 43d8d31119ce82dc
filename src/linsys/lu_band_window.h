// The elimination steps of dL2TRB for a narrow band with the active block
// in registers: at step k, rows k .. k + NLCA of columns k .. k + NLCA +
// NUCA.  The steps, their operations and their order are those of the
// column loop in lu_band.cpp; the results are the same bits.
#pragma once

#include "linsys/band_view.h"

namespace zolm::linsys {

// Runs steps k = 1, 2, ... while the block's next row and column exist
// (k + NLCA + NUCA < N), for NLCA and NUCA up to 4 (else no step), on F
// with the fill above the band of columns 1 .. NUCA + NLCA + 1 cleared.
// It clears the fill of each column that enters, sets IPVT(k), keeps ju
// (the last column the exchanges have reached) and info (the last step
// with a pivot below `small`) as the loop does, and returns the next step.
int lu_band_window(int n, int nlca, int nuca, const BandView<double>& F, int* ipvt, double small,
                   int& ju, int& info);

}  // namespace zolm::linsys
