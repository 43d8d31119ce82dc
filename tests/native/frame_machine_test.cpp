// Machine constants, the NaN test and the text routines.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "frame/machine.h"
#include "frame/textutil.h"
#include "zolm32.h"

// The exported F_DMACH takes its index by pointer, the internal functions by value. All values but
// one must match exactly; log10(2) may differ by 1e-16, about two spacings of doubles near 0.3.
TEST(FrameMachine, ConstantsAreExact) {
  const int32_t three = 3, four = 4, one = 1, two = 2;
  EXPECT_EQ(F_DMACH(&four), std::ldexp(1.0, -52));
  EXPECT_EQ(F_DMACH(&three), std::ldexp(1.0, -53));
  EXPECT_EQ(F_DMACH(&one), std::ldexp(1.0, -1022));
  EXPECT_EQ(F_DMACH(&two), std::nextafter(INFINITY, 0.0));
  EXPECT_NEAR(zolm::dmach(5), std::log10(2.0), 1e-16);
  EXPECT_EQ(zolm::dmach(7), INFINITY);
  EXPECT_EQ(zolm::dmach(8), -INFINITY);
  EXPECT_EQ(zolm::amach(4), std::ldexp(1.0f, -23));
  EXPECT_EQ(zolm::amach(2), std::nextafter(INFINITY, 0.0f));
  EXPECT_TRUE(std::isnan(zolm::amach(6)));
  EXPECT_EQ(zolm::imach(5), 2147483647);
  EXPECT_EQ(zolm::imach(10), 53);
  EXPECT_EQ(zolm::imach(11), -1021);
}

TEST(FrameMachine, DifnanBitPatterns) {
  const uint64_t nans[] = {0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull,
                           0xFFF0000000000001ull, 0x7FFFFFFFFFFFFFFFull};
  for (uint64_t b : nans) {
    const double x = std::bit_cast<double>(b);
    EXPECT_EQ(F_DIFNAN(&x), -1);
  }
  // The infinities share the all-ones exponent of a NaN and differ only in their zero fraction, so
  // a test of the exponent alone would fail here.
  for (double x : {double(INFINITY), -double(INFINITY), 0.0, -0.0, 1.7976931348623157e308, 5e-324}) EXPECT_EQ(F_DIFNAN(&x), 0);
}

TEST(FrameText, Routines) {
  using namespace zolm::text;
  std::string s;
  EXPECT_EQ(itotxt(-42, 6, s), 0);
  EXPECT_EQ(s, "   -42");
  EXPECT_EQ(itotxt(0, 3, s), 0);
  EXPECT_EQ(s, "  0");
  // -1234 needs five characters and the field has three. Only the return value is checked, not the
  // text left in s.
  EXPECT_EQ(itotxt(-1234, 3, s), 2);
  EXPECT_EQ(itotxt(1, 0, s), -1);
  EXPECT_EQ(chskip("  ab", " "), 3);
  EXPECT_EQ(chskip("   ", " "), 0);
  // Positions count from 1, and 0 means not found. chindx ignores case and finds "bc" at 2; chcmpc
  // respects it and finds "BC" at 5.
  EXPECT_EQ(chindx("abcABC", "Bc"), 2);
  EXPECT_EQ(chindx("ab", "abc"), 0);
  EXPECT_EQ(chcmpc("abcABC", "BC"), 5);
  EXPECT_EQ(chcmpu("abc", "ABC  "), 0);
  EXPECT_EQ(chcmpu("abd", "ABC"), 1);
  std::string d = "xxxxxx";
  EXPECT_EQ(chcopy("hello", 1, 5, d, 2, 4), -2);
  EXPECT_EQ(d, "xhelxx");
  EXPECT_EQ(chcopy("hi", 1, 2, d, 1, 7), -1);
  // The odd start value shows that a successful call does set pos to 0.
  int pos = 9;
  EXPECT_EQ(txttoi("  -0042", pos), -42);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(txttoi("12x", pos), 12);
  EXPECT_EQ(pos, 3);
  txttoi("   ", pos);
  EXPECT_EQ(pos, 1);
  txttoi("", pos);
  EXPECT_EQ(pos, -1);
  txttoi("99999999999", pos);
  EXPECT_EQ(pos, -2);
  EXPECT_EQ(ichupr('q'), 'Q');
  EXPECT_EQ(chfrom(-5), '\0');
}
