// Mixed-radix real periodic transform and its sine, cosine and quarter-wave
// variants.  Arrays are passed by address and indexed from 1 in the comments;
// work arrays are laid out by the initialisers and only read (apart from
// their scratch parts) by the transforms.
//
// Real-transform work array of length N (2N + 15 doubles):
//   1 .. N      scratch of the passes
//   N+1 .. 2N   twiddle table
//   2N+1        N            (as a double)
//   2N+2        NF, the number of factors
//   2N+3 ..     the factors in stored order (at most 13)
#pragma once

#include <cstddef>

namespace zolm {

// ---- Real periodic transform ------------------------------------------------
void dfftri(int n, double* wtab);
void df2trf(int n, const double* xin, double* xout, double* wtab);
void df2trb(int n, const double* xin, double* xout, double* wtab);

// Factorisation of n >= 2 into ifac (n, NF, factors) and the twiddles into wa.
// Returns false (and writes nothing) when n has more than 13 factors.
bool drfact(int n, double* wa, double* ifac);

// Drivers: transform c (n >= 2 entries) in place with the scratch ch (n
// entries).
void drfwd1(int n, double* c, double* ch, const double* wa, const double* ifac);
void drbwd1(int n, double* c, double* ch, const double* wa, const double* ifac);

// Passes of radix 4, 3, 5: m the inner length, l the number of blocks, w the
// twiddles of the factor (block j starts (j - 1) m entries after w).
// Forward: in shaped (m, l, p), out (m, p, l); backward the other way round.
void drfwr4(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);
void drbwr4(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);
void drfwr3(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);
void drbwr3(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);
void drfwr5(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);
void drbwr5(std::ptrdiff_t m, std::ptrdiff_t l, const double* in, double* out, const double* w);

// Passes of a general odd radix p over the arrays x and y (m l p entries
// each), wa the p - 1 twiddle blocks of the factor.  Forward: the input is
// in x shaped (m, l, p) when m > 1 and in y when m = 1; the result ends in x
// shaped (m, p, l).  Backward: the input is in x shaped (m, p, l); the result
// ends in x shaped (m, l, p) when m > 1 and in y when m = 1.
void drfwrg(int m, int p, int l, double* x, double* y, const double* wa);
void drbwrg(int m, int p, int l, double* x, double* y, const double* wa);

// True when the factor table ifac (n, NF, factors) belongs to the length n
// and is ordered as the initialiser orders it.
bool factors_match(int n, const double* ifac);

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

}  // namespace zolm
