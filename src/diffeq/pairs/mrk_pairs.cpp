// Method and machine constants of the Runge-Kutta pair suite (MRKCOF,
// MRKENV, MRKMCP), and the root of the step-size control.
#include "diffeq/pairs/mrk_pairs.h"

#include <algorithm>
#include <cmath>

#include "diffeq/pairs/mrk_state.h"
#include "diffeq/pairs/mrk_table.h"
#include "frame/machine.h"

namespace zolm::mrk {

namespace {

// By METHOD.
constexpr MrkPairConstants kPairs[3] = {
    {4, kMrkC1, kMrkA1, kMrkB1, kMrkBhat1, kMrkPtr1, true, 2, true, false, 2, 8.9, 2.3},
    {8, kMrkC2, kMrkA2, kMrkB2, kMrkBhat2, kMrkPtr2, true, 4, true, true, 6, 5.2, 3.9},
    {13, kMrkC3, kMrkA3, kMrkB3, kMrkBhat3, kMrkPtr3, false, 7, false, false, 0, 11.0, 5.2},
};

}  // namespace

double mrk_root(double x, int k) {
  if (!(x > 0.0)) return x == 0.0 ? 0.0 : std::nan("");
  if (std::isinf(x)) return x;
  if (k == 8) return std::sqrt(std::sqrt(std::sqrt(x)));
  // x = m * 2^(k q) with m in [0.5, 2^(k-1)): x^(1/k) = m^(1/k) * 2^q, and
  // m^(1/k) in [0.87, 2) by Newton's iteration from 1 (after the first step
  // it decreases monotonically to the root; 40 steps leave only roundoff).
  int e = 0;
  double m = std::frexp(x, &e);
  int r = e % k;
  if (r < 0) r += k;
  m = std::ldexp(m, r);
  const int q = (e - r) / k;
  double t = 1.0;
  for (int it = 0; it < 40; ++it) {
    double tk1 = 1.0;  // t^(k-1)
    for (int j = 1; j < k; ++j) tk1 *= t;
    t -= (tk1 * t - m) / (k * tk1);
  }
  return std::ldexp(t, q);
}

void mrkenv(int& outch, double& mcheps, double& dwarf) {
  outch = 6;  // UMACH(2), the output unit: kept, not used
  mcheps = kEps;
  dwarf = kTiny;
}

void mrkmcp(MrkState& s) {
  int outch = 0;
  double mcheps = 0.0, dwarf = 0.0;
  mrkenv(outch, mcheps, dwarf);
  s.roundoff = 10.0 * mcheps;
  s.sqrrmc = std::sqrt(mcheps);
  s.cubrmc = mrk_root(mcheps, 3);
  s.thrmin = std::sqrt(dwarf);
}

void mrkcof(MrkState& s, int method, int& nstage_vectors, bool& keep_stages, int& ninterp) {
  const MrkPairConstants& k = kPairs[method - 1];
  MrkPair& p = s.pair;
  static_cast<MrkPairConstants&>(p) = k;
  p.safety = 0.8;
  p.cost = k.fsal ? k.stages - 1 : k.stages;
  p.max_iter = std::clamp(static_cast<int>(p.cost * 0.05 * 50.0), 1, 8);
  p.stage_vectors = *std::max_element(k.ptr, k.ptr + k.stages);
  // The smallest non-zero distance between two nodes (from 1.0).
  double d = 1.0;
  for (int i = 0; i < k.stages; ++i)
    for (int j = i + 1; j < k.stages; ++j) {
      const double dist = std::fabs(k.c[i] - k.c[j]);
      if (dist != 0.0) d = std::min(d, dist);
    }
  s.hrelmin = s.roundoff / d;
  nstage_vectors = p.stage_vectors;
  keep_stages = p.keep_stages;
  ninterp = p.interp_vectors;
}

}  // namespace zolm::mrk
