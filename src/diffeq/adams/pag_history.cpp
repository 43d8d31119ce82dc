#include "diffeq/adams/pag_history.h"

#include <algorithm>

namespace zolm::pag {

namespace {

// Rows per block: 13 columns of a block fit a first-level cache.
constexpr int32_t kBlock = 256;

template <bool Add>
void triangle(double* const* col, int32_t nq, int32_t len) {
  for (int32_t j1 = 1; j1 <= nq; ++j1)
    for (int32_t j = nq - 1; j >= j1 - 1; --j) {
      double* __restrict a = col[j];
      const double* __restrict b = col[j + 1];
      for (int32_t i = 0; i < len; ++i) a[i] = Add ? a[i] + b[i] : a[i] - b[i];
    }
}

// col[j] = column j + 1 from row i0 on, for j = 0..last.
void columns(double* yh, int32_t n, int32_t i0, int32_t last, double** col) {
  for (int32_t j = 0; j <= last; ++j) col[j] = yh + static_cast<int64_t>(j) * n + i0;
}

template <bool Add>
void pascal(double* yh, int32_t n, int32_t nq) {
  double* col[13];
  for (int32_t i0 = 0; i0 < n; i0 += kBlock) {
    columns(yh, n, i0, nq, col);
    triangle<Add>(col, nq, std::min(kBlock, n - i0));
  }
}

}  // namespace

void predict_history(double* yh, int32_t n, int32_t nq) { pascal<true>(yh, n, nq); }
void retract_history(double* yh, int32_t n, int32_t nq) { pascal<false>(yh, n, nq); }

void correct_history(double* yh, int32_t n, int32_t l, const double* el, const double* error,
                     int32_t nq) {
  double* col[13];
  const int32_t last = std::max(l - 1, nq);
  for (int32_t i0 = 0; i0 < n; i0 += kBlock) {
    const int32_t len = std::min(kBlock, n - i0);
    columns(yh, n, i0, last, col);
    const double* __restrict x = error + i0;
    for (int32_t j = 1; j < l; ++j) {
      const double a = 1.0 * el[j];
      if (a == 0.0) continue;
      double* __restrict c = col[j];
      for (int32_t i = 0; i < len; ++i) c[i] = a * x[i] + c[i];
    }
    if (nq > 0) triangle<true>(col, nq, len);
  }
}

void rescale_history(double* yh, int32_t n, int32_t l, double rh, int32_t nq) {
  double power[13];
  double r = 1.0;
  for (int32_t j = 2; j <= l; ++j) {
    r *= rh;
    power[j - 1] = r;
  }
  double* col[13];
  const int32_t last = std::max(l - 1, nq);
  for (int32_t i0 = 0; i0 < n; i0 += kBlock) {
    const int32_t len = std::min(kBlock, n - i0);
    columns(yh, n, i0, last, col);
    for (int32_t j = 1; j < l; ++j) {
      double* __restrict a = col[j];
      const double s = power[j];
      for (int32_t i = 0; i < len; ++i) a[i] = s * a[i];
    }
    if (nq > 0) triangle<true>(col, nq, len);
  }
}

}  // namespace zolm::pag
