// Series support: the number of terms each table needs (a check that each
// table is the right expansion), the recurrence and its argument checks,
// and the split and rebuild of doubles.
#include <bit>
#include <cstdint>
#include <limits>

#include "functions/chebyshev_tables.h"
#include "functions/functions.h"
#include "functions_fixture.h"

namespace {

// Pairs a coefficient table with the count handed to initds (length) and the count initds must
// return for kEta (used); for ALNRCS 43 coefficients go in and 23 are kept.
struct SeriesCase {
  const char* name;
  const double* cs;
  int length;
  int used;
};

// In each row used is smaller than length, so an initds that merely returned its input count would
// fail on every table.
const SeriesCase kSeries[] = {
    {"ALNRCS", zolm::cheb::kAlnrcs, 43, 23}, {"SICS", zolm::cheb::kSics, 18, 12},
    {"ERFCS", zolm::cheb::kErfcs, 21, 12},   {"ERC2CS", zolm::cheb::kErc2cs, 49, 24},
    {"ERFCCS", zolm::cheb::kErfccs, 59, 25}, {"AE10CS", zolm::cheb::kAe10cs, 50, 17},
    {"AE11CS", zolm::cheb::kAe11cs, 60, 30}, {"AE12CS", zolm::cheb::kAe12cs, 41, 22},
    {"E11CS", zolm::cheb::kE11cs, 29, 18},   {"E12CS", zolm::cheb::kE12cs, 25, 15},
    {"AE13CS", zolm::cheb::kAe13cs, 50, 25}, {"AE14CS", zolm::cheb::kAe14cs, 64, 27},
    {"F1CS", zolm::cheb::kF1cs, 43, 20},     {"F2CS", zolm::cheb::kF2cs, 99, 31},
    {"G1CS", zolm::cheb::kG1cs, 44, 22},     {"G2CS", zolm::cheb::kG2cs, 44, 20},
    {"G3CS", zolm::cheb::kG3cs, 56, 19},
};

// A tenth of 2^-53, about 1.1e-17, so the dropped tail stays well below the rounding of a double
// near 1. Narrowing to float changes it only in relative terms, as the value is far inside float's
// range.
const float kEta = static_cast<float>(0.1 * 0x1p-53);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST_F(FunctionsTest, InitdsKeepsTheTermsEachSeriesNeeds) {
  for (const SeriesCase& s : kSeries) {
    EXPECT_EQ(zolm::initds(s.cs, s.length, kEta), s.used) << s.name;
    EXPECT_EQ(type(), 0) << s.name;
  }
  // The single-precision table holds 23 entries, the count its double counterpart needs at kEta.
  // With a tenth of 2^-24, about 6e-9, as tolerance, 11 of them suffice.
  EXPECT_EQ(zolm::inits(zolm::cheb::kAlnrcsSingle, 23, static_cast<float>(0.1 * 0x1p-24)), 11);
  // Compared exactly: each single coefficient must be the double one rounded to float, so a change
  // to one table has to be carried into the other.
  for (int i = 0; i < 23; ++i)
    EXPECT_EQ(zolm::cheb::kAlnrcsSingle[i], static_cast<float>(zolm::cheb::kAlnrcs[i])) << i;
}

TEST_F(FunctionsTest, InitdsRefusesAnEmptySeriesAndATooSmallTolerance) {
  // A refusal returns 0 terms for either cause, so only the code tells them apart: 5 for the
  // count, 6 for the tolerance.
  EXPECT_EQ(zolm::initds(zolm::cheb::kSics, 0, kEta), 0);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("TERMINAL ERROR 5 from INITDS. The number of coefficients is less than 1. NOS = 0."));
  EXPECT_EQ(zolm::initds(zolm::cheb::kSics, 18, 0.0f), 0);  // every term would be needed
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 6);
  EXPECT_TRUE(logged("Too much accuracy may be requested. ETA should be increased."));
  EXPECT_EQ(zolm::inits(zolm::cheb::kAlnrcsSingle, -3, 1e-6f), 0);
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("from INITS. The number of coefficients is less than 1. NOS = -3."));
}

TEST_F(FunctionsTest, DcsevlSumsTheSeriesWithHalfTheFirstCoefficient) {
  const double cs[4] = {3.0, -0.5, 0.25, 2.0};
  for (double x : {-1.0, -0.3, 0.0, 0.7, 1.0}) {
    // T2 and T3 written out as polynomials give an expected value that does not use the
    // recurrence. The leading 3.0 enters as 1.5; at x = 0 the sum is 1.5 - 0.25 = 1.25.
    const double t2 = 2 * x * x - 1, t3 = 4 * x * x * x - 3 * x;
    EXPECT_NEAR(zolm::dcsevl(x, cs, 4), 1.5 - 0.5 * x + 0.25 * t2 + 2.0 * t3, 1e-15) << x;
    const float fcs[4] = {3.0f, -0.5f, 0.25f, 2.0f};
    EXPECT_NEAR(zolm::csevl(static_cast<float>(x), fcs, 4), 1.5 - 0.5 * x + 0.25 * t2 + 2.0 * t3, 1e-6);
  }
  EXPECT_EQ(type(), 0);
  // Outside [-1.1, 1.1]: a warning, and the recurrence's value all the same.
  const double x = 1.2;
  // Here T2 = 1.88 and T3 = 3.312, so the sum is about 7.994; the larger value is given a wider
  // tolerance than the cases inside the interval.
  EXPECT_NEAR(zolm::dcsevl(x, cs, 4), 1.5 - 0.5 * x + 0.25 * (2 * x * x - 1) + 2.0 * (4 * x * x * x - 3 * x),
              1e-14);
  EXPECT_EQ(type(), 3);
  EXPECT_EQ(code(), 7);
  EXPECT_TRUE(logged("WARNING ERROR 7 from DCSEVL. The argument X = 1.200000000000000D+00 is outside the "
                     "interval (-1.1,+1.1)."));
  // With one coefficient the sum is half of it whatever the argument, so the result can be
  // compared exactly even outside the interval.
  const float fcs[1] = {2.0f};
  EXPECT_EQ(zolm::csevl(-1.5f, fcs, 1), 1.0f);
  EXPECT_EQ(code(), 7);
  EXPECT_TRUE(logged("from CSEVL. The argument X = -1.500000E+00 is outside the interval (-1.1,+1.1)."));
  // A NaN argument passes the range test silently.
  EXPECT_TRUE(std::isnan(zolm::dcsevl(kNaN, cs, 4)));
  // The call before this one left code 7, so a zero type also shows that each call starts from a
  // fresh state.
  EXPECT_EQ(type(), 0);
}

TEST_F(FunctionsTest, DcsevlRefusesTermCountsOutsideOneTo1000) {
  // Only two coefficients exist, so the count of 1001 must be refused before the array is read
  // that far.
  const double cs[2] = {1.0, 1.0};
  struct {
    int n, code;
    const char* text;
  } cases[] = {{0, 5, "The number of terms in the series is not positive. N = 0."},
               {-2, 5, "The number of terms in the series is not positive. N = -2."},
               {1001, 6, "The number of terms in the series is greater than 1000. N = 1001."}};
  for (const auto& c : cases) {
    // Unlike initds, which returns 0 when it refuses, the evaluators return NaN.
    EXPECT_TRUE(std::isnan(zolm::dcsevl(0.5, cs, c.n))) << c.n;
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(std::string("from DCSEVL. ") + c.text)) << c.n;
    const float fcs[2] = {1.0f, 1.0f};
    EXPECT_TRUE(std::isnan(zolm::csevl(0.5f, fcs, c.n)));
    EXPECT_EQ(code(), c.code);
  }
}

TEST_F(FunctionsTest, D9upakAndD9pakSplitAndRebuildExactly) {
  // The list includes subnormals, whose fractions must still be scaled to [0.5, 1): 0x1p-1074
  // splits into 0.5 and -1073.
  for (double x : {1.0, -3.0, 0.75, 0x1p-1074, -0x1.8p-1030, 1.7976931348623157e308, 1e-300, 6.5e200}) {
    double y;
    int n;
    zolm::d9upak(x, y, n);
    EXPECT_GE(std::fabs(y), 0.5) << x;
    EXPECT_LT(std::fabs(y), 1.0) << x;
    EXPECT_EQ(std::ldexp(y, n), x);
    if (n >= -1022) EXPECT_EQ(zolm::d9pak(y, n), x);  // below, d9pak reports underflow
  }
  double y;
  int n;
  zolm::d9upak(0.0, y, n);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(n, 0);
  // 0.75 * 2^1024 is finite although 2^1024 alone is not, so the scaling cannot form that power as
  // a double first.
  EXPECT_EQ(zolm::d9pak(0.75, 1024), 0x1.8p1023);  // the upper limit
  EXPECT_EQ(zolm::d9pak(0.5, -1022), 0x1p-1023);    // the lower limit
  // Zero packs to zero, its sign kept, whatever the exponent.
  for (int e : {0, 7, -2000, 2000}) {
    // Bits are compared because 0.0 == -0.0 holds and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint64_t>(zolm::d9pak(0.0, e)), 0u) << e;
    EXPECT_EQ(std::bit_cast<uint64_t>(zolm::d9pak(-0.0, e)), std::bit_cast<uint64_t>(-0.0)) << e;
  }
  EXPECT_EQ(type(), 0);
  // Underflow yields zero with an alert (type 2), while overflow below yields NaN with a terminal
  // error (type 5).
  EXPECT_EQ(zolm::d9pak(0.5, -1023), 0.0);  // 2^-1024 is representable, but below the limit
  EXPECT_EQ(type(), 2);
  EXPECT_EQ(code(), 1);
  EXPECT_TRUE(logged("ALERT ERROR 1 from D9PAK. The number to be packed has underflowed."));
  EXPECT_TRUE(std::isnan(zolm::d9pak(1.0, 1024)));  // 1 = 0.5 * 2^1: the sum is 1025
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 4);
  EXPECT_TRUE(logged("TERMINAL ERROR 4 from D9PAK. The number to be packed has overflowed."));
}
