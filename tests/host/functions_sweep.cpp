// Every special function over a spread of arguments, about 10^4 each, its
// results recorded bit for bit (reltol 0) for the native/wine comparison.
// The arguments are built from the bits of a fixed pseudo-random sequence,
// so they are the same in both builds, and stay inside each function's
// domain and clear of its overflow, so that no call stops the run.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host.h"
#include "sequence.h"

namespace {

constexpr int kCount = 10000;

using RealFn = double(ZOLM_CALL*)(const double*);
using ComplexFn = void(ZOLM_CALL*)(zolm_dcomplex*, const zolm_dcomplex*);
using SingleFn = void(ZOLM_CALL*)(zolm_complex*, const zolm_complex*);

using host::Sequence;

void record_value(const char* name, int i, const char* part, double v) {
  char key[64];
  std::snprintf(key, sizeof key, "sweep.%s.%d%s", name, i, part);
  host::record(key, v, 0.0);
}

// Argument i of each function: a share on a wide scale, the rest on the
// ranges where the function does its work.
double real_arg(const char* name, Sequence& g, int i) {
  const int k = i % 4;
  if (!std::strcmp(name, "F_DCBRT")) return g.wide(-1074 + 52, 1023, true);
  if (!std::strcmp(name, "F_DEXPRL"))
    return k == 0 ? g.wide(-60, -1, true) : k == 1 ? g.uniform(-745.0, 716.0) : g.uniform(-40.0, 40.0);
  if (!std::strcmp(name, "F_DLNREL"))
    return k == 0 ? g.wide(-60, -1, true) : k == 1 ? g.wide(-1, 1000, false) : g.uniform(-0.999, 3.0);
  if (!std::strcmp(name, "F_DSI"))
    return k == 0 ? g.wide(-60, 60, true) : g.uniform(-60.0, 60.0);
  if (!std::strcmp(name, "F_DEI"))
    return k == 0 ? g.wide(-60, 0, true) : k == 1 ? g.uniform(-745.0, 715.0) : g.uniform(-40.0, 40.0);
  // F_DERF
  return k == 0 ? g.wide(-60, 3, true) : g.uniform(-7.0, 7.0);
}

}  // namespace

HOST_TEST(functions_sweep) {
  host::fresh_log();
  const char* reals[] = {"F_DCBRT", "F_DEXPRL", "F_DLNREL", "F_DSI", "F_DEI", "F_DERF"};
  uint64_t seed = 1;
  for (const char* name : reals) {
    RealFn fn = reinterpret_cast<RealFn>(host::proc(name));
    Sequence g{seed++};
    for (int i = 0; i < kCount; ++i) {
      double x = real_arg(name, g, i);
      if (x == 0.0) x = 0.5;  // DEI's pole
      record_value(name, i, "", fn(&x));
    }
  }
  const char* doubles[] = {"F_ZARG", "F_ZCBRT", "F_ZLOG10"};
  for (const char* name : doubles) {
    ComplexFn fn = reinterpret_cast<ComplexFn>(host::proc(name));
    Sequence g{seed++};
    for (int i = 0; i < kCount; ++i) {
      zolm_dcomplex z = i % 2 ? zolm_dcomplex{g.wide(-300, 300, true), g.wide(-300, 300, true)}
                              : zolm_dcomplex{g.uniform(-4.0, 4.0), g.uniform(-4.0, 4.0)};
      if (z.re == 0.0 && z.im == 0.0) z.re = 1.0;
      zolm_dcomplex r{0, 0};
      fn(&r, &z);
      record_value(name, i, ".re", r.re);
      if (std::strcmp(name, "F_ZARG")) record_value(name, i, ".im", r.im);
    }
  }
  const char* singles[] = {"F_CEXPRL", "F_CLNREL"};
  for (const char* name : singles) {
    SingleFn fn = reinterpret_cast<SingleFn>(host::proc(name));
    const bool exprl = !std::strcmp(name, "F_CEXPRL");
    Sequence g{seed++};
    for (int i = 0; i < kCount; ++i) {
      zolm_complex z;
      if (exprl)  // every eighth past e^88.7, where e^(z/2) (e^(z/2)/z) is taken
        z = i % 8 == 7 ? zolm_complex{static_cast<float>(g.uniform(88.75, 92.5)), static_cast<float>(g.uniform(-50.0, 50.0))}
            : i % 2    ? zolm_complex{static_cast<float>(g.uniform(-100.0, 88.0)), static_cast<float>(g.uniform(-50.0, 50.0))}
                       : zolm_complex{static_cast<float>(g.uniform(-1.0, 1.0)), static_cast<float>(g.uniform(-1.0, 1.0))};
      else
        z = i % 2 ? zolm_complex{static_cast<float>(g.wide(-20, 60, true)), static_cast<float>(g.wide(-20, 60, true))}
                  : zolm_complex{static_cast<float>(g.uniform(-2.0, 2.0)), static_cast<float>(g.uniform(-2.0, 2.0))};
      if (!exprl && z.re == -1.0f && z.im == 0.0f) z.im = 0.5f;  // the pole
      zolm_complex r{0, 0};
      fn(&r, &z);
      record_value(name, i, ".re", r.re);
      record_value(name, i, ".im", r.im);
    }
  }
  host::fresh_log();
}
