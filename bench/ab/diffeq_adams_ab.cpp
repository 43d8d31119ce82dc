// A/B timing of F_DIVPAG between two builds of libZOLM32.so in one process.
//
//   zolm_adams_ab OLD.so NEW.so [ROUNDS [PROBLEM]]
//
// (PROBLEM: run only the problems whose name contains it, e.g. "N=100000").
//
// Each library is loaded in a link-map namespace of its own (dlmopen), so the
// two copies share no state.  Every round runs each problem once with each
// library, the order alternating from round to round (A B, then B A, ...);
// a measurement repeats its run until 0.2 s have passed and divides.  The
// table gives the medians over the rounds of the time per step and equation,
// and the ratio new/old of the medians.  Problems:
//   heat N   u_t = u_xx on (0, 1), zero ends, the fourth-order five-point
//            stencil, BDF with the host's band Jacobian (NLC = NUC = 2),
//            TOL 1e-6, to t = 0.05 (as BM_BandedHeat).
//   rob TOL  Robertson's kinetics to 4e10, BDF with the host's full
//            Jacobian, INORM 2, FLOOR 1e-8, HINIT 1e-6 (as BM_RobertsonDivpag).
// The two libraries must agree on every bit of Y and on the step count; a
// difference is reported and makes the exit status 1.  The old library is a
// build of an earlier commit apart from this tree, e.g.
//   git archive REV | tar -x -C /tmp/old
//   cmake -S /tmp/old -B /tmp/old/build -DCMAKE_BUILD_TYPE=Release
//   cmake --build /tmp/old/build -j8 --target ZOLM32
//   build/native/bench/zolm_adams_ab /tmp/old/build/libZOLM32.so build/native/libZOLM32.so 11
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "diffeq_adams_problems.h"
#include "zolm32.h"

namespace {

using Clock = std::chrono::steady_clock;
using DivpagFn = void (*)(int32_t*, const int32_t*, ZOLM_FCN, ZOLM_FCNJ, const double*, double*,
                          const double*, const double*, double*, double*);
using ErsetFn = void (*)(const int32_t*, const int32_t*, const int32_t*);
using InitFn = int32_t (*)();

struct Lib {
  DivpagFn divpag = nullptr;
  ErsetFn erset = nullptr;
  InitFn init = nullptr;
};

Lib load(const char* name) {
  // A name without a slash would be looked up on the library path.
  const std::string path = std::strchr(name, '/') ? name : std::string("./") + name;
  void* h = dlmopen(LM_ID_NEWLM, path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), dlerror());
    std::exit(2);
  }
  Lib lib;
  lib.divpag = reinterpret_cast<DivpagFn>(dlsym(h, "F_DIVPAG"));
  lib.erset = reinterpret_cast<ErsetFn>(dlsym(h, "F_ERSET"));
  lib.init = reinterpret_cast<InitFn>(dlsym(h, "F_INITZOLM"));
  if (!lib.divpag || !lib.erset || !lib.init) {
    std::fprintf(stderr, "%s: F_DIVPAG, F_ERSET or F_INITZOLM missing\n", path.c_str());
    std::exit(2);
  }
  return lib;
}

double g_dx2 = 1.0;
void ZOLM_CALL heat5(const int32_t* n, const double*, const double* y, double* f) {
  adams_bench::heat5(*n, g_dx2, y, f);
}
void ZOLM_CALL heat5_jac(const int32_t* n, const double*, const double*, double* pd) {
  adams_bench::heat5_jac(*n, g_dx2, pd);
}
using adams_bench::robertson;
using adams_bench::robertson_jac;

struct Problem {
  std::string name;
  int32_t n;
  double tol;
  bool heat;
};

struct Run {
  double ns_per_step_eq = 0.0;
  double nstep = 0.0, nfcn = 0.0, nje = 0.0;
  std::vector<double> y;
};

// One integration over the whole interval; returns its time in ns.
double integrate(const Lib& lib, const Problem& p, Run& out) {
  int32_t ido = 1;
  const int32_t n = p.n;
  double x = 0.0, xend, tol = p.tol, param[50] = {};
  std::vector<double> y(n);
  if (p.heat) {
    const double dx = 1.0 / (n + 1);
    g_dx2 = dx * dx;
    adams_bench::heat_start(n, dx, y.data());
    xend = 0.05;
    adams_bench::heat_param(param);
  } else {
    y = {1.0, 0.0, 0.0};
    xend = 4.0e10;
    adams_bench::robertson_param(param);
  }
  const auto t0 = Clock::now();
  lib.divpag(&ido, &n, p.heat ? heat5 : robertson, p.heat ? heat5_jac : robertson_jac, nullptr,
             &x, &xend, &tol, param, y.data());
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  out.nstep = param[33];
  out.nfcn = param[34];
  out.nje = param[35];
  out.y = y;
  ido = 3;
  lib.divpag(&ido, &n, robertson, robertson_jac, nullptr, &x, &xend, &tol, param, y.data());
  return ns;
}

Run measure(const Lib& lib, const Problem& p) {
  Run r;
  double total = 0.0;
  int reps = 0;
  do {
    total += integrate(lib, p, r);
    ++reps;
  } while (total < 2e8);
  r.ns_per_step_eq = total / reps / r.nstep / p.n;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t k = v.size();
  return k % 2 ? v[k / 2] : 0.5 * (v[k / 2 - 1] + v[k / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OLD.so NEW.so [ROUNDS [PROBLEM]]\n", argv[0]);
    return 2;
  }
  const Lib lib[2] = {load(argv[1]), load(argv[2])};
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
  for (const Lib& l : lib) {
    const int32_t print = 0, stop = 0, level = 0;  // no printing and no stop at any level
    l.init();
    l.erset(&level, &print, &stop);
  }
  const std::vector<Problem> problems = {
      {"heat N=1000", 1000, 1e-6, true},     {"heat N=10000", 10000, 1e-6, true},
      {"heat N=100000", 100000, 1e-6, true}, {"rob TOL=1e-4", 3, 1e-4, false},
      {"rob TOL=1e-6", 3, 1e-6, false},      {"rob TOL=1e-8", 3, 1e-8, false},
  };
  int status = 0;
  std::printf("%-16s %6s %6s %6s %14s %14s %8s\n", "problem", "steps", "fcn", "jac",
              "old ns/(st.eq)", "new ns/(st.eq)", "new/old");
  for (const Problem& p : problems) {
    if (argc > 4 && p.name.find(argv[4]) == std::string::npos) continue;
    std::vector<double> t[2];
    Run last;
    for (int round = 0; round < rounds; ++round) {
      Run r[2];
      for (int k = 0; k < 2; ++k) {
        const int which = (round % 2 == 0) ? k : 1 - k;
        r[which] = measure(lib[which], p);
      }
      for (int k = 0; k < 2; ++k) t[k].push_back(r[k].ns_per_step_eq);
      last = r[0];
      if (r[0].nstep != r[1].nstep ||
          std::memcmp(r[0].y.data(), r[1].y.data(), r[0].y.size() * sizeof(double)) != 0) {
        std::printf("%s: the two libraries differ (steps %.0f and %.0f)\n", p.name.c_str(),
                    r[0].nstep, r[1].nstep);
        status = 1;
      }
    }
    const double m0 = median(t[0]), m1 = median(t[1]);
    std::printf("%-16s %6.0f %6.0f %6.0f %14.3f %14.3f %8.3f\n", p.name.c_str(), last.nstep,
                last.nfcn, last.nje, m0, m1, m1 / m0);
    std::fflush(stdout);
  }
  return status;
}
