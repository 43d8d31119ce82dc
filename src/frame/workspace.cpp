/*
 * Gets one heap block for a call's doubles and integers, and reports a refusal as messages. The
 * reporting constructors delegate to the plain one, then test ok() and post.
 */
#include "frame/workspace.h"

#include <cstdlib>

namespace zolm::frame {

void post_storage(const Message& storage, std::initializer_list<int64_t> sizes) {
  ArgIndex n;
  for (int64_t v : sizes) store(n, I{static_cast<int>(v)});
  post(storage);
}

void post_storage(const Message& mark, const Message& storage,
                  std::initializer_list<int64_t> sizes) {
  post(mark);
  post_storage(storage, sizes);
}

void WorkBlock::Free::operator()(void* p) const { std::free(p); }

WorkBlock::WorkBlock(int64_t ndoubles, int64_t nints) {
  // Asked first, so that a request with bad counts also uses up one step of the test hook.
  if (work_request_refused()) return;
  if (ndoubles < 0 || nints < 0) return;
  // Each count is bounded before multiplying, so neither the products nor their sum can wrap in 64
  // bits.
  if (!fits(ndoubles, sizeof(double)) || !fits(nints, sizeof(int32_t))) return;
  const uint64_t bytes = static_cast<uint64_t>(ndoubles) * sizeof(double) +
                         static_cast<uint64_t>(nints) * sizeof(int32_t);
  if (bytes > static_cast<uint64_t>(PTRDIFF_MAX)) return;
  // malloc(0) may return null, which ok() would report as a refusal.
  void* p = std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1);
  if (!p) return;
  mem_.reset(p);
  // With the doubles first, the integers need no alignment padding.
  ints_ = reinterpret_cast<int32_t*>(static_cast<double*>(p) + ndoubles);
}

WorkBlock::WorkBlock(int64_t ndoubles, int64_t nints, const Message& storage,
                     std::initializer_list<int64_t> sizes)
    : WorkBlock(ndoubles, nints) {
  if (!ok()) post_storage(storage, sizes);
}

WorkBlock::WorkBlock(int64_t ndoubles, int64_t nints, const Message& mark, const Message& storage,
                     std::initializer_list<int64_t> sizes)
    : WorkBlock(ndoubles, nints) {
  if (!ok()) post_storage(mark, storage, sizes);
}

}  // namespace zolm::frame
