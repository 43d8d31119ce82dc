// Work arrays of one call, or of a reverse-communication run from its first to
// its last call, obtained from the heap with a status.  A refused request
// posts the asking routine's storage message ("The required storage cannot be
// allocated. ..."), with the sizes it was based on as arguments I1, I2, ...;
// some routines post a blank-text mark of the message's type first (which
// writes the pending message when type 5 prints), and pass it as `mark`.
// Every request, single array or block, counts once for the test hook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>

#include "frame/errors.h"
#include "frame/frame_state.h"

namespace zolm::frame {

inline WorkspaceState& workspace_state() { return frame_state.work; }

// The type 5 mark that leaves the level's code as it is.
inline constexpr Message kStorageMark{5, -1, " "};

// Test hook: the nth request from now (1: the next one) is refused; 0 clears it.
inline void fail_work_request(int32_t nth = 1) { workspace_state().fail_countdown = nth; }

// True when the test hook refuses this request (counts it down).
inline bool work_request_refused() {
  WorkspaceState& s = workspace_state();
  return s.fail_countdown > 0 && --s.fail_countdown == 0;
}

// True when n elements of `size` bytes fit the address space.
inline bool fits(int64_t n, std::size_t size) {
  return static_cast<uint64_t>(n) <= static_cast<uint64_t>(PTRDIFF_MAX) / size;
}

// n elements of T (n < 1 gives 1), or null when the request is refused or its
// byte size does not fit the address space.
template <class T>
std::unique_ptr<T[]> obtain_work(int64_t n) {
  if (work_request_refused()) return nullptr;
  if (n < 1) n = 1;
  if (!fits(n, sizeof(T))) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]);
}

// Posts a routine's storage message with the sizes as I1, I2, ... (after its
// mark, when it has one).
void post_storage(const Message& storage, std::initializer_list<int64_t> sizes);
void post_storage(const Message& mark, const Message& storage,
                  std::initializer_list<int64_t> sizes);

// As obtain_work, and a refusal posts the storage message with its sizes.
template <class T>
std::unique_ptr<T[]> obtain_work(int64_t n, const Message& storage,
                                 std::initializer_list<int64_t> sizes) {
  auto p = obtain_work<T>(n);
  if (!p) post_storage(storage, sizes);
  return p;
}
template <class T>
std::unique_ptr<T[]> obtain_work(int64_t n, const Message& mark, const Message& storage,
                                 std::initializer_list<int64_t> sizes) {
  auto p = obtain_work<T>(n);
  if (!p) post_storage(mark, storage, sizes);
  return p;
}

// The work arrays of one call in one request: ndoubles doubles followed by
// nints 32-bit integers.  ok() is false when the request was refused (a
// negative count, a size beyond the address space, the heap or the test
// hook); the block is released when it goes.
class WorkBlock {
 public:
  WorkBlock(int64_t ndoubles, int64_t nints);
  // As above, and a refusal posts the storage message (after its mark).
  WorkBlock(int64_t ndoubles, int64_t nints, const Message& storage,
            std::initializer_list<int64_t> sizes);
  WorkBlock(int64_t ndoubles, int64_t nints, const Message& mark, const Message& storage,
            std::initializer_list<int64_t> sizes);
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

}  // namespace zolm::frame
