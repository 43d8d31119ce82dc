// The Newton iteration matrices of the Adams/BDF stepper: difference
// Jacobians (full and banded) and the diagonal approximation with its
// rescaling.  All read YH, YMAX, TN, H, EL and EPSJ of the run and count
// their evaluations of f in NFCN.
#pragma once

#include <cstdint>

#include "diffeq/adams/pag.h"

namespace zolm::pag {

// PAGFJD: the full N by N difference Jacobian into p; ftem: N doubles of
// scratch; f0: f at the predicted point.
void pagfjd(PagRun& run, double* p, double* ftem, const double* f0);

// PAGBJD: the banded difference Jacobian into p (nband rows per column, the
// diagonal in row NUC + 1), rows j - NUC .. j + nlc of each column j; with
// nlc = 0 and the symmetric band type it keeps the upper band and perturbs
// columns 2*NUC + 1 apart.  ys: N doubles of scratch.
void pagbjd(PagRun& run, double* p, int32_t nband, int32_t nlc, double* ftem, const double* f0,
            double* ys);

// PAGDJA: the diagonal iteration matrix (reciprocals in pw) and the first
// correction in save; ier 2 when a diagonal element cannot be formed.
void pagdja(PagRun& run, double* pw, double* save, const double* fsave, double& hl0,
            int32_t& ier);

// PAGDJU: pw brought to the current H*EL(1), then save = pw * save; ier 3
// when that is impossible.
void pagdju(PagRun& run, double* pw, double* save, double& hl0, int32_t& ier);

}  // namespace zolm::pag
