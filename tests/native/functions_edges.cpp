// Special values, domain limits, messages, symmetries and branch cuts of the
// special functions, called through the exports as a host calls them.
#include <limits>

#include "functions/functions.h"
#include "functions_fixture.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kNaNf = std::numeric_limits<float>::quiet_NaN();

double dcbrt(double x) { return F_DCBRT(&x); }
double dexprl(double x) { return F_DEXPRL(&x); }
double dlnrel(double x) { return F_DLNREL(&x); }
double dsi(double x) { return F_DSI(&x); }
double dei(double x) { return F_DEI(&x); }
double derf(double x) { return F_DERF(&x); }
zolm_dcomplex zcbrt(double re, double im) { return call_complex(F_ZCBRT, zolm_dcomplex{re, im}); }
zolm_dcomplex zlog10(double re, double im) { return call_complex(F_ZLOG10, zolm_dcomplex{re, im}); }
zolm_complex cexprl(float re, float im) { return call_complex(F_CEXPRL, zolm_complex{re, im}); }
zolm_complex clnrel(float re, float im) { return call_complex(F_CLNREL, zolm_complex{re, im}); }
int last_type() {
  const int32_t one = 1;
  return FC_IERCD(&one);
}

}  // namespace

TEST_F(FunctionsTest, ArgumentsWithoutAValueGiveNaNAndATerminalMessage) {
  struct Case {
    const char* what;
    double (*call)();
    int code;
    const char* text;
  };
  const Case cases[] = {
      {"dlnrel(-1)", [] { return dlnrel(-1.0); }, 5,
       "TERMINAL ERROR 5 from DLNREL. The argument X = -1.000000000000000D+00 must be greater than -1.0."},
      {"dlnrel(-inf)", [] { return dlnrel(-kInf); }, 5, "The argument X = -Infinity must be greater than -1.0."},
      {"dei(0)", [] { return dei(0.0); }, 5, "TERMINAL ERROR 5 from DE1. The argument for the function cannot be zero."},
      {"dexprl(716.5)", [] { return dexprl(716.5); }, 4,
       "TERMINAL ERROR 4 from DEXPRL. The function overflows because X = 7.165000000000000D+02 is too large."},
      {"dexprl(inf)", [] { return dexprl(kInf); }, 4, "because X = Infinity is too large."},
      {"dei(720)", [] { return dei(720.0); }, 4,
       "TERMINAL ERROR 4 from DE1. The function overflows because X = -7.200000000000000D+02 is too small."},
      {"dei(inf)", [] { return dei(kInf); }, 4, "because X = -Infinity is too small."},
      {"zcbrt(inf)", [] { return zcbrt(kInf, 1.0).re; }, 4,
       "TERMINAL ERROR 4 from ZA1S. The function overflows because Z = (Infinity,1.000000000000000D+00) is too large."},
      {"clnrel(-1)", [] { return static_cast<double>(clnrel(-1.0f, 0.0f).im); }, 5,
       "TERMINAL ERROR 5 from CLNREL. Argument Z = (-1.000000E+00,0.000000E+00) is an attempt to find the "
       "logarithm of 0.0."},
      {"cexprl(95)", [] { return static_cast<double>(cexprl(95.0f, 0.5f).re); }, 4,
       "TERMINAL ERROR 4 from CEXPRL. The function overflows because Z = (9.500000E+01,5.000000E-01) is too large."},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(std::isnan(c.call())) << c.what;
    EXPECT_EQ(last_type(), 5) << c.what;
    EXPECT_EQ(code(), c.code) << c.what;
    EXPECT_TRUE(logged(c.text)) << c.what << "\n" << flat_log();
  }
}

TEST_F(FunctionsTest, AMessageOfAnInnerRoutineNamesItAndItsCallers) {
  dei(0.0);
  // Written when posted, with the traceback DE1 <- DEI <- USER.
  EXPECT_TRUE(logged("from DE1. The argument for the function cannot be zero. Here is a traceback of "
                     "subprogram calls in reverse order: Routine name Error type Error code ------------ "
                     "---------- ---------- DE1 5 5 (Called internally) DEI 0 0 USER 0 0"))
      << flat_log();
  EXPECT_EQ(last_type(), 5);  // handed on to DEI's level
  // A later clean call of any function ends without error.
  EXPECT_EQ(derf(0.5), derf(0.5));
  EXPECT_EQ(last_type(), 0);
  EXPECT_EQ(F_IERCD(), 0);
}

TEST_F(FunctionsTest, UnderflowsGiveZeroAndAnAlert) {
  EXPECT_EQ(dei(-702.0), 0.0);
  EXPECT_TRUE(std::signbit(dei(-702.0)));
  EXPECT_EQ(last_type(), 2);
  EXPECT_EQ(F_IERCD(), 1);
  // A type 2 message waits for the pop of the level the host called.
  EXPECT_TRUE(logged("ALERT ERROR 1 from DEI. The function underflows because X = 7.020000000000000D+02 "
                     "is greater than 7.01833414682082"));
  EXPECT_TRUE(logged("The result is set to zero."));
  EXPECT_EQ(zolm::de1(702.0), 0.0);
  EXPECT_EQ(type(), 2);
  EXPECT_EQ(dei(-kInf), 0.0);
  EXPECT_EQ(last_type(), 2);
  EXPECT_EQ(zolm::derfc(27.0), 0.0);
  EXPECT_EQ(type(), 2);
  EXPECT_EQ(code(), 1);
  EXPECT_TRUE(logged("ALERT ERROR 1 from DERFC. The function underflows because X = 2.700000000000000D+01 "
                     "is greater than 2.65332996850835"));
  EXPECT_EQ(zolm::derfc(-7.0), 2.0);
  EXPECT_EQ(zolm::derfc(26.5), zolm::derfc(26.5));  // still above the bound: no message
  EXPECT_EQ(type(), 0);
}

TEST_F(FunctionsTest, LossOfAccuracyIsAWarningAndTheValueStays) {
  const double v = dlnrel(-0.99999999);
  EXPECT_NEAR(v, std::log(1e-8), 1e-7);
  EXPECT_EQ(last_type(), 3);
  EXPECT_EQ(F_IERCD(), 2);
  EXPECT_TRUE(logged("WARNING ERROR 2 from DLNREL. The result is accurate to less than one half precision because "
                     "X = -9.999999899999999D-01 is too close to -1.0. X must be greater than "
                     "-9.999999850988388D-01."));
  EXPECT_NEAR(dlnrel(-0.9999999), std::log(1e-7), 1e-8);  // above the bound: exact enough, no warning
  EXPECT_EQ(last_type(), 0);

  const zolm_complex w = clnrel(-0.9999f, 0.0f);
  EXPECT_NEAR(w.re, std::log(1.0 - 0.9999f), 1e-3);
  EXPECT_EQ(last_type(), 3);
  EXPECT_EQ(F_IERCD(), 2);
  EXPECT_TRUE(logged("from CLNREL. The result is accurate to less than one half precision because "
                     "CABS(-9.999000E-01,0.000000E+00) is too close to -1.0. CABS(Z) must be greater than 3.452670E-04."));

  // Near 2 pi i the direct formula loses its digits.
  cexprl(0.0f, 6.2831855f);
  EXPECT_EQ(last_type(), 3);
  EXPECT_EQ(F_IERCD(), 2);
  EXPECT_TRUE(logged("from CEXPRL. The result is accurate to less than one half precision because "
                     "Z = (0.000000E+00,6.283185E+00) is too close to a nonzero integer multiple of i*2*PI."));

  // The single-precision twin of DLNREL under CLNREL has its own messages.
  EXPECT_TRUE(std::isnan(zolm::alnrel(-1.0f)));
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("from ALNREL. The argument X = -1.000000E+00 must be greater than -1.0."));
  EXPECT_NEAR(zolm::alnrel(-0.9999f), std::log(1.0 - 0.9999f), 1e-3);
  EXPECT_EQ(code(), 2);
  EXPECT_TRUE(logged("from ALNREL. The result is accurate to less than one half precision because "
                     "X = -9.999000E-01 is too close to -1.0. X must be greater than -9.996547E-01."));
}

TEST_F(FunctionsTest, ClnrelOfMinusOneWarnsThenRefuses) {
  const zolm_complex w = clnrel(-1.0f, 0.0f);
  EXPECT_TRUE(std::isnan(w.re) && std::isnan(w.im));
  EXPECT_EQ(last_type(), 5);
  EXPECT_EQ(code(), 5);
  EXPECT_EQ(F_IERCD(), 0);  // codes are read back for types 1 to 4 only
  // The warning posted first was replaced before it could be written.
  EXPECT_FALSE(logged("WARNING"));
  EXPECT_TRUE(logged("TERMINAL ERROR 5 from CLNREL."));
}

TEST_F(FunctionsTest, NaNGivesNaNWithoutAMessage) {
  std::vector<double> reals = {dcbrt(kNaN), dexprl(kNaN), dlnrel(kNaN), dsi(kNaN), dei(kNaN), derf(kNaN),
                               zolm::derfc(kNaN), zolm::de1(kNaN)};
  for (double v : reals) EXPECT_TRUE(std::isnan(v));
  for (double re : {kNaN, 1.0}) {
    const double im = std::isnan(re) ? 2.0 : kNaN;
    zolm_dcomplex r, z{re, im};
    F_ZARG(&r, &z);
    EXPECT_TRUE(std::isnan(r.re));
    r = zcbrt(re, im);
    EXPECT_TRUE(std::isnan(r.re) && std::isnan(r.im));
    r = zlog10(re, im);
    EXPECT_TRUE(std::isnan(r.re) && std::isnan(r.im));
    const float fre = static_cast<float>(re), fim = static_cast<float>(im);
    zolm_complex s = cexprl(fre, fim);
    EXPECT_TRUE(std::isnan(s.re) && std::isnan(s.im));
    s = clnrel(fre, fim);
    EXPECT_TRUE(std::isnan(s.re) && std::isnan(s.im));
  }
  EXPECT_TRUE(std::isnan(zolm::alnrel(kNaNf)));
  EXPECT_TRUE(std::isnan(zolm::za1s({kNaN, 1e308})));
  double f, g;
  zolm::d9sifg(kNaN, f, g);
  EXPECT_TRUE(std::isnan(f) && std::isnan(g));
  EXPECT_EQ(last_type(), 0);
  EXPECT_EQ(log_text(), "");
}

TEST_F(FunctionsTest, CubeRootsOfSpecialValues) {
  EXPECT_EQ(dcbrt(0.0), 0.0);
  EXPECT_EQ(dcbrt(-8.0), -2.0);
  EXPECT_EQ(dcbrt(27.0), 3.0);
  EXPECT_EQ(dcbrt(0x1p-1074), 0x1p-358);
  EXPECT_NEAR(dcbrt(1.7976931348623157e308), 5.643803094122362e102, 2e88);
  EXPECT_EQ(dcbrt(kInf), kInf);
  EXPECT_EQ(dcbrt(-kInf), -kInf);
  EXPECT_EQ(last_type(), 0);
  // The root of a negative real number lies on the side of the zero's sign.
  const double r3 = std::sqrt(3.0);
  zolm_dcomplex w = zcbrt(-8.0, 0.0);
  EXPECT_NEAR(w.re, 1.0, 1e-15);
  EXPECT_NEAR(w.im, r3, 1e-15);
  w = zcbrt(-8.0, -0.0);
  EXPECT_NEAR(w.re, 1.0, 1e-15);
  EXPECT_NEAR(w.im, -r3, 1e-15);
  w = zcbrt(0.0, 0.0);
  EXPECT_EQ(w.re, 0.0);
  EXPECT_EQ(w.im, 0.0);
  // Real and imaginary parts near the largest double: the modulus would
  // overflow, the root does not.
  w = zcbrt(1.5e308, -1.5e308);
  EXPECT_NEAR(std::hypot(w.re, w.im), std::cbrt(1.5e308) * std::cbrt(std::sqrt(2.0)), 1e89);
  EXPECT_EQ(last_type(), 0);
  // The modulus itself reports its overflow.
  EXPECT_TRUE(std::isnan(zolm::za1s({1.5e308, 1.5e308})));
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 4);
  EXPECT_EQ(zolm::za1s({1.2e308, 1e-300}), 1.2e308);
  EXPECT_EQ(zolm::za1s({-3.0, 4.0}), 5.0);
}

TEST_F(FunctionsTest, ArgumentAndCommonLogarithmOnAxesAndCuts) {
  zolm_dcomplex r, z{0.0, 0.0};
  F_ZARG(&r, &z);
  EXPECT_EQ(r.re, 0.0);
  EXPECT_EQ(r.im, 0.0);
  z = {-0.0, -0.0};
  F_ZARG(&r, &z);
  EXPECT_EQ(r.re, 0.0);
  const double pi = 3.141592653589793;
  struct {
    double re, im, arg;
  } axes[] = {{2, 0, 0}, {0, 2, pi / 2}, {-2, 0.0, pi}, {-2, -0.0, -pi}, {0, -2, -pi / 2}, {-1, 1, 3 * pi / 4},
              {-1, -1, -3 * pi / 4}, {1, -1, -pi / 4}};
  for (const auto& a : axes) {
    z = {a.re, a.im};
    F_ZARG(&r, &z);
    EXPECT_DOUBLE_EQ(r.re, a.arg) << a.re << " " << a.im;
    EXPECT_EQ(r.im, 0.0);
    const zolm_dcomplex l = zlog10(a.re, a.im);
    EXPECT_DOUBLE_EQ(l.im, a.arg / std::log(10.0));
    EXPECT_NEAR(l.re, std::log10(std::hypot(a.re, a.im)), 1e-16);
  }
  EXPECT_EQ(zolm::carg({3.0f, 0.0f}), 0.0f);  // the single twin
  EXPECT_FLOAT_EQ(zolm::carg({-1.0f, -0.0f}), -3.14159265f);
  EXPECT_EQ(zolm::carg({0.0f, 0.0f}), 0.0f);
  // ln 0 as the platform gives it; moduli beyond the square range stay finite.
  zolm_dcomplex l = zlog10(0.0, 0.0);
  EXPECT_EQ(l.re, -kInf);
  EXPECT_EQ(l.im, 0.0);
  l = zlog10(1e300, 1e300);
  EXPECT_NEAR(l.re, 300.0 + 0.5 * std::log10(2.0), 1e-13);
  l = zlog10(-1e-300, -1e-300);
  EXPECT_NEAR(l.re, -300.0 + 0.5 * std::log10(2.0), 1e-13);
  EXPECT_NEAR(l.im, -0.75 * pi / std::log(10.0), 1e-15);
  l = zlog10(0x1p-1074, 0.0);
  EXPECT_NEAR(l.re, -1074 * std::log10(2.0), 1e-12);
  // Near |z| = 1 the small real part keeps its digits.
  l = zlog10(1.0, 1e-10);
  EXPECT_NEAR(l.re / (0.5e-20 / std::log(10.0)), 1.0, 1e-14);
  EXPECT_EQ(last_type(), 0);
}

TEST_F(FunctionsTest, RelativeExponentialAtItsSwitchesAndLimits) {
  EXPECT_EQ(dexprl(0.0), 1.0);
  EXPECT_EQ(dexprl(0x1.fffffffffffffp-54), 1.0);
  EXPECT_EQ(dexprl(-0x1.fffffffffffffp-54), 1.0);
  // Both sides of |x| = 0.5 agree with the closed form.
  for (double x : {0.5, 0.5000001, -0.5, -0.5000001})
    EXPECT_NEAR(dexprl(x), std::expm1(x) / x, 3e-16) << x;
  EXPECT_EQ(dexprl(-kInf), 0.0);
  EXPECT_NEAR(dexprl(-1000.0), 1e-3, 1e-19);
  // Beyond e^x's overflow the value is still finite up to about 716.
  const double v = dexprl(716.0);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(v / (std::exp(716.0 - 709.0) * std::exp(709.0 - std::log(716.0))), 1.0, 1e-13);
  EXPECT_EQ(last_type(), 0);
  // Single complex: the split also keeps e^z/z finite past e^88.7.
  const zolm_complex w = cexprl(90.0f, 0.0f);
  EXPECT_NEAR(w.re / (std::exp(90.0) / 90.0), 1.0, 1e-6);
  EXPECT_EQ(w.im, 0.0f);
  EXPECT_EQ(last_type(), 0);
  const zolm_complex one = cexprl(1e-9f, -1e-9f);
  EXPECT_EQ(one.re, 1.0f);
  EXPECT_EQ(one.im, 0.0f);
}

// Single complex (e^z - 1)/z at infinite parts, and on the imaginary axis
// against the closed form (sin y + i (1 - cos y))/y in long double: near
// 2 pi i k, where e^z - 1 cancels, the value stays within a float ulp of the
// modulus (rounding e^z to float first was off by more there).
TEST_F(FunctionsTest, ComplexRelativeExponentialAtInfinitiesAndOnTheImaginaryAxis) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float y : {0.0f, 1.0f, -3.0f, inf, -inf}) {
    const zolm_complex w = cexprl(-inf, y);
    EXPECT_EQ(w.re, 0.0f) << y;
    EXPECT_EQ(w.im, 0.0f) << y;
  }
  for (float x : {-1.0f, 0.0f, 50.0f}) {
    const zolm_complex w = cexprl(x, inf);
    EXPECT_TRUE(std::isnan(w.re) && std::isnan(w.im)) << x;
  }
  EXPECT_EQ(last_type(), 0);
  const zolm_complex over = cexprl(inf, 1.0f);
  EXPECT_TRUE(std::isnan(over.re) && std::isnan(over.im));
  EXPECT_EQ(last_type(), 5);
  const float two_pi = 6.2831855f;
  struct Case {
    float y;
    bool warned;
  };
  const Case cases[] = {{two_pi, true},   {-two_pi, true},          {2 * two_pi, true}, {3 * two_pi, true},
                        {0.75f, false},   {7.0f, false},            {-40.5f, false},    {1000.0f, false},
                        {std::nextafter(two_pi, 0.0f), true}, {std::nextafter(two_pi, 7.0f), true}};
  for (const Case& c : cases) {
    const long double y = c.y;
    const std::complex<long double> want(std::sin(y) / y, (1.0L - std::cos(y)) / y);
    const zolm_complex w = cexprl(0.0f, c.y);
    const long double err = std::abs(std::complex<long double>(w.re, w.im) - want);
    EXPECT_LE(err, 0.51L * ulp_single(std::abs(want))) << c.y;
    EXPECT_EQ(last_type(), c.warned ? 3 : 0) << c.y;
  }
}

TEST_F(FunctionsTest, OddFunctionsAreOddAndReachTheirLimits) {
  for (const ReferenceCase& c : load_reference()) {
    if (c.name == "DSI") EXPECT_EQ(dsi(-c.re), -dsi(c.re)) << c.re;
    if (c.name == "DERF") EXPECT_EQ(derf(-c.re), -derf(c.re)) << c.re;
  }
  EXPECT_EQ(dsi(0.0), 0.0);
  EXPECT_EQ(dsi(kInf), 1.5707963267948966);
  EXPECT_EQ(dsi(-kInf), -1.5707963267948966);
  EXPECT_NEAR(dsi(1e300), 1.5707963267948966, 1e-16);
  EXPECT_EQ(derf(7.0), 1.0);
  EXPECT_EQ(derf(-7.0), -1.0);
  EXPECT_EQ(derf(kInf), 1.0);
  EXPECT_EQ(derf(-kInf), -1.0);
  EXPECT_EQ(derf(0.0), 0.0);
  EXPECT_EQ(last_type(), 0);
  // The auxiliary functions refuse x below 4.
  double f = 0, g = 0;
  zolm::d9sifg(3.999, f, g);
  EXPECT_TRUE(std::isnan(f) && std::isnan(g));
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("TERMINAL ERROR 5 from D9SIFG. The approximations are invalid for values of X less than 4.0."));
}
