#include "diffeq/adams/pag_history.h"

#include <algorithm>
#include <cstring>

namespace zolm::pag {

namespace {

// Two rows of a column at once: each lane does the scalar operations.
using Lanes = double __attribute__((vector_size(16)));

inline void load(double& v, const double* p) { v = *p; }
inline void store(double* p, double v) { *p = v; }
inline void load(Lanes& v, const double* p) { std::memcpy(&v, p, sizeof v); }
inline void store(double* p, const Lanes& v) { std::memcpy(p, &v, sizeof v); }
inline double splat(double a, double) { return a; }
inline Lanes splat(double a, const Lanes&) { return Lanes{a, a}; }

// Row i (V = double) or rows i, i + 1 (V = Lanes) of col[0..NQ] in
// registers: with Correct first column j += c[j] x for j = 1..NQ (c[j] != 0),
// then the triangle (Add: +=, else -=), so the rows are read and written once.
template <int NQ, bool Add, bool Correct, class V>
inline void row(double* const* col, int32_t i, const double* c, const double* x) {
  V a[NQ + 1];
#pragma GCC unroll 13
  for (int j = 0; j <= NQ; ++j) load(a[j], col[j] + i);
  if (Correct) {
    V xv;
    load(xv, x + i);
#pragma GCC unroll 13
    for (int j = 1; j <= NQ; ++j)
      if (c[j] != 0.0) a[j] = splat(c[j], xv) * xv + a[j];
  }
#pragma GCC unroll 13
  for (int j1 = 1; j1 <= NQ; ++j1)
#pragma GCC unroll 13
    for (int j = NQ - 1; j >= j1 - 1; --j) a[j] = Add ? a[j] + a[j + 1] : a[j] - a[j + 1];
#pragma GCC unroll 13
  for (int j = 0; j < (Correct ? NQ + 1 : NQ); ++j) store(col[j] + i, a[j]);
}

template <int NQ, bool Add, bool Correct>
void rows(double* const* col, int32_t len, const double* c, const double* x) {
  int32_t i = 0;
  for (; i + 2 <= len; i += 2) row<NQ, Add, Correct, Lanes>(col, i, c, x);
  for (; i < len; ++i) row<NQ, Add, Correct, double>(col, i, c, x);
}

// The triangle of order nq (1..12) on rows [0, len) of col[0..nq], after the
// correction of columns 1..nq by c and x when Correct.
template <bool Add, bool Correct, int N = 1>
void triangle(int32_t nq, double* const* col, int32_t len, const double* c = nullptr,
              const double* x = nullptr) {
  if constexpr (N <= 12) {
    if (nq == N) return rows<N, Add, Correct>(col, len, c, x);
    triangle<Add, Correct, N + 1>(nq, col, len, c, x);
  }
}

// col[j] = column j + 1 from row i0 on, for j = 0..last.
void columns(double* yh, int32_t n, int32_t i0, int32_t last, double** col) {
  for (int32_t j = 0; j <= last; ++j) col[j] = yh + static_cast<int64_t>(j) * n + i0;
}

template <bool Add>
void pascal(double* yh, int32_t n, int32_t nq) {
  double* col[13];
  for (int32_t i0 = 0; i0 < n; i0 += kHistoryBlock) {
    columns(yh, n, i0, nq, col);
    triangle<Add, false>(nq, col, std::min(kHistoryBlock, n - i0));
  }
}

}  // namespace

void predict_history(double* yh, int32_t n, int32_t nq) { pascal<true>(yh, n, nq); }
void retract_history(double* yh, int32_t n, int32_t nq) { pascal<false>(yh, n, nq); }

void add_error_rows(double* yh, int32_t n, int32_t first, int32_t l, const double* el,
                    const double* error, int32_t i0, int32_t len) {
  const double* __restrict x = error + i0;
  for (int32_t j = first; j <= l; ++j) {
    const double a = 1.0 * el[j - 1];
    if (a == 0.0) continue;
    double* __restrict c = yh + static_cast<int64_t>(j - 1) * n + i0;
    for (int32_t i = 0; i < len; ++i) c[i] = a * x[i] + c[i];
  }
}

void correct_history(double* yh, int32_t n, int32_t l, const double* el, const double* error,
                     int32_t nq) {
  double c[13];  // DGER's multipliers of the columns
  for (int32_t j = 1; j < l; ++j) c[j] = 1.0 * el[j];
  double* col[13];
  const int32_t last = std::max(l - 1, nq);
  for (int32_t i0 = 0; i0 < n; i0 += kHistoryBlock) {
    const int32_t len = std::min(kHistoryBlock, n - i0);
    columns(yh, n, i0, last, col);
    if (nq > 0 && nq == l - 1) {
      triangle<true, true>(nq, col, len, c, error + i0);
      continue;
    }
    add_error_rows(yh, n, 2, l, el, error, i0, len);
    if (nq > 0) triangle<true, false>(nq, col, len);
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
  for (int32_t i0 = 0; i0 < n; i0 += kHistoryBlock) {
    const int32_t len = std::min(kHistoryBlock, n - i0);
    columns(yh, n, i0, last, col);
    for (int32_t j = 1; j < l; ++j) {
      double* __restrict a = col[j];
      const double s = power[j];
      for (int32_t i = 0; i < len; ++i) a[i] = s * a[i];
    }
    if (nq > 0) triangle<true, false>(nq, col, len);
  }
}

}  // namespace zolm::pag
