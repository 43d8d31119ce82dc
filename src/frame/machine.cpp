// Machine constants: fixed tables of the IEEE double and single formats and
// of 32-bit integers, stored as bit patterns.
#include "frame/machine.h"

#include <bit>
#include <cstdio>
#include <string>

#include "frame/errors.h"
#include "frame/msglog.h"

namespace zolm {
namespace {

// Slot 0 is filler so that n indexes the table directly. std::bit_cast turns each pattern into
// exactly that double, NaN and infinities included; slot 6 is also what dmach returns for a bad n.
constexpr uint64_t kDmBits[9] = {0,
                                 0x0010000000000000ull,  // 2^-1022
                                 0x7FEFFFFFFFFFFFFFull,  // largest double
                                 0x3CA0000000000000ull,  // 2^-53
                                 0x3CB0000000000000ull,  // 2^-52
                                 0x3FD34413509F79FFull,  // log10(2)
                                 0x7FF8000000000000ull,  // quiet NaN
                                 0x7FF0000000000000ull,  // +infinity
                                 0xFFF0000000000000ull}; // -infinity
// Same order as kDmBits in single format: 0x33800000 is 2^-24 where the double table has 2^-53.
constexpr uint32_t kAmBits[9] = {0,          0x00800000u, 0x7F7FFFFFu, 0x33800000u, 0x34000000u,
                                 0x3E9A209Bu, 0x7FC00000u, 0x7F800000u, 0xFF800000u};
constexpr int kImTab[13] = {0, 32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};

constexpr Message kRangeMessage = {5, 5, "The argument must be between 1 and 8 inclusive. N = %(I1)"};

}  // namespace

double dmach(int n) {
  if (n >= 1 && n <= 8) return std::bit_cast<double>(kDmBits[n]);
  // When post returns, the caller gets a quiet NaN, which cannot pass for a real constant.
  post_as("DMACH", kRangeMessage, I{n});
  return std::bit_cast<double>(kDmBits[6]);
}

float amach(int n) {
  if (n >= 1 && n <= 8) return std::bit_cast<float>(kAmBits[n]);
  post_as("AMACH", kRangeMessage, I{n});
  return std::bit_cast<float>(kAmBits[6]);
}

// A bad n has no result to hand back here: the lines go straight to write_line on unit umach(2),
// and stop_process does not return.
int imach(int n) {
  if (n >= 1 && n <= 12) return kImTab[n];
  char num[32];
  std::snprintf(num, sizeof num, "%6d", n);
  const int u = umach(2);
  frame::write_line(u, "");
  frame::write_line(u, " *** TERMINAL ERROR 5 from IMACH.  The argument");
  frame::write_line(u, " ***          must be between 1 and 12 inclusive.");
  frame::write_line(u, std::string(" ***          N = ") + num + ".");
  frame::write_line(u, "");
  stop_process();
}

int difnan(double x) {
  const uint64_t b = std::bit_cast<uint64_t>(x);
  // A NaN has all exponent bits set and a non-zero fraction: 0x7FF8000000000000 gives -1, while
  // +infinity, 0x7FF0000000000000, gives 0. The masks drop the sign bit.
  return ((b & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (b & 0x000FFFFFFFFFFFFFull) != 0)
             ? -1
             : 0;
}

}  // namespace zolm
