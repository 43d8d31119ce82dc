// Work lists of one call, obtained from the heap in one block with a status.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

namespace zolm::quad {

// Process-wide state of the quadrature subsystem's list requests.
struct WorkListState {
  // When > 0, the request that brings it to 0 fails (counted down by every
  // request): lets tests exercise the storage messages.
  int32_t fail_countdown = 0;
};
WorkListState& worklist_state();

// n elements of T from the heap, or null when the request fails (n < 1
// requests 1); counts against fail_countdown like a block.
template <class T>
std::unique_ptr<T[]> obtain_list(int64_t n) {
  WorkListState& s = worklist_state();
  if (s.fail_countdown > 0 && --s.fail_countdown == 0) return nullptr;
  if (n < 1) n = 1;
  if (static_cast<uint64_t>(n) > SIZE_MAX / 2 / sizeof(T)) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]);
}

// One block holding ndoubles doubles followed by nints 32-bit integers;
// ok() is false when the request failed.  Released when the block goes.
class WorkBlock {
 public:
  WorkBlock(int64_t ndoubles, int64_t nints);
  bool ok() const { return mem_ != nullptr; }
  double* doubles(int64_t offset) const { return static_cast<double*>(mem_.get()) + offset; }
  int32_t* ints(int64_t offset) const { return ints_ + offset; }

 private:
  struct Free {
    void operator()(void* p) const;
  };
  std::unique_ptr<void, Free> mem_;
  int32_t* ints_ = nullptr;
};

}  // namespace zolm::quad
