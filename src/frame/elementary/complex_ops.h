// Complex products and quotients written out in IEEE operations, so that
// both builds give the same bits.  The compiler's own complex division
// calls a runtime routine whose arithmetic depends on the build (extended
// precision in the 32-bit one), and its product calls one to recover from a
// NaN; these never call anything.  They follow the textbook formulas
// without rescaling: callers keep their operands where no product
// overflows, or treat a non-finite result themselves.
#pragma once

#include <complex>

namespace zolm::elementary {

// a b in double or in float: the same operations, in the same order, as the
// compiler's inline product (its results wherever that is not NaN).
template <class T>
std::complex<T> multiply(std::complex<T> a, std::complex<T> b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// a / b in double for a float divisor b != 0: a (conj b) / |b|^2.  The
// squares of b's parts are exact in double and their sum neither overflows
// nor underflows (|b| lies in [2^-149, 2^128]), so each part is a sum of
// two rounded products over a correctly rounded |b|^2: within 4 units of
// 2^-53 |a / b| of the quotient.
inline std::complex<double> divide(std::complex<double> a, std::complex<float> b) {
  const double c = b.real(), d = b.imag();
  const double n = c * c + d * d;
  return {(a.real() * c + a.imag() * d) / n, (a.imag() * c - a.real() * d) / n};
}

}  // namespace zolm::elementary
