// Process-wide storage of the transforms: the tables of the blocked path of
// the general odd passes.  Each block writes every entry it reads, so both
// directions share one set.  Not reentrant.
#pragma once

#include "transforms/poisson3_state.h"

namespace zolm::fft {

inline constexpr int kOddBlock = 256;

// Per output of a block: cosine and sine of its base angle, of its current
// multiple, and its two running sums.
struct OddTables {
  double base_c[kOddBlock];
  double base_s[kOddBlock];
  double cur_c[kOddBlock];
  double cur_s[kOddBlock];
  double acc_c[kOddBlock];
  double acc_s[kOddBlock];
};

struct TransformState {
  OddTables odd;
  poisson3::State box3;  // the three-dimensional Poisson solver
};

TransformState& transform_state();

}  // namespace zolm::fft
