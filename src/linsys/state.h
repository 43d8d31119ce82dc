// Process-wide state of the linear-system routines.
#pragma once

namespace zolm::linsys {

struct LinsysState {
  int nb = 1;  // working block size of the banded LU, read from the options on every call
};

LinsysState& state();

inline constexpr int kNbMax = 32;

}  // namespace zolm::linsys
