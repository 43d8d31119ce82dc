// The library's sin, cos, sincos and atan2: accuracy against mpmath
// (tests/data/frame_trig.txt from tools/frame_trig_fixture.py: a spread over
// the double range and the hard cases, doubles next to multiples of pi/2,
// huge arguments, extreme ratios), symmetries, and the special values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "frame/elementary/atan2.h"
#include "frame/elementary/exact.h"
#include "frame/elementary/sincos.h"

namespace {

namespace el = zolm::elementary;

using el::bits;
// The table stores doubles as hexadecimal bit patterns, so a value such as 3ff0000000000000 comes
// back as exactly 1.0, with no decimal rounding. std::stoull throws on text that has no hex
// digits.
double from_hex(const std::string& s) { return el::from_bits(std::stoull(s, nullptr, 16)); }

// Error of c in ulps of the exact value hi + lo (the ulp on its side of hi:
// they differ when hi is a power of 2).
double ulps(double c, double hi, double lo) {
  const double a = std::fabs(hi);
  // True when lo pulls the exact value from hi towards zero. With hi = 1 and lo = -1e-20 the
  // spacing used is 2^-53, not the 2^-52 found above 1. A zero hi has no inward side and takes the
  // outward step.
  const bool inward = a != 0.0 && (lo < 0.0) != (hi < 0.0) && lo != 0.0;
  const double u = inward ? a - std::nextafter(a, 0.0) : std::nextafter(a, INFINITY) - a;
  // Subtracting hi first matters: for c close to hi that difference is exact, so lo still counts.
  // Forming hi + lo first would round lo away.
  return std::fabs((c - hi) - lo) / u;
}

// An unevaluated sum: hi must be the double nearest the exact value, because Tally counts a result
// as correctly rounded when it equals hi bit for bit.
struct Exact {
  double hi, lo;
};
struct SinCosCase {
  double x;
  Exact s, c;
};
struct Atan2Case {
  double y, x;
  Exact a;
};

struct Fixture {
  std::vector<SinCosCase> sincos;
  std::vector<Atan2Case> atan2;
};

const Fixture& fixture() {
  // Read once, on the first call, and then shared by the tests. A file that cannot be opened
  // leaves both lists empty, which the size checks in the tests catch.
  static const Fixture f = [] {
    Fixture r;
    std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/frame_trig.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream is(line);
      std::string kind, a, b, c, d, e;
      is >> kind >> a >> b >> c >> d;
      if (kind == "sincos") {
        is >> e;
        // Columns: x, hi and lo of the sine, hi and lo of the cosine.
        r.sincos.push_back({from_hex(a), {from_hex(b), from_hex(c)}, {from_hex(d), from_hex(e)}});
      } else {
        // Columns: y, x, hi and lo of the angle. Any kind other than sincos lands here.
        r.atan2.push_back({from_hex(a), from_hex(b), {from_hex(c), from_hex(d)}});
      }
    }
    return r;
  }();
  return f;
}

// Largest error and the share of correctly rounded results of one function.
struct Tally {
  double worst = 0.0, worst_at = 0.0;
  int count = 0, rounded = 0;
  void add(double c, const Exact& e, double at) {
    const double u = ulps(c, e.hi, e.lo);
    if (!(u <= worst)) worst = u, worst_at = at;
    ++count;
    if (bits(c) == bits(e.hi)) ++rounded;
  }
  void expect(const char* name) const {
    // Correct rounding alone allows 0.5 ulp, so 0.02 ulp is left for the error before the final
    // rounding.
    EXPECT_LE(worst, 0.52) << name << " at " << worst_at;
    // In 3000 cases at most 3 may miss the nearest double.
    EXPECT_GE(rounded, 0.999 * count) << name;
  }
};

TEST(FrameTrig, SinCosAgainstMpmath) {
  const auto& cases = fixture().sincos;
  ASSERT_GT(cases.size(), 3000u);
  Tally ts, tc;
  for (const SinCosCase& k : cases) {
    const double s = el::sin(k.x), c = el::cos(k.x);
    ts.add(s, k.s, k.x);
    tc.add(c, k.c, k.x);
    double js, jc;
    el::sincos(k.x, js, jc);
    // The joint routine must match the separate ones bit for bit, not just within the error bound.
    EXPECT_EQ(bits(js), bits(s)) << k.x;
    EXPECT_EQ(bits(jc), bits(c)) << k.x;
    EXPECT_EQ(bits(el::sin(-k.x)), bits(-s)) << k.x;
    EXPECT_EQ(bits(el::cos(-k.x)), bits(c)) << k.x;
  }
  ts.expect("sin");
  tc.expect("cos");
}

TEST(FrameTrig, Atan2AgainstMpmath) {
  const auto& cases = fixture().atan2;
  ASSERT_GT(cases.size(), 2000u);
  Tally t;
  for (const Atan2Case& k : cases) {
    const double a = el::atan2(k.y, k.x);
    // Only y is kept as the place of the worst error, so a failure message from expect does not
    // show x.
    t.add(a, k.a, k.y);
    EXPECT_EQ(bits(el::atan2(-k.y, k.x)), bits(-a)) << k.y << " " << k.x;
  }
  t.expect("atan2");
}

TEST(FrameTrig, SinCosSpecialValues) {
  const double inf = INFINITY, nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny[] = {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, -1e-310, 0x1.fffffffffffffp-28};
  for (double x : tiny) {
    EXPECT_EQ(bits(el::sin(x)), bits(x)) << x;  // signed zeros and subnormals kept
    EXPECT_EQ(el::cos(x), 1.0) << x;
    double s, c;
    el::sincos(x, s, c);
    EXPECT_EQ(bits(s), bits(x));
    EXPECT_EQ(c, 1.0);
  }
  EXPECT_EQ(el::sin(0x1.fffffffffffffp-27), 0x1.fffffffffffffp-27);  // sin x rounds to x up to 2^-26
  // Here x*x/2 is 2^-53, exactly one step below 1, so the cosine must no longer round to 1.
  EXPECT_EQ(el::cos(0x1p-26), 1.0 - 0x1p-53);
  for (double x : {inf, -inf, nan, -nan}) {
    EXPECT_TRUE(std::isnan(el::sin(x))) << x;
    EXPECT_TRUE(std::isnan(el::cos(x))) << x;
    double s, c;
    el::sincos(x, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
  }
}

TEST(FrameTrig, Atan2SpecialValues) {
  const double inf = INFINITY, nan = std::numeric_limits<double>::quiet_NaN();
  const double pi = 3.141592653589793, half = 1.5707963267948966, quarter = 0.7853981633974483,
               three_quarters = 2.356194490192345;
  struct Case {
    double y, x, want;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},       {0.0, 0.0, 0.0},         {0.0, -0.0, pi},       {0.0, -2.0, pi},
      {0.0, inf, 0.0},       {0.0, -inf, pi},         {3.0, 0.0, half},      {3.0, -0.0, half},
      {inf, 1.0, half},      {inf, -1.0, half},       {inf, 0.0, half},      {inf, inf, quarter},
      {inf, -inf, three_quarters}, {1e300, inf, 0.0}, {1e300, -inf, pi},     {5e-324, -inf, pi},
      {1.0, 1.0, quarter},   {1.0, -1.0, three_quarters}, {5e-324, 1e300, 0.0}, {1e-310, 1.0, 1e-310},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(bits(el::atan2(k.y, k.x)), bits(k.want)) << k.y << " " << k.x;
    // Negating y also turns the 0.0 rows into -0.0 rows: (-0.0, -2.0) must give -pi, and (-0.0,
    // 1.0) must give -0.0, which only the bit comparison tells from 0.0.
    EXPECT_EQ(bits(el::atan2(-k.y, k.x)), bits(-k.want)) << -k.y << " " << k.x;
  }
  for (double v : {0.0, 1.0, inf}) {
    EXPECT_TRUE(std::isnan(el::atan2(nan, v)));
    EXPECT_TRUE(std::isnan(el::atan2(v, nan)));
  }
}

}  // namespace
