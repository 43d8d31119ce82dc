// Long reduction modulo pi/2, exact for every finite double.
//
// x = m 2^e with m an integer of 53 bits; x 2/pi modulo 4 is m times the
// bits of 2/pi from weight 2^(1-e) onward (the earlier bits give multiples
// of 4), here a window of 256 bits multiplied exactly in 32-bit limbs.  Its
// two bits above the binary point are the quadrant, the 192 below the
// fraction f, rounded to the nearer quadrant; the remainder is f pi/2 in
// double-double.  The bits dropped after the window weigh less than 2^-170
// and no double lies closer to a multiple of pi/2 than about 2^-61, so the
// remainder is good to about 2^-104 of itself.  Measured through sin and
// cos (sin_cos.cpp): the hard cases there, doubles next to multiples of pi/2
// in every binade up to 2^1023, come out within 0.5001 ulp; a sine or cosine
// by this path takes about 32 ns.
#include "frame/elementary/reduce.h"

#include <bit>
#include <cstdint>

#include "frame/elementary/exact.h"
#include "frame/elementary/trig_tables.h"

namespace zolm::elementary {
namespace {

using trig::kTwoOverPiBits;

constexpr int kWindow = 8;             // words of 2/pi multiplied
constexpr int kLimbs = kWindow + 2;    // 53 + 32 kWindow bits of product

// v < 2^53 as a double, exactly, through two 26/27-bit halves (int32
// conversions, which every SSE2 build does alike).
double exact_double(uint64_t v) {
  return static_cast<double>(static_cast<int32_t>(v >> 26)) * 0x1p26 +
         static_cast<double>(static_cast<int32_t>(v & 0x3FFFFFFu));
}

// Bits pos .. pos+63 of the product (bits past the top read as zero).
uint64_t bits64(const uint32_t* limb, int pos) {
  uint64_t v = 0;
  for (int b = 0; b < 3; ++b) {  // the three limbs that can hold them
    const int l = pos / 32 + b;
    if (l >= kLimbs) break;
    const int at = 32 * l - pos;  // position of limb l's bit 0 inside v
    const uint64_t w = limb[l];
    if (at >= 0) {
      if (at < 64) v |= w << at;
    } else {
      v |= w >> -at;
    }
  }
  return v;
}

}  // namespace

Reduced reduce_half_pi_long(double x) {
  // |x| >= pi/4 here: normal, so x = m 2^e with e >= -53.
  const uint64_t xb = bits(x) & 0x7FFFFFFFFFFFFFFFull;
  const int e = static_cast<int>(xb >> 52) - 1075;
  const uint64_t m = (xb & 0xFFFFFFFFFFFFFull) | (1ull << 52);
  // First word whose lowest bit weighs less than 4 once multiplied by 2^e.
  const int i0 = e - 2 >= 0 ? (e - 2) / 32 : 0;
  const int shift = e - 32 * (i0 + 1);  // weight of word i0's lowest bit, log2

  uint64_t acc[kLimbs + 1] = {};
  const uint64_t ml = m & 0xFFFFFFFFu, mh = m >> 32;
  for (int k = 0; k < kWindow; ++k) {
    const uint64_t w = kTwoOverPiBits[i0 + k];
    const int j = kWindow - 1 - k;
    const uint64_t pl = ml * w, ph = mh * w;
    acc[j] += pl & 0xFFFFFFFFu;
    acc[j + 1] += (pl >> 32) + (ph & 0xFFFFFFFFu);
    acc[j + 2] += ph >> 32;
  }
  uint32_t limb[kLimbs];
  uint64_t carry = 0;
  for (int l = 0; l < kLimbs; ++l) {
    const uint64_t v = acc[l] + carry;
    limb[l] = static_cast<uint32_t>(v);
    carry = v >> 32;
  }

  const int point = 32 * (kWindow - 1) - shift;  // index of the bit of weight 1
  int quadrant = static_cast<int>(bits64(limb, point) & 3u);
  uint64_t f1 = bits64(limb, point - 64), f2 = bits64(limb, point - 128), f3 = bits64(limb, point - 192);
  bool negative = false;
  if (f1 >> 63) {  // f >= 1/2: the next quadrant, f - 1
    quadrant = (quadrant + 1) & 3;
    negative = true;
    f1 = ~f1, f2 = ~f2, f3 = ~f3;
    if (++f3 == 0 && ++f2 == 0) ++f1;
  }
  int scale = 0;  // f = (f1 2^-64 + f2 2^-128 + f3 2^-192) 2^-scale from here
  while (f1 == 0 && scale < 128) {  // at most once: f > 2^-62 for every double
    f1 = f2, f2 = f3, f3 = 0;
    scale += 64;
  }
  const int z = std::countl_zero(f1);
  if (z > 0) {
    f1 = (f1 << z) | (f2 >> (64 - z));
    f2 = (f2 << z) | (f3 >> (64 - z));
    scale += z;
  }
  const double hi = exact_double(f1 >> 11) * pow2(-53 - scale);
  const uint64_t low = ((f1 & 0x7FFu) << 42) | (f2 >> 22);
  const double lo = exact_double(low) * pow2(-106 - scale);
  Pair r = two_prod(hi, trig::kHalfPiHi);
  r.lo += hi * trig::kHalfPiLo + lo * trig::kHalfPiHi;
  r = fast_two_sum(r.hi, r.lo);
  if (negative) r = {-r.hi, -r.lo};
  if (x < 0.0) {
    quadrant = (4 - quadrant) & 3;
    r = {-r.hi, -r.lo};
  }
  return {quadrant, r.hi, r.lo};
}

}  // namespace zolm::elementary
