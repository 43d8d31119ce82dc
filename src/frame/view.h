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

}  // namespace zolm
