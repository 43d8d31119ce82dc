// Internals of the real periodic transform: factorisation and twiddle
// table, the forward and backward drivers and the passes they run.  Only the
// transforms of transforms/fft/fft.h and their tests reach these.
#pragma once

#include <cstddef>

#include "transforms/fft/fft.h"

namespace zolm::fft {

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

}  // namespace zolm::fft
