// Shared pieces of the radix passes.
//
// A pass of radix p joins, for each of l blocks, p half-complex sequences of
// length m into one of length m p (forward) or splits one into p (backward).
// Entry 1 of a half-complex column is real; entries (i-1, i) for
// i = 3, 5, ..., m are the real and imaginary parts of one coefficient, whose
// mirror image sits at (ic-1, ic) with ic = m + 2 - i; for even m entry m is
// the real last coefficient.  Twiddle pair i of a block is (w(i-2), w(i-1)).
#pragma once

#include <cstddef>
#include <type_traits>

namespace zolm::fft {

using Index = std::ptrdiff_t;

// 1-based column-major views of a pass's arrays, shaped (d1, d2, d3).  The
// first extent may be a compile-time constant (see with_inner_length).
template <class T, class D1>
struct Shape3 {
  T* p;
  D1 d1;
  Index d2;
  T& operator()(Index i, Index j, Index k) const {
    return p[(i - 1) + static_cast<Index>(d1) * ((j - 1) + d2 * (k - 1))];
  }
};
template <class T, class D1>
Shape3<T, D1> shape(T* p, D1 d1, Index d2) {
  return Shape3<T, D1>{p, d1, d2};
}

// Runs body(m) with m = 1 as a compile-time constant when the inner length
// is 1 (the first forward and the last backward pass: one real column per
// block, contiguous across the blocks), else with m as it is.
using One = std::integral_constant<Index, 1>;
template <class Body>
inline void with_inner_length(Index m, Body&& body) {
  if (m == 1)
    body(One{});
  else
    body(m);
}

// Complex multiplication of (re, im) by a stored twiddle pair (wr, wi):
// forward by wr - i wi, backward by wr + i wi.
struct Cplx {
  double r, i;
};
inline Cplx twiddle_fwd(double wr, double wi, double re, double im) {
  return {wr * re + wi * im, wr * im - wi * re};
}
inline Cplx twiddle_bwd(double wr, double wi, double re, double im) {
  return {wr * re - wi * im, wr * im + wi * re};
}

// Calls mid(k, i, ic) for every complex column i = 3, 5, ..., m of every
// block k: columns innermost when there are at least as many columns as
// blocks, blocks innermost otherwise.  Each call reads and writes only its
// own column pair, so the iterations are independent.
// The butterflies are inlined into the loops (flatten), so that they
// vectorise whatever their size.
template <class Mid>
[[gnu::flatten]] inline void complex_columns(Index m, Index l, Mid&& mid) {
  const Index pairs = (m - 1) / 2;
  if (pairs < 1) return;
  if (pairs >= l) {
    for (Index k = 1; k <= l; ++k) {
#pragma GCC ivdep
      for (Index t = 1; t <= pairs; ++t) mid(k, 2 * t + 1, m + 1 - 2 * t);
    }
  } else {
    for (Index t = 1; t <= pairs; ++t) {
#pragma GCC ivdep
      for (Index k = 1; k <= l; ++k) mid(k, 2 * t + 1, m + 1 - 2 * t);
    }
  }
}

// Calls first(k) for every block (the real first column).
template <class First>
[[gnu::flatten]] inline void first_column(Index l, First&& first) {
#pragma GCC ivdep
  for (Index k = 1; k <= l; ++k) first(k);
}

enum class Dir { Forward, Backward };

}  // namespace zolm::fft
