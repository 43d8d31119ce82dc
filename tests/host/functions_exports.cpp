// The special functions called as a 32-bit host calls them: values, the
// error state and log, and the calling convention (every export removes all
// its arguments, the result's address of the complex ones included).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.141592653589793;

using RealFn = double(ZOLM_CALL*)(const double*);
using ComplexFn = void(ZOLM_CALL*)(zolm_dcomplex*, const zolm_dcomplex*);
using SingleFn = void(ZOLM_CALL*)(zolm_complex*, const zolm_complex*);

struct RealExport {
  const char* name;
  RealFn fn;
};

struct RealCase {
  const char* name;
  double x, value;
};

#if defined(_WIN32) && defined(__i386__)
// Raw calls, as a host compiled by any compiler makes them: push the
// arguments' addresses, call, and measure how many bytes of what was pushed
// are still on the stack afterwards (0 when the callee removed them all).
struct RawCall {
  void* fn;
  const void* a1;  // pushed last: the first argument
  const void* a2;
  double* value;
};

int left_after_complex_call(RawCall* c) {
  int left;
  __asm__ __volatile__(
      "movl %%esp, %%esi\n\t"
      "pushl 8(%1)\n\t"
      "pushl 4(%1)\n\t"
      "call *(%1)\n\t"
      "movl %%esi, %%eax\n\t"
      "subl %%esp, %%eax\n\t"
      "movl %%esi, %%esp\n\t"
      : "=&a"(left)
      : "D"(c)
      : "ecx", "edx", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6",
        "xmm7");
  return left;
}

int left_after_real_call(RawCall* c) {
  int left;
  __asm__ __volatile__(
      "movl %%esp, %%esi\n\t"
      "pushl 4(%1)\n\t"
      "call *(%1)\n\t"
      "movl 12(%1), %%ecx\n\t"
      "fstpl (%%ecx)\n\t"
      "movl %%esi, %%eax\n\t"
      "subl %%esp, %%eax\n\t"
      "movl %%esi, %%esp\n\t"
      : "=&a"(left)
      : "D"(c)
      : "ecx", "edx", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6",
        "xmm7");
  return left;
}

uint32_t stack_pointer() {
  uint32_t sp;
  __asm__ __volatile__("movl %%esp, %0" : "=r"(sp));
  return sp;
}
#define ZOLM_RAW_CALLS 1
#endif

// The real exports, looked up on first use (after the library is loaded).
struct RealExports {
  RealExport e[6];
  const RealExport* begin() const { return e; }
  const RealExport* end() const { return e + 6; }
};
const RealExports& real_exports() {
  static const RealExports r = {{{"F_DCBRT", ZFN(F_DCBRT)},
                                 {"F_DEXPRL", ZFN(F_DEXPRL)},
                                 {"F_DLNREL", ZFN(F_DLNREL)},
                                 {"F_DSI", ZFN(F_DSI)},
                                 {"F_DEI", ZFN(F_DEI)},
                                 {"F_DERF", ZFN(F_DERF)}}};
  return r;
}

// Many calls through the typed pointers in one frame; returns how far the
// stack pointer moved over the loop (0 when every callee cleaned up).
__attribute__((noinline)) long drift_over_loop(int n, double* sink) {
#ifdef ZOLM_RAW_CALLS
  const uint32_t before = stack_pointer();
#endif
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const double x = 0.25 + 1e-4 * (i % 1000);
    const zolm_dcomplex z{x, -x};
    const zolm_complex zs{static_cast<float>(x), 0.5f};
    zolm_dcomplex r;
    zolm_complex rs;
    for (const RealExport& e : real_exports()) s += e.fn(&x);
    ZFN(F_ZARG)(&r, &z);
    s += r.re;
    ZFN(F_ZCBRT)(&r, &z);
    s += r.re;
    ZFN(F_ZLOG10)(&r, &z);
    s += r.im;
    ZFN(F_CEXPRL)(&rs, &zs);
    s += rs.re;
    ZFN(F_CLNREL)(&rs, &zs);
    s += rs.im;
  }
  *sink = s;
#ifdef ZOLM_RAW_CALLS
  return static_cast<long>(before) - static_cast<long>(stack_pointer());
#else
  return 0;
#endif
}

}  // namespace

HOST_TEST(functions_values) {
  host::fresh_log();
  const RealCase cases[] = {
      {"F_DCBRT", -8.0, -2.0},
      {"F_DCBRT", 2.0, 1.2599210498948732},
      {"F_DCBRT", 0x1p-1074, 0x1p-358},
      {"F_DEXPRL", 0.25, 1.1361016667509659},        // the series
      {"F_DEXPRL", 2.0, 3.1945280494653251},         // (e^2 - 1)/2
      {"F_DEXPRL", 712.0, 2.3184146982986436e+306},  // past e^x's overflow
      {"F_DLNREL", 0.125, 0.11778303565638345},
      {"F_DLNREL", 3.0, 1.3862943611198906},
      {"F_DSI", 1.0, 0.94608307036718301},
      {"F_DSI", 10.0, 1.658347594218874},
      {"F_DEI", 1.0, 1.8951178163559368},
      {"F_DEI", -5.0, -0.0011482955912753258},
      {"F_DEI", 714.0, 1.7106903509325412e+307},
      {"F_DERF", 0.5, 0.52049987781304654},
      {"F_DERF", -2.0, -0.99532226501895273},
  };
  for (const RealCase& c : cases) {
    RealFn fn = reinterpret_cast<RealFn>(host::proc(c.name));
    const double v = fn(&c.x);
    if (std::fabs(v - c.value) > 4e-16 * std::fabs(c.value)) {
      std::fprintf(stderr, "  %s(%.17g) = %.17g, want %.17g\n", c.name, c.x, v, c.value);
      HCHECK(false);
    }
    HCHECK_EQ(last_type(), 0);
    char key[64];
    std::snprintf(key, sizeof key, "functions.%s(%g)", c.name, c.x);
    host::record(key, v);  // the same bits in both builds
  }

  // A sweep of every real export, compared native against wine bit for bit
  // (the library computes its elementary functions itself).
  for (const RealExport& e : real_exports())
    for (int i = 0; i < 64; ++i) {
      const double x = -7.5 + 0.2390625 * i;  // avoids 0 and the domain limit -1
      const double v = e.fn(&x);
      char key[64];
      std::snprintf(key, sizeof key, "functions.%s.sweep%d", e.name, i);
      host::record(key, v);
    }
  host::fresh_log();

  zolm_dcomplex r{7, 7};
  zolm_dcomplex z{-1.0, 0.0};
  ZFN(F_ZARG)(&r, &z);
  HCHECK(r.re == kPi && r.im == 0.0);
  z = {-1.0, -0.0};
  ZFN(F_ZARG)(&r, &z);
  HCHECK(r.re == -kPi);
  z = {-8.0, -0.0};
  ZFN(F_ZCBRT)(&r, &z);
  HCHECK_NEAR(r.re, 1.0, 1e-15);
  HCHECK_NEAR(r.im, -std::sqrt(3.0), 1e-15);
  host::record("functions.zcbrt.re", r.re);
  host::record("functions.zcbrt.im", r.im);
  z = {1e300, -1e300};
  ZFN(F_ZLOG10)(&r, &z);
  HCHECK_NEAR(r.re, 300.15051499783199, 1e-13);
  HCHECK_NEAR(r.im, -0.34109408846046034, 1e-16);
  host::record("functions.zlog10.re", r.re);
  zolm_complex rs{7, 7};
  zolm_complex zs{0.0f, 1.0f};  // (e^i - 1)/i = sin 1 + i (1 - cos 1)
  ZFN(F_CEXPRL)(&rs, &zs);
  HCHECK_NEAR(rs.re, 0.84147098f, 2e-7);
  HCHECK_NEAR(rs.im, 0.45969769f, 2e-7);
  host::record("functions.cexprl.re", rs.re);
  zs = {-2.0f, -0.0f};  // ln(-1 - 0i) = -i pi
  ZFN(F_CLNREL)(&rs, &zs);
  HCHECK(std::fabs(rs.re) < 1e-7f);
  HCHECK_NEAR(rs.im, -3.1415927f, 1e-6);
  host::record("functions.clnrel.im", rs.im);
  HCHECK_EQ(last_type(), 0);
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

HOST_TEST(functions_messages) {
  host::fresh_log();
  const double minus_one = -1.0;
  HCHECK(std::isnan(ZFN(F_DLNREL)(&minus_one)));
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged(" *** TERMINAL ERROR 5 from DLNREL.  The argument X = -1.000000000000000D+00 must be"));
  const double zero = 0.0;
  HCHECK(std::isnan(ZFN(F_DEI)(&zero)));
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged(" *** TERMINAL ERROR 5 from DE1.  The argument for the function cannot be zero."));
  const double big = 720.0;
  HCHECK(std::isnan(ZFN(F_DEI)(&big)));
  HCHECK(std::isnan(ZFN(F_DEXPRL)(&big)));
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("from DEXPRL.  The function overflows because X = 7.200000000000000D+02 is too"));
  zolm_complex rs;
  const zolm_complex minus1{-1.0f, 0.0f};
  ZFN(F_CLNREL)(&rs, &minus1);
  HCHECK(std::isnan(rs.re) && std::isnan(rs.im));
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged("Argument Z = (-1.000000E+00,0.000000E+00) is an attempt to find the"));

  // An underflow: 0 and an alert (not printed by default), code 1.
  const double minus702 = -702.0;
  HCHECK(ZFN(F_DEI)(&minus702) == 0.0);
  HCHECK_EQ(last_type(), 2);
  HCHECK_EQ(ZFN(F_IERCD)(), 1);
  // A loss of accuracy: the value and a warning, printed at the return.
  const double near = -0.99999999;
  const double v = ZFN(F_DLNREL)(&near);
  HCHECK_NEAR(v, -18.420680738927606, 1e-6);
  HCHECK_EQ(last_type(), 3);
  HCHECK_EQ(ZFN(F_IERCD)(), 2);
  HCHECK(logged(" *** WARNING  ERROR 2 from DLNREL.  The result is accurate to less than one"));
  // A NaN: a NaN and no message; the call itself ends without error.
  const double before = host::read_file("ZolmErr.txt").size();
  for (const RealExport& e : real_exports()) HCHECK(std::isnan(e.fn(&kNaN)));
  const zolm_dcomplex znan{kNaN, 0.0};
  zolm_dcomplex r;
  ZFN(F_ZCBRT)(&r, &znan);
  HCHECK(std::isnan(r.re) && std::isnan(r.im));
  ZFN(F_ZLOG10)(&r, &znan);
  HCHECK(std::isnan(r.re) && std::isnan(r.im));
  HCHECK_EQ(last_type(), 0);
  HCHECK(host::read_file("ZolmErr.txt").size() == before);
}

HOST_TEST(functions_callee_removes_every_argument) {
  host::fresh_log();
#ifdef ZOLM_RAW_CALLS
  // Each export called raw 20000 times: nothing of what was pushed may stay,
  // and each raw result must equal the typed call's.
  const double x = 1.75;
  int bad_real = 0, bad_complex = 0, wrong_value = 0;
  for (const RealExport& e : real_exports()) {
    const double want = e.fn(&x);
    for (int i = 0; i < 20000; ++i) {
      double got = 0;
      RawCall c{reinterpret_cast<void*>(e.fn), &x, nullptr, &got};
      if (left_after_real_call(&c) != 0) ++bad_real;
      if (!(got == want)) ++wrong_value;
    }
  }
  struct {
    const char* name;
    bool single;
  } complex_exports[] = {{"F_ZARG", false},  {"F_ZCBRT", false}, {"F_ZLOG10", false},
                         {"F_CEXPRL", true}, {"F_CLNREL", true}};
  const zolm_dcomplex z{-1.5, 0.75};
  const zolm_complex zs{-1.5f, 0.75f};
  for (const auto& e : complex_exports) {
    void* fn = host::proc(e.name);
    zolm_dcomplex want{}, got{};
    zolm_complex want_s{}, got_s{};
    if (e.single)
      reinterpret_cast<SingleFn>(fn)(&want_s, &zs);
    else
      reinterpret_cast<ComplexFn>(fn)(&want, &z);
    for (int i = 0; i < 20000; ++i) {
      got = {0, 0};
      got_s = {0, 0};
      RawCall c{fn, e.single ? static_cast<const void*>(&got_s) : &got,
                e.single ? static_cast<const void*>(&zs) : &z, nullptr};
      if (left_after_complex_call(&c) != 0) ++bad_complex;
      if (e.single ? !(got_s.re == want_s.re && got_s.im == want_s.im)
                   : !(got.re == want.re && got.im == want.im))
        ++wrong_value;
    }
  }
  HCHECK_EQ(bad_real, 0);
  HCHECK_EQ(bad_complex, 0);
  HCHECK_EQ(wrong_value, 0);
#endif
  // Typed calls in a loop: the stack pointer is where it was, and the loop's
  // frame returns normally.
  double sink = 0;
  HCHECK_EQ(drift_over_loop(20000, &sink), 0L);
  HCHECK(std::isfinite(sink));
  HCHECK_EQ(last_type(), 0);
  host::record("functions.loop.sum", sink);
}
