// Process-wide storage of the transforms and Poisson solvers: the tables of
// the blocked path of the general odd passes (each block writes every entry
// it reads, so both directions share one set) and the stencils and Neumann
// weights of the two- and three-dimensional solvers.  Not reentrant.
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

// Written by the set-up of every two-dimensional solve before use: the
// nine-point stencil (node, side and diagonal neighbours) and the Neumann
// weights of the second order (side node, corner node, next node) and of
// the fourth order (S1 .. S6).
struct PlaneStencil {
  double cnode = 0.0, cside = 0.0, cdiag = 0.0;
  double neu2[3] = {};
  double neu4[6] = {};
};

struct TransformState {
  OddTables odd;
  PlaneStencil plane;
  poisson3::State box3;  // the three-dimensional Poisson solver
};

TransformState& transform_state();

}  // namespace zolm::fft
