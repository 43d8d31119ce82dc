// A fixed pseudo-random sequence for the host sweeps: a 64-bit linear
// congruential generator (Knuth's MMIX constants) whose values are built
// from its bits alone, so that both builds see the same arguments.
#pragma once

#include <cstdint>
#include <cstring>

namespace host {

struct Sequence {
  uint64_t s;
  uint64_t next() { return s = s * 6364136223846793005ULL + 1442695040888963407ULL; }
  // Uniform on [0, 1) with 52 random bits.
  double unit() {
    const uint64_t b = (next() >> 12) | (uint64_t{1023} << 52);
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d - 1.0;
  }
  // Uniform on [0, 1): the 53 leading bits as a fraction.
  double fraction() {
    const uint64_t r = next();
    return static_cast<double>(static_cast<int64_t>(r >> 11)) * 0x1p-53;
  }
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // sign * m * 2^e, e uniform in [lo, hi], m uniform in [1, 2).
  double wide(int lo, int hi, bool signed_) {
    const uint64_t r = next();
    const int e = lo + static_cast<int>((r >> 33) % static_cast<uint64_t>(hi - lo + 1));
    const uint64_t b = (next() >> 12) | (static_cast<uint64_t>(e + 1023) << 52) |
                       (signed_ && (r & 1) ? uint64_t{1} << 63 : 0);
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  }
};

}  // namespace host
