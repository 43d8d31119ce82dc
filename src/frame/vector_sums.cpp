// Dot product and Euclidean norm.  Both add their terms in increasing i, and
// their running sums behave as a register with a 53-bit significand and an
// exponent range wider than a double's: no product or partial sum overflows
// or underflows before the final rounding.
//
// The ordinary double loop gives those same bits unless a term of non-zero
// factors falls to the smallest normal double or below while the partial sum
// is still small, or the sum leaves the finite range.  The loops run on
// blocks and flag such terms; a flagged block is checked again term by term,
// and a call with a real loss is summed once more by the exact model of
// vector_wide.h.  Strided vectors are gathered block by block into local
// buffers so that every block runs the same loop as the unit stride.
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/vector_stride.h"
#include "frame/vector_wide.h"

namespace zolm {
namespace {

using frame::Wide;

constexpr int kBlock = 256;

// From this partial sum on, a term of magnitude kTiny or less is far below
// half a unit in the last place of the sum, in the double and in the wide
// sum alike, so both round back to the same partial sum.
constexpr double kSafeSum = 0x1p-960;

// Terms of a block: products x(i) y(i), or squares (c x(i))^2 (y unused).
enum class Term { kProduct, kSquare };

template <Term K>
inline double term(const double* x, const double* y, double c, int i) {
  if constexpr (K == Term::kProduct) {
    return x[i] * y[i];
  } else {
    const double u = c * x[i];
    return u * u;
  }
}

template <Term K>
inline bool nonzero_factors(const double* x, const double* y, int i) {
  if constexpr (K == Term::kProduct) {
    return x[i] != 0.0 && y[i] != 0.0;
  } else {
    return x[i] != 0.0;
  }
}

// Adds the block's terms to s in order; true when some term of non-zero
// factors is at most kTiny in magnitude.
template <Term K>
bool add_block(int len, const double* x, const double* y, double c, double& s) {
  int i = 0;
  bool flagged = false;
#if defined(__SSE2__)
  const __m128d absmask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  const __m128d tiny = _mm_set1_pd(kTiny);
  const __m128d zero = _mm_setzero_pd();
  const __m128d vc = _mm_set1_pd(c);
  __m128d acc = _mm_set_sd(s);
  __m128d bad = zero;
  for (; i + 2 <= len; i += 2) {
    const __m128d vx = _mm_loadu_pd(x + i);
    __m128d p, zeros;
    if constexpr (K == Term::kProduct) {
      const __m128d vy = _mm_loadu_pd(y + i);
      p = _mm_mul_pd(vx, vy);
      zeros = _mm_or_pd(_mm_cmpeq_pd(vx, zero), _mm_cmpeq_pd(vy, zero));
    } else {
      const __m128d u = _mm_mul_pd(vc, vx);
      p = _mm_mul_pd(u, u);
      zeros = _mm_cmpeq_pd(vx, zero);
    }
    acc = _mm_add_sd(acc, p);
    acc = _mm_add_sd(acc, _mm_unpackhi_pd(p, p));
    const __m128d small = _mm_cmple_pd(_mm_and_pd(p, absmask), tiny);
    bad = _mm_or_pd(bad, _mm_andnot_pd(zeros, small));
  }
  s = _mm_cvtsd_f64(acc);
  flagged = _mm_movemask_pd(bad) != 0;
#endif
  for (; i < len; ++i) {
    const double p = term<K>(x, y, c, i);
    s += p;
    flagged |= std::fabs(p) <= kTiny && nonzero_factors<K>(x, y, i);
  }
  return flagged;
}

// The same sum term by term, with the exact test; false on a real loss.
template <Term K>
bool add_block_checked(int len, const double* x, const double* y, double c, double& s) {
  for (int i = 0; i < len; ++i) {
    const double p = term<K>(x, y, c, i);
    if (!(std::fabs(p) > kTiny) && std::fabs(s) < kSafeSum && nonzero_factors<K>(x, y, i))
      return false;
    s += p;
  }
  return true;
}

// Sum of the terms in the double loop; false when the exact model is needed.
template <Term K>
bool sum_blocks(int n, const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy,
                double c, double& s) {
  const bool unit = incx == 1 && (K == Term::kSquare || incy == 1);
  s = 0.0;
  if (unit) {  // one block: the rare second look then covers the whole vector
    if (add_block<K>(n, x, y, c, s)) {
      s = 0.0;
      if (!add_block_checked<K>(n, x, y, c, s)) return false;
    }
    return std::isfinite(s);
  }
  double bx[kBlock], by[kBlock];
  std::ptrdiff_t ix = 0, iy = 0;
  for (int i0 = 0; i0 < n; i0 += kBlock) {
    const int len = n - i0 < kBlock ? n - i0 : kBlock;
    for (int i = 0; i < len; ++i) bx[i] = x[ix + i * incx];
    if constexpr (K == Term::kProduct)
      for (int i = 0; i < len; ++i) by[i] = y[iy + i * incy];
    ix += len * incx;
    iy += len * incy;
    const double s0 = s;
    if (add_block<K>(len, bx, by, c, s)) {
      s = s0;
      if (!add_block_checked<K>(len, bx, by, c, s)) return false;
    }
  }
  return std::isfinite(s);
}

double dot_wide(int n, const double* dx, std::ptrdiff_t incx, const double* dy, std::ptrdiff_t incy) {
  Wide s;
  for (std::ptrdiff_t i = 0; i < n; ++i)
    s = frame::wide_add(s, frame::wide_mul(frame::wide(dx[i * incx]), frame::wide(dy[i * incy])));
  return frame::wide_to_double(s);
}

// Sum of (c x(i))^2 for a positive scale factor c.
double sumsq(int n, double c, const double* dx, std::ptrdiff_t inc) {
  double s = 0.0;
  if (sum_blocks<Term::kSquare>(n, dx, inc, nullptr, 0, c, s)) return s;
  const Wide wc = frame::wide(c);
  Wide w;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const Wide u = frame::wide_mul(wc, frame::wide(dx[i * inc]));
    w = frame::wide_add(w, frame::wide_mul(u, u));
  }
  return frame::wide_to_double(w);
}

// Scale factors of the norm, from the machine constants: R1 = sqrt(tiny/eps),
// R2 = eps R1, R3 = 1/R2, R4 = sqrt(huge eps), R5 = R1/R4, R6 = 1/R5.
constexpr double kR1 = 0x1p-485;
constexpr double kR2 = 0x1p-537;
constexpr double kR3 = 0x1p537;
constexpr double kR4 = 0x1.fffffffffffffp485;
constexpr double kR5 = 0x1.0000000000001p-971;
constexpr double kR6 = 0x1.ffffffffffffep970;

}  // namespace

double ddot(int n, const double* dx, int incx, const double* dy, int incy) {
  if (n <= 0) return 0.0;
  // Element 1 of a negative increment is at the far end; from there each
  // element is inc positions on.
  const double* x = dx + frame::first_index(n, incx);
  const double* y = dy + frame::first_index(n, incy);
  double s = 0.0;
  if (sum_blocks<Term::kProduct>(n, x, incx, y, incy, 1.0, s)) return s;
  return dot_wide(n, x, incx, y, incy);
}

double dnrm2(int n, const double* dx, int incx) {
  if (n <= 0 || incx < 0) return 0.0;
  if (incx == 0) return std::sqrt(static_cast<double>(n)) * std::fabs(dx[0]);
  const std::ptrdiff_t inc = incx;
  // Pass 1: the sum of magnitudes, until it passes R4.  The terms are not
  // negative, so the sum only grows and may be tested once per block; it
  // cannot overflow before passing R4, and its subnormal partial sums are
  // exact, so double arithmetic is the register's here.
  double s = 0.0;
  for (int i0 = 0; i0 < n && !(s > kR4); i0 += kBlock) {
    const int i1 = n - i0 < kBlock ? n : i0 + kBlock;
    if (inc == 1) {
      for (int i = i0; i < i1; ++i) s += std::fabs(dx[i]);
    } else {
      for (std::ptrdiff_t i = i0; i < i1; ++i) s += std::fabs(dx[i * inc]);
    }
  }
  if (s > kR4) return kR6 * std::sqrt(sumsq(n, kR5, dx, inc));
  if (static_cast<double>(n) * kR1 > s) return kR2 * std::sqrt(sumsq(n, kR3, dx, inc));
  return std::sqrt(sumsq(n, 1.0, dx, inc));
}

}  // namespace zolm
