/*
 * Backs each block with a single malloc that holds its doubles and then its integers, and leaves
 * the block empty when a request is refused.
 */
#include "quadrature/worklists.h"

#include <cstdlib>

namespace zolm::quad {

WorkListState& worklist_state() {
  static WorkListState state;
  return state;
}

void WorkBlock::Free::operator()(void* p) const { std::free(p); }

WorkBlock::WorkBlock(int64_t ndoubles, int64_t nints) {
  WorkListState& s = worklist_state();
  if (s.fail_countdown > 0 && --s.fail_countdown == 0) return;
  if (ndoubles < 0 || nints < 0) return;
  // Sizes in bytes, refused when they do not fit the address space.
  const uint64_t nd = static_cast<uint64_t>(ndoubles), ni = static_cast<uint64_t>(nints);
  const uint64_t limit = SIZE_MAX / 2;
  if (nd > limit / sizeof(double) || ni > limit / sizeof(int32_t)) return;
  const uint64_t bytes = nd * sizeof(double) + ni * sizeof(int32_t);
  void* p = std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1);
  if (!p) return;
  mem_.reset(p);
  // Putting the doubles first keeps both parts aligned: after 3 doubles the integers start at byte
  // 24.
  ints_ = reinterpret_cast<int32_t*>(static_cast<double*>(p) + nd);
}

}  // namespace zolm::quad
