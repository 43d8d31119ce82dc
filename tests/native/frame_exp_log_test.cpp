// The library's own exp, log and modulus against mpmath
// (tests/data/frame_exp_log.txt, from tools/frame_elementary_reference.py):
// errors in units of the last place and the share correctly rounded, the
// float versions exactly, and the special values of C99's Annex F.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp.h"
#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"

namespace {

namespace el = zolm::elementary;

struct Case {
  std::string fn;
  double a, b, value, rest;  // the true result is value + rest
};

std::vector<Case> load() {
  std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/frame_exp_log.txt");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Case c;
    std::string t[4];
    s >> c.fn >> t[0] >> t[1] >> t[2] >> t[3];
    double* f[4] = {&c.a, &c.b, &c.value, &c.rest};
    for (int i = 0; i < 4; ++i) *f[i] = std::strtod(t[i].c_str(), nullptr);
    cases.push_back(c);
  }
  return cases;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> c = load();
  return c;
}

// The spacing of doubles at |v| (v finite).
double ulp(double v) {
  const double a = std::fabs(v);
  if (a == std::numeric_limits<double>::max()) return a - el::from_bits(el::bits(a) - 1);
  return el::from_bits(el::bits(a) + 1) - a;
}

double eval(const Case& c) {
  if (c.fn == "exp") return el::exp(c.a);
  if (c.fn == "log") return el::log(c.a);
  return el::hypot(c.a, c.b);
}

// Same value, zeros of the same sign, any NaN for a NaN.
bool same(double got, double want) {
  if (std::isnan(want)) return std::isnan(got);
  return el::bits(got) == el::bits(want);
}

TEST(FrameExpLog, DoubleResultsAreWithinHalfAPlaceAndAlmostAlwaysCorrectlyRounded) {
  struct Tally {
    int count = 0, rounded = 0;
    double worst = 0, at = 0;
  };
  std::map<std::string, Tally> tally;
  for (const Case& c : cases()) {
    if (c.fn != "exp" && c.fn != "log" && c.fn != "hypot") continue;
    const double got = eval(c);
    Tally& t = tally[c.fn];
    ++t.count;
    if (same(got, c.value)) ++t.rounded;
    if (!std::isfinite(c.value)) {
      EXPECT_TRUE(same(got, c.value)) << c.fn << "(" << c.a << ", " << c.b << ") = " << got;
      continue;
    }
    const double err = std::fabs((got - c.value) - c.rest) / ulp(c.value);
    // The modulus rounds twice where its result is subnormal.
    const double bound = c.fn == "hypot" && std::fabs(c.value) < 0x1p-1022 ? 1.0 : 0.52;
    EXPECT_LE(err, bound) << c.fn << "(" << std::hexfloat << c.a << ", " << c.b << ") = " << got
                          << ", want " << c.value;
    if (!(err <= t.worst)) {
      t.worst = err;
      t.at = c.a;
    }
  }
  ASSERT_EQ(tally.size(), 3u);
  for (const auto& [fn, t] : tally) {
    std::printf("  %-5s %5d cases, largest error %.4f ulp at %a, correctly rounded %d\n", fn.c_str(),
                t.count, t.worst, t.at, t.rounded);
    EXPECT_GE(t.rounded, 0.999 * t.count) << fn;
  }
}

TEST(FrameExpLog, FloatResultsAreCorrectlyRounded) {
  // The fixture's float cases include every float argument whose double
  // result lies next to a midpoint between floats.
  int seen = 0;
  for (const Case& c : cases()) {
    float got;
    const float a = static_cast<float>(c.a), b = static_cast<float>(c.b);
    if (c.fn == "expf")
      got = el::exp(a);
    else if (c.fn == "logf")
      got = el::log(a);
    else if (c.fn == "hypotf")
      got = el::hypot(a, b);
    else
      continue;
    ++seen;
    EXPECT_TRUE(same(got, c.value)) << c.fn << "(" << std::hexfloat << c.a << ", " << c.b << ") = " << got
                                    << ", want " << c.value;
  }
  EXPECT_GT(seen, 2000);
}

TEST(FrameExpLog, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct One {
    const char* fn;
    double x, want;
  };
  const One table[] = {
      {"exp", 0.0, 1.0},       {"exp", -0.0, 1.0},     {"exp", inf, inf},        {"exp", -inf, 0.0},
      {"exp", nan, nan},       {"exp", 710.0, inf},    {"exp", 1e308, inf},      {"exp", -746.0, 0.0},
      {"exp", -1e308, 0.0},    {"exp", tiny, 1.0},     {"exp", -tiny, 1.0},      {"log", 0.0, -inf},
      {"log", -0.0, -inf},     {"log", 1.0, 0.0},      {"log", -1.0, nan},       {"log", -inf, nan},
      {"log", -tiny, nan},     {"log", inf, inf},      {"log", nan, nan},
  };
  for (const One& t : table) {
    const double got = t.fn[0] == 'e' ? el::exp(t.x) : el::log(t.x);
    EXPECT_TRUE(same(got, t.want)) << t.fn << "(" << t.x << ") = " << got;
  }
  // The smallest subnormal result and the largest finite one (mpmath).
  EXPECT_EQ(el::exp(-745.13), tiny);
  EXPECT_EQ(el::exp(709.782712893384), 0x1.fffffffffff2ap+1023);
  EXPECT_EQ(el::hypot(inf, nan), inf);
  EXPECT_EQ(el::hypot(nan, -inf), inf);
  EXPECT_TRUE(std::isnan(el::hypot(nan, 1.0)));
  EXPECT_EQ(el::hypot(-3.0, 0.0), 3.0);
  // A subnormal modulus 0.252 of a place above a double (mpmath): rounded
  // twice, first to 53 bits and then to the subnormal grid, it is a place off.
  EXPECT_EQ(el::hypot(0x0.de0fcbb2652cbp-1022, -0x0.000de5e965eaep-1022), 0x0.de0fcc21bbeb1p-1022);
  const float finf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(el::exp(89.0f), finf);
  EXPECT_EQ(el::exp(-104.0f), 0.0f);
  EXPECT_EQ(el::log(0.0f), -finf);
  EXPECT_TRUE(std::isnan(el::log(-1.0f)));
  EXPECT_EQ(el::hypot(-finf, std::numeric_limits<float>::quiet_NaN()), finf);
}

}  // namespace
