// Reduction of a finite double modulo pi/2 for the sine and cosine.
#pragma once

namespace zolm::elementary {

// x = quadrant pi/2 + (hi + lo) + 2 pi j for some integer j, with
// |hi + lo| <= pi/4 (1 + 2^-40), lo below half an ulp of hi, and hi + lo
// within 2^-100 of its own size of the exact remainder.
struct Reduced {
  int quadrant;  // 0 .. 3
  double hi, lo;
};

Reduced reduce_half_pi(double x);

}  // namespace zolm::elementary
