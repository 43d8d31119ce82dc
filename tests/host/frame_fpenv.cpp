// The library's floating-point environment whatever the host runs with: a
// host that rounds toward zero, flushes subnormals to zero (FTZ and DAZ),
// traps overflow and invalid operations and, on 32-bit x86, runs the x87 at
// 24-bit precision gets the same bits as a host with the default
// environment, and finds its control words as it set them after every call,
// whether the call ended normally or with an error.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <xmmintrin.h>

#include "host.h"

namespace {

constexpr unsigned kSseFlags = 0x003F;
// Round toward zero, FTZ, DAZ; overflow and invalid unmasked.
constexpr unsigned kHostileCsr = 0x6000 | 0x8000 | 0x0040 | (0x1F80 & ~0x0400u & ~0x0080u);

#if defined(__i386__)
// 24-bit precision, round toward zero, overflow and invalid unmasked.
constexpr uint16_t kHostileCw = 0x0C00 | 0x0000 | (0x003F & ~0x0001 & ~0x0008) | 0x0040 | 0x1000;
uint16_t get_cw() {
  uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
void set_cw(uint16_t cw) {
  __asm__ volatile("fnclex");
  __asm__ volatile("fldcw %0" : : "m"(cw));
}
#endif

// The host's control words: MXCSR without its sticky flags and, on 32-bit
// x86, the x87 control word.
struct Words {
  unsigned csr;
  unsigned cw;
  bool operator==(const Words& o) const { return csr == o.csr && cw == o.cw; }
};

Words words() {
#if defined(__i386__)
  return {_mm_getcsr() & ~kSseFlags, get_cw()};
#else
  return {_mm_getcsr() & ~kSseFlags, 0};
#endif
}

struct Env {
  unsigned csr;
#if defined(__i386__)
  uint16_t cw;
#endif
};

Env current_env() {
#if defined(__i386__)
  return {_mm_getcsr(), get_cw()};
#else
  return {_mm_getcsr()};
#endif
}

void set_env(const Env& e) {
  _mm_setcsr(e.csr);
#if defined(__i386__)
  set_cw(e.cw);
#endif
}

Env hostile_env() {
#if defined(__i386__)
  return {kHostileCsr, kHostileCw};
#else
  return {kHostileCsr};
#endif
}

// The integrand also raises the x87 invalid flag (0/0, masked inside the
// call): the host's word unmasks it, so the library must not hand it back
// pending, or the host's next x87 instruction would trap.
double ZOLM_CALL lorentz(const double* x) {
#if defined(__i386__)
  __asm__ volatile("fldz\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" ::: "st");
#endif
  return 1.0 / (1.0 + *x * *x);
}

void ZOLM_CALL oscillator(const int32_t*, const double*, const double* y, double* f) {
  f[0] = y[1];
  f[1] = -y[0];
}

struct Exports {
  decltype(&F_DQDAGS) dqdags = ZFN(F_DQDAGS);
  decltype(&F_DERF) derf = ZFN(F_DERF);
  decltype(&F_DCBRT) dcbrt = ZFN(F_DCBRT);
  decltype(&F_DLNREL) dlnrel = ZFN(F_DLNREL);
  decltype(&F_DEXPRL) dexprl = ZFN(F_DEXPRL);
  decltype(&F_DSI) dsi = ZFN(F_DSI);
  decltype(&F_DEI) dei = ZFN(F_DEI);
  decltype(&F_ZCBRT) zcbrt = ZFN(F_ZCBRT);
  decltype(&F_DCSIEZ) dcsiez = ZFN(F_DCSIEZ);
  decltype(&F_DIVPRK) divprk = ZFN(F_DIVPRK);
  decltype(&FC_IERCD) fc_iercd = ZFN(FC_IERCD);
};

// Arguments: ordinary ones and subnormals (which DAZ would read as zero).
const double kSub = 4.9406564584124654e-324 * 12345.0;
const double kArgs[] = {0.5, -0.875, 2.5, 1.0 / 3.0, 7.25, -4.0e-3};

// Every call of the set: its results in `out`, the host's words after each
// call in `after`, and the error types of the two calls meant to fail.
struct Run {
  std::vector<double> out;
  std::vector<Words> after;
  int32_t error_types[2] = {0, 0};
};

void run_all(const Exports& e, Run& r) {
  const int32_t one = 1;
  auto note = [&](double v) { r.out.push_back(v); };
  auto mark = [&] { r.after.push_back(words()); };
  const double a = 0.0, b = 3.0, errabs = 0.0, errrel = 1e-10;
  double result = 0.0, esterr = 0.0;
  e.dqdags(lorentz, &a, &b, &errabs, &errrel, &result, &esterr);
  mark();
  note(result);
  note(esterr);
  decltype(&F_DERF) const real[] = {e.derf, e.dcbrt, e.dlnrel, e.dexprl, e.dsi, e.dei};
  for (auto f : real) {
    note(f(&kSub));
    mark();
    const double neg = -kSub;
    if (f != e.dei) {
      note(f(&neg));
      mark();
    }
    for (const double& x : kArgs) {
      note(f(&x));
      mark();
    }
  }
  const zolm_dcomplex z = {kSub, -2.5};
  zolm_dcomplex w = {0.0, 0.0};
  e.zcbrt(&w, &z);
  mark();
  note(w.re);
  note(w.im);
  const int32_t ndata = 6, n = 4;
  const double xd[6] = {0.0, 0.5, 1.25, 2.0, 3.5, 4.0};
  const double fd[6] = {1.0, 0.25, -0.5, 2.0, 1.5, 0.125};
  const double xv[4] = {0.1, 1.7, 3.9, kSub};
  double value[4] = {0, 0, 0, 0};
  e.dcsiez(&ndata, xd, fd, &n, xv, value);
  mark();
  for (double v : value) note(v);
  int32_t ido = 1;
  const int32_t neq = 2;
  double x = 0.0, y[2] = {1.0, kSub}, param[50] = {};
  const double xend = 2.0, tol = 1e-9;
  e.divprk(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  mark();
  ido = 3;
  e.divprk(&ido, &neq, oscillator, &x, &xend, &tol, param, y);
  mark();
  note(x);
  note(y[0]);
  note(y[1]);
  // Two calls that end with an error: a refused quadrature tolerance and
  // spline data of one point.
  const double bad = -1.0;
  e.dqdags(lorentz, &a, &b, &bad, &bad, &result, &esterr);
  mark();
  r.error_types[0] = e.fc_iercd(&one);
  mark();
  const int32_t ndata1 = 1;
  e.dcsiez(&ndata1, xd, fd, &n, xv, value);
  mark();
  r.error_types[1] = e.fc_iercd(&one);
  mark();
}

uint64_t bits(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

}  // namespace

HOST_TEST(frame_fpenv_hostile_host_gets_the_same_bits) {
  host::fresh_log();
  const Exports e;
  const Env host_env = current_env();
  Run plain;
  run_all(e, plain);
  HCHECK_EQ(plain.error_types[0], 5);
  HCHECK_EQ(plain.error_types[1], 5);
  for (const Words& w : plain.after) HCHECK(w == words());

  Run hostile;
  hostile.out.reserve(plain.out.size());
  hostile.after.reserve(plain.after.size());
  const Env env = hostile_env();
  set_env(env);
  const Words set = words();
  run_all(e, hostile);
  set_env(host_env);

  HCHECK_EQ(set.csr, kHostileCsr & ~kSseFlags);
#if defined(__i386__)
  HCHECK_EQ(set.cw, static_cast<unsigned>(kHostileCw));
#endif
  HCHECK_EQ(hostile.after.size(), plain.after.size());
  for (size_t i = 0; i < hostile.after.size(); ++i) {
    if (!(hostile.after[i] == set))
      std::printf("  after call %zu: csr %#x cw %#x\n", i, hostile.after[i].csr,
                  hostile.after[i].cw);
    HCHECK(hostile.after[i] == set);
  }
  HCHECK_EQ(hostile.error_types[0], 5);
  HCHECK_EQ(hostile.error_types[1], 5);
  HCHECK_EQ(hostile.out.size(), plain.out.size());
  for (size_t i = 0; i < plain.out.size() && i < hostile.out.size(); ++i) {
    if (bits(plain.out[i]) != bits(hostile.out[i]))
      std::printf("  result %zu: %.17g under the default, %.17g under the hostile host\n", i,
                  plain.out[i], hostile.out[i]);
    HCHECK_EQ(bits(plain.out[i]), bits(hostile.out[i]));
    char key[48];
    std::snprintf(key, sizeof key, "frame.fpenv.%zu", i);
    host::record(key, hostile.out[i]);
  }
}
