// Splitting a double into a fraction and a power of 2 (d9upak) and
// rebuilding it with range checks (d9pak).  Scaling by powers of 2 is exact
// (a result below the normal range rounds once), so setting the exponent
// field (or frexp/ldexp, below the normal range) gives the values that
// repeated doubling and halving would.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/function_state.h"
#include "functions/name_scope.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kPakUnderflow = {2, 1, "The number to be packed has underflowed."};
constexpr Message kPakOverflow = {5, 4, "The number to be packed has overflowed."};

}  // namespace

void d9upak(double x, double& y, int& n) {
  special::NameScope scope("D9UPAK");
  if (x == 0.0 || !std::isfinite(x)) {  // nothing to split: 0, infinity, NaN
    y = x;
    n = 0;
    return;
  }
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field == 0) {  // below the normal range
    y = std::frexp(x, &n);
    return;
  }
  n = field - 1022;
  y = std::bit_cast<double>((bits & ~(uint64_t{0x7FF} << 52)) | (uint64_t{1022} << 52));
}

double d9pak(double y, int n) {
  special::NameScope scope("D9PAK");
  special::FunctionState& s = special::functions;
  if (s.pak_high == 0) {
    double factor = 1.0;
    if (imach(6) != 2) {
      factor = dmach(5) * 3.321928094887362;
      if (std::fabs(factor - std::round(factor)) < 0.001) factor = std::round(factor);
    }
    s.pak_low = static_cast<int>((imach(11) - 1) * factor);
    s.pak_high = static_cast<int>(imach(12) * factor);
  }
  double frac;
  int ny;
  d9upak(y, frac, ny);
  if (!std::isfinite(frac)) return frac;  // infinity and NaN pass unchanged
  const long sum = static_cast<long>(n) + ny;
  if (sum < s.pak_low) {
    scope.post(kPakUnderflow);
    return 0.0;
  }
  if (sum > s.pak_high) {
    scope.post(kPakOverflow);
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (sum < -1021) return std::ldexp(frac, static_cast<int>(sum));  // below the normal range
  const uint64_t bits = std::bit_cast<uint64_t>(frac);
  return std::bit_cast<double>((bits & ~(uint64_t{0x7FF} << 52)) |
                               (static_cast<uint64_t>(1022 + sum) << 52));
}

}  // namespace zolm
