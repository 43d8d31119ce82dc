// One-based, column-major views of caller arrays: A(i, j) with leading
// dimension LDA, and X(i).  All array indexing of the numerical routines goes
// through these, so offsets are written once.
#pragma once

#include <cstddef>

namespace zolm {

template <class T>
class Vec1 {
 public:
  Vec1() = default;
  explicit Vec1(T* base) : p_(base) {}
  T& operator()(std::ptrdiff_t i) const { return p_[i - 1]; }
  T* ptr(std::ptrdiff_t i = 1) const { return p_ + (i - 1); }  // address of X(i)

 private:
  T* p_ = nullptr;
};

template <class T>
class Mat1 {
 public:
  Mat1() = default;
  Mat1(T* base, std::ptrdiff_t ld) : p_(base), ld_(ld) {}
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const { return p_[(i - 1) + (j - 1) * ld_]; }
  T* ptr(std::ptrdiff_t i, std::ptrdiff_t j) const { return p_ + (i - 1) + (j - 1) * ld_; }
  T* col(std::ptrdiff_t j) const { return p_ + (j - 1) * ld_; }  // address of A(1, j)
  std::ptrdiff_t ld() const { return ld_; }

 private:
  T* p_ = nullptr;
  std::ptrdiff_t ld_ = 0;
};

// A(i, j, k) with extents LD1 and LD2 of the first two dimensions, indices
// counted from `first` (1, or 0 for arrays with ghost layers at index 0).
template <class T>
class Arr3 {
 public:
  Arr3() = default;
  Arr3(T* base, std::ptrdiff_t ld1, std::ptrdiff_t ld2, std::ptrdiff_t first = 1)
      : p_(base), ld1_(ld1), ld2_(ld2), first_(first) {}
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j, std::ptrdiff_t k) const {
    return p_[(i - first_) + ((j - first_) + (k - first_) * ld2_) * ld1_];
  }
  T* ptr(std::ptrdiff_t i, std::ptrdiff_t j, std::ptrdiff_t k) const { return &(*this)(i, j, k); }
  // Plane k as a Mat1 whose element (1, 1) is A(first, first, k).
  Mat1<T> plane(std::ptrdiff_t k) const { return Mat1<T>(ptr(first_, first_, k), ld1_); }
  std::ptrdiff_t ld1() const { return ld1_; }
  std::ptrdiff_t ld2() const { return ld2_; }

 private:
  T* p_ = nullptr;
  std::ptrdiff_t ld1_ = 0, ld2_ = 0, first_ = 1;
};

}  // namespace zolm
