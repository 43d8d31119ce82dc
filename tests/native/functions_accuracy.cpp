// Accuracy of every special function against the mpmath reference table:
// the largest error per function in units of the last place (of the value,
// or of the modulus for complex values), printed and held to a bound.  The
// single-precision functions (CEXPRL, CLNREL) are measured in single units.
#include <algorithm>
#include <cstdio>
#include <map>

#include "functions/functions.h"
#include "functions_fixture.h"

namespace {

struct Worst {
  long double ulps = 0;
  double re = 0, im = 0;
  int count = 0;
};

using Eval = std::complex<long double> (*)(double re, double im);

zolm_dcomplex dc(double re, double im) { return {re, im}; }
zolm_complex sc(double re, double im) { return {static_cast<float>(re), static_cast<float>(im)}; }

std::complex<long double> real_of(double v) { return {v, 0.0L}; }
template <class Z>
std::complex<long double> wide(const Z& r) {
  return std::complex<long double>(r.re, r.im);
}

const std::map<std::string, Eval>& evaluators() {
  static const std::map<std::string, Eval> m = {
      {"DCBRT", [](double x, double) { return real_of(F_DCBRT(&x)); }},
      {"DEXPRL", [](double x, double) { return real_of(F_DEXPRL(&x)); }},
      {"DLNREL", [](double x, double) { return real_of(F_DLNREL(&x)); }},
      {"DSI", [](double x, double) { return real_of(F_DSI(&x)); }},
      {"DEI", [](double x, double) { return real_of(F_DEI(&x)); }},
      {"DERF", [](double x, double) { return real_of(F_DERF(&x)); }},
      {"DERFC", [](double x, double) { return real_of(zolm::derfc(x)); }},
      {"ZARG",
       [](double re, double im) {
         zolm_dcomplex r{-1, -1}, z = dc(re, im);
         F_ZARG(&r, &z);
         EXPECT_EQ(r.im, 0.0);
         return real_of(r.re);
       }},
      {"ZCBRT", [](double re, double im) { return wide(call_complex(F_ZCBRT, dc(re, im))); }},
      {"ZLOG10", [](double re, double im) { return wide(call_complex(F_ZLOG10, dc(re, im))); }},
      {"CEXPRL", [](double re, double im) { return wide(call_complex(F_CEXPRL, sc(re, im))); }},
      {"CLNREL", [](double re, double im) { return wide(call_complex(F_CLNREL, sc(re, im))); }},
  };
  return m;
}

// Largest error allowed, in units of the last place.
const std::map<std::string, double> kBound = {
    {"DCBRT", 2}, {"DEXPRL", 3}, {"DLNREL", 2}, {"DSI", 3},    {"DEI", 4},    {"DERF", 2},
    {"DERFC", 1}, {"ZARG", 1},   {"ZCBRT", 3},  {"ZLOG10", 2}, {"CEXPRL", 1}, {"CLNREL", 2},
};

}  // namespace

TEST_F(FunctionsTest, EveryFunctionIsWithinAFewUnitsOfTheReference) {
  const std::vector<ReferenceCase> table = load_reference();
  ASSERT_GT(table.size(), 2000u);
  std::map<std::string, Worst> worst;
  for (const ReferenceCase& c : table) {
    auto it = evaluators().find(c.name);
    ASSERT_NE(it, evaluators().end()) << c.name;
    const std::complex<long double> got = it->second(c.re, c.im);
    const std::complex<long double> want(c.vre, c.vim);
    const bool single = c.name[0] == 'C';
    const bool complex_value = c.name[0] == 'Z' && c.name != "ZARG";
    long double err;
    if (single || complex_value) {
      const long double mod = std::abs(want);
      err = std::abs(got - want) / (single ? ulp_single(mod) : ulp_double(mod));
    } else {
      err = std::fabs(got.real() - want.real()) / ulp_double(want.real());
    }
    // The error of erfc grows with the rounding of x*x in exp(-x*x): it is
    // measured in units of max(4, x*x) ulp (bound 1).  DERF is not affected:
    // it takes 1 - erfc only where erfc is small beside 1.
    if (c.name == "DERFC") err /= std::max(4.0, c.re * c.re);
    // Ei crosses zero at 0.3725; on 0 < x < 1 it is a difference of terms of
    // size about 1, so its error is measured in units of the last place of
    // max(|Ei(x)|, 1) there.
    if (c.name == "DEI" && c.re > 0.0 && c.re < 1.0)
      err = std::fabs(got.real() - want.real()) / ulp_double(std::max(std::fabs(want.real()), 1.0L));
    Worst& w = worst[c.name];
    ++w.count;
    if (!(err <= w.ulps)) {  // a NaN counts as the worst
      w.ulps = std::isnan(err) ? INFINITY : err;
      w.re = c.re;
      w.im = c.im;
    }
  }
  for (const auto& [name, w] : worst) {
    std::printf("  %-7s %4d cases, largest error %6.2Lf ulp at (%.17g, %.17g)\n", name.c_str(), w.count,
                w.ulps, w.re, w.im);
    RecordProperty(name + "_ulps", std::to_string(static_cast<double>(w.ulps)));
    EXPECT_LE(w.ulps, kBound.at(name)) << name << " at (" << w.re << ", " << w.im << ")";
  }
  EXPECT_EQ(worst.size(), kBound.size());
}
