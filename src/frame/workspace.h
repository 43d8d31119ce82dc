// Work arrays of one call, or of a reverse-communication run from its first to
// its last call, obtained from the heap with a status.  A refused request
// posts the asking routine's storage message ("The required storage cannot be
// allocated. ..."), with the sizes it was based on as arguments I1, I2, ...
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>

#include "frame/errors.h"

namespace zolm::frame {

struct WorkspaceState {
  // When > 0, the request that brings it to 0 fails (counted down by every
  // request): lets tests exercise every storage message.
  int32_t fail_countdown = 0;
};
WorkspaceState& workspace_state();

// Test hook: the nth request from now (1: the next one) is refused.
inline void fail_work_request(int32_t nth = 1) { workspace_state().fail_countdown = nth; }

// True when the test hook refuses this request (counts it down).
inline bool work_request_refused() {
  WorkspaceState& s = workspace_state();
  return s.fail_countdown > 0 && --s.fail_countdown == 0;
}

// n elements of T (n < 1 gives 1), or null when the request is refused or its
// byte size does not fit the address space.
template <class T>
std::unique_ptr<T[]> obtain_work(int64_t n) {
  if (work_request_refused()) return nullptr;
  if (n < 1) n = 1;
  if (static_cast<uint64_t>(n) > static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(T)) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]);
}

// Posts a routine's storage message with the sizes as I1, I2, ...
void post_storage(const Message& storage, std::initializer_list<int64_t> sizes);

// As obtain_work, and a refusal posts the storage message with its sizes.
template <class T>
std::unique_ptr<T[]> obtain_work(int64_t n, const Message& storage,
                                 std::initializer_list<int64_t> sizes) {
  auto p = obtain_work<T>(n);
  if (!p) post_storage(storage, sizes);
  return p;
}

}  // namespace zolm::frame
