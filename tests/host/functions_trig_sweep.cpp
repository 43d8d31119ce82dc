// The special functions built on the library's sine, cosine and arctangent,
// recorded value by value for the native/wine comparison over arguments that
// reach every path of those: DSI up to 10^8 (sin and cos of moderate
// arguments, of arguments next to multiples of pi/2 and, beyond 1.6e6, the
// long reduction), ZARG over moduli from subnormal to huge and extreme
// ratios, ZCBRT around the circle.  Arguments come from plain arithmetic,
// the same on both platforms.
#include <cstdint>
#include <string>

#include "host.h"
#include "sequence.h"

namespace {

// The seed of the two sweeps below; their values in [0, 1) are the
// sequence's 53-bit fractions.
constexpr uint64_t kSeed = 0x2545F4914F6CDD1Dull;

// 2^k by repeated exact doubling or halving.
double two_to(int k) {
  double v = 1.0;
  for (; k > 0; --k) v *= 2.0;
  for (; k < 0; ++k) v *= 0.5;
  return v;
}

}  // namespace

HOST_TEST(functions_trig_sweep_dsi) {
  host::fresh_log();
  host::Sequence q{kSeed};
  int n = 0;
  auto rec = [&](double x) {
    host::record(("functions.trig.dsi." + std::to_string(n++)).c_str(), ZFN(F_DSI)(&x));
  };
  double x = 4.0;  // a log spread from 4 to 1e8
  while (x < 1e8) {
    rec(x * (1.0 + 0.01 * q.fraction()));
    x *= 1.013;
  }
  // Next to multiples of pi/2 (the double nearest k pi/2 and its neighbours).
  const double half_pi = 1.5707963267948966;
  for (double k = 3.0; k < 6e7; k = k * 1.9 + 1.0) {
    const double v = k * half_pi;
    rec(v);
    rec(v * (1.0 + 0x1p-52));
    rec(-v);
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

HOST_TEST(functions_trig_sweep_zarg_zcbrt) {
  host::fresh_log();
  host::Sequence q{kSeed};
  int n = 0;
  for (int e = -1074; e <= 1023; e += 7) {  // moduli over the whole range, ratios up to 2^+-80
    const double a = two_to(e);
    const int f = e + static_cast<int>(160.0 * q.fraction()) - 80;
    const double b = f < -1074 ? 0.0 : f > 1023 ? 0.0 : two_to(f);
    const double sy = q.fraction() < 0.5 ? -1.0 : 1.0, sx = q.fraction() < 0.5 ? -1.0 : 1.0;
    zolm_dcomplex r, z{sx * b * (1.0 + q.fraction()), sy * a * (1.0 + q.fraction())};
    ZFN(F_ZARG)(&r, &z);
    host::record(("functions.trig.zarg." + std::to_string(n++)).c_str(), r.re);
    z = {z.im, z.re};
    ZFN(F_ZARG)(&r, &z);
    host::record(("functions.trig.zarg." + std::to_string(n++)).c_str(), r.re);
  }
  for (int k = 0; k < 1500; ++k) {  // around the circle at moderate moduli
    zolm_dcomplex r, z{4.0 * q.fraction() - 2.0, 4.0 * q.fraction() - 2.0};
    ZFN(F_ZARG)(&r, &z);
    host::record(("functions.trig.zarg." + std::to_string(n++)).c_str(), r.re);
    ZFN(F_ZCBRT)(&r, &z);
    host::record(("functions.trig.zcbrt.re." + std::to_string(k)).c_str(), r.re);
    host::record(("functions.trig.zcbrt.im." + std::to_string(k)).c_str(), r.im);
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}
