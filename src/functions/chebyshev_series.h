// Value of a Chebyshev series c0/2 + sum_{k=1}^{n-1} c_k T_k(x) (dcsevl for
// doubles, csevl for singles).
//
// The usual case (a term count of 1 to 1000 and x in [-1.1, 1.1]) is summed
// here, inline in the caller: it posts nothing, so the routine's name would
// be pushed and popped without effect (see LazyRoutine, src/frame/errors.h).
// Anything else goes to the named routine in chebyshev_series.cpp, which
// posts the message.
#pragma once

namespace zolm {

namespace special {

// The series by the backward recurrence b_k = 2x b_{k+1} - b_{k+2} + c_k
// (b_n = b_{n+1} = 0), value (b_0 - b_2)/2, each step rounded in the fixed
// order (2x b_{k+1} - b_{k+2}) + c_k.
template <class T>
T chebyshev_sum(T x, const T* cs, int n) {
  const T t = T(2) * x;
  T b0 = 0, b1 = 0, b2 = 0;
  for (int i = n - 1; i >= 0; --i) {
    b2 = b1;
    b1 = b0;
    b0 = t * b1 - b2 + cs[i];
  }
  return T(0.5) * (b0 - b2);
}

// The named routines: argument checks, messages, then the sum.
double dcsevl_checked(double x, const double* cs, int n);
float csevl_checked(float x, const float* cs, int n);

}  // namespace special

inline double dcsevl(double x, const double* cs, int n) {
  if (n >= 1 && n <= 1000 && x >= -1.1 && x <= 1.1) return special::chebyshev_sum(x, cs, n);
  return special::dcsevl_checked(x, cs, n);
}

inline float csevl(float x, const float* cs, int n) {
  if (n >= 1 && n <= 1000 && x >= -1.1f && x <= 1.1f) return special::chebyshev_sum(x, cs, n);
  return special::csevl_checked(x, cs, n);
}

}  // namespace zolm
