// Splitting a double into a fraction and a power of 2 (d9upak) and
// rebuilding it with range checks (d9pak).  Scaling by powers of 2 is exact
// (a result below the normal range rounds once), so the frame's exact split
// and rebuild give the values that repeated doubling and halving would.
#include <limits>

#include "frame/errors.h"
#include "frame/vector_wide.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kPakUnderflow = {2, 1, "The number to be packed has underflowed."};
constexpr Message kPakOverflow = {5, 4, "The number to be packed has overflowed."};

// The range of the packed exponent on a binary machine: the double
// format's least exponent less 1 (imach(11) - 1) and its largest
// (imach(12)).
constexpr long kPakLow = -1022;
constexpr long kPakHigh = 1024;

}  // namespace

void d9upak(double x, double& y, int& n) {
  LazyRoutine scope("D9UPAK", LazyRoutine::kOutcome);
  const frame::Wide w = frame::wide(x);  // 0, infinity and NaN: themselves with n = 0
  y = w.m;
  n = w.e;
}

double d9pak(double y, int n) {
  LazyRoutine scope("D9PAK", LazyRoutine::kOutcome);
  double frac;
  int ny;
  d9upak(y, frac, ny);
  if (frame::special(frac)) return frac;  // 0, infinity and NaN pass unchanged
  const long sum = static_cast<long>(n) + ny;
  if (sum < kPakLow) {
    scope.post(kPakUnderflow);
    return 0.0;
  }
  if (sum > kPakHigh) {
    scope.post(kPakOverflow);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return frame::wide_to_double(frame::Wide{frac, static_cast<int>(sum)});
}

}  // namespace zolm
