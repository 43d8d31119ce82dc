// Mixed-radix real periodic transform and its sine, cosine and quarter-wave
// variants: the transforms and their initialisers (the drivers and passes
// under them are in transforms/fft/fft_passes.h).  Arrays are passed by address
// and indexed from 1 in the comments; work arrays are laid out by the
// initialisers and only read (apart from their scratch parts) by the
// transforms.
//
// Real-transform work array of length N (2N + 15 doubles):
//   1 .. N      scratch of the passes
//   N+1 .. 2N   twiddle table
//   2N+1        N            (as a double)
//   2N+2        NF, the number of factors
//   2N+3 ..     the factors in stored order (at most 13)
#pragma once

namespace zolm::fft {

// ---- Real periodic transform ------------------------------------------------
void dfftri(int n, double* wtab);
void df2trf(int n, const double* xin, double* xout, double* wtab);
void df2trb(int n, const double* xin, double* xout, double* wtab);

// ---- Sine, cosine and quarter-wave transforms ---------------------------------
void dfsini(int n, double* wtab);                                    // N/2 + 2(N+1) + 15
void df2int(int n, const double* xin, double* xout, double* wtab);  // XOUT: N + 1 entries
void dfcosi(int n, double* wtab);                                    // N + 2(N-1) + 15
void df2ost(int n, const double* xin, double* xout, double* wtab);
void dqcosi(int n, double* wtab);                                    // 3N + 15
void dqsini(int n, double* wtab);                                    // 3N + 15
void dq2osf(int n, const double* xin, double* xout, double* wtab);
void dq2osb(int n, const double* xin, double* xout, double* wtab);
void dq2inf(int n, const double* xin, double* xout, double* wtab);
void dq2inb(int n, const double* xin, double* xout, double* wtab);

}  // namespace zolm::fft
