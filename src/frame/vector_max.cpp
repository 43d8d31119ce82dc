// Index of the largest magnitude, and of the largest product magnitude of
// two vectors.  A candidate replaces the maximum only when strictly greater:
// ties keep the first index and a NaN never replaces a number, so a NaN in
// first place stays the maximum.
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frame/vector.h"

namespace zolm {
namespace {

// The same answer as the one-pass search, in two passes that vectorise: the
// largest magnitude M (NaNs skipped), then the first element of magnitude M.
double max_magnitude(int n, const double* dx) {  // n >= 1, dx[0] not a NaN
  double m = std::fabs(dx[0]);
  int i = 1;
#if defined(__SSE2__)
  // MAXPD(a, m) returns m when a is a NaN, so a NaN never enters a lane.
  const __m128d absmask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  __m128d m0 = _mm_set1_pd(m), m1 = m0;
  for (; i + 4 <= n; i += 4) {
    m0 = _mm_max_pd(_mm_and_pd(_mm_loadu_pd(dx + i), absmask), m0);
    m1 = _mm_max_pd(_mm_and_pd(_mm_loadu_pd(dx + i + 2), absmask), m1);
  }
  m0 = _mm_max_pd(m1, m0);
  m0 = _mm_max_sd(_mm_unpackhi_pd(m0, m0), m0);
  m = _mm_cvtsd_f64(m0);
#endif
  for (; i < n; ++i) {
    const double a = std::fabs(dx[i]);
    m = a > m ? a : m;
  }
  return m;
}

int first_of(int n, const double* dx, double m) {
  int i = 0;
#if defined(__SSE2__)
  const __m128d absmask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  const __m128d vm = _mm_set1_pd(m);
  for (; i + 4 <= n; i += 4) {
    const __m128d e0 = _mm_cmpeq_pd(_mm_and_pd(_mm_loadu_pd(dx + i), absmask), vm);
    const __m128d e1 = _mm_cmpeq_pd(_mm_and_pd(_mm_loadu_pd(dx + i + 2), absmask), vm);
    if (_mm_movemask_pd(_mm_or_pd(e0, e1)) != 0) break;
  }
#endif
  for (; i < n; ++i)
    if (std::fabs(dx[i]) == m) return i + 1;
  return 1;  // not reached: some element has magnitude m
}

int first_max(int n, const double* dx, std::ptrdiff_t inc) {
  if (std::isnan(dx[0])) return 1;
  if (inc == 1) return first_of(n, dx, max_magnitude(n, dx));
  double m = std::fabs(dx[0]);
  for (std::ptrdiff_t i = 1; i < n; ++i) {
    const double a = std::fabs(dx[i * inc]);
    m = a > m ? a : m;
  }
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (std::fabs(dx[i * inc]) == m) return static_cast<int>(i) + 1;
  return 1;
}

}  // namespace

int idamax(int n, const double* dx, int incx) {
  if (n <= 0 || incx <= 0) return 0;
  if (n == 1) return 1;
  return first_max(n, dx, incx);
}

void idamxp(int n, const double* dx, const double* dy, int& imax) {
  imax = 1;
  constexpr int kBlock = 400;
  double work[kBlock];
  double big = 0.0;
  for (int i0 = 0; i0 < n; i0 += kBlock) {
    const int len = n - i0 < kBlock ? n - i0 : kBlock;
    for (int i = 0; i < len; ++i) work[i] = dx[i0 + i] * dy[i0 + i];
    const int k = idamax(len, work, 1);
    const double a = std::fabs(work[k - 1]);
    if (a > big) {
      big = a;
      imax = i0 + k;
    }
  }
}

}  // namespace zolm
