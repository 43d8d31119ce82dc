// Band views of caller arrays, beside the full Mat1 of frame/view.h.
//
// General band storage with NU upper codiagonals keeps a(i, j) at
// A(NU + 1 + i - j, j): the diagonal is storage row NU + 1, the upper
// codiagonals above it and the lower ones below.  A factor of the banded LU
// (U with NL + NU upper codiagonals and the multipliers below) is the same
// view with offset NL + NU.  Symmetric band storage keeps one triangle: the
// upper one as a general band with offset NCODA, the lower one with offset 0.
//
// Indices are those of the matrix, counted from 1; the caller keeps them
// inside the band.
#pragma once

#include <cstddef>

#include "frame/view.h"

namespace zolm {

template <class T>
class BandView {
 public:
  BandView() = default;
  // nu: storage row of the diagonal minus 1.
  BandView(T* base, std::ptrdiff_t ld, std::ptrdiff_t nu) : a_(base, ld), nu_(nu) {}

  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const { return a_(nu_ + 1 + i - j, j); }
  T* ptr(std::ptrdiff_t i, std::ptrdiff_t j) const { return a_.ptr(nu_ + 1 + i - j, j); }

  // Step in the array between a(i, j) and a(i, j + 1): along a row.
  std::ptrdiff_t row_step() const { return a_.ld() - 1; }
  // The band seen from a(k, k) with leading dimension LD - 1: a dense view
  // of the triangle above the diagonal (element (p, q), p <= q, is a(k+p-1,
  // k+q-1) while q - p stays within the band).
  Mat1<T> dense_from(std::ptrdiff_t k) const { return Mat1<T>(ptr(k, k), a_.ld() - 1); }

  const Mat1<T>& storage() const { return a_; }  // the array by storage rows

 private:
  Mat1<T> a_;
  std::ptrdiff_t nu_ = 0;
};

}  // namespace zolm
