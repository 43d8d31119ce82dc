// The work arrays of a reverse-communication run, held from its start
// (IDO = 1) to its end (IDO = 3): obtained together through the work-array
// service, refused while an earlier run still holds them, sized for the N of
// the start, released at the end.  Each solver keeps its own IDO protocol and
// decides when to ask; this is the one obtain/release skeleton they share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

#include "frame/errors.h"
#include "frame/workspace.h"

namespace zolm::ode {

// How a routine refuses storage: its storage message, after its blank-text
// mark when it has one, with the sizes it was based on as I1, I2, ...
struct StorageRefusal {
  const Message* mark;  // null: no mark
  const Message& storage;
};

// K arrays of the element types T..., array k of counts[k] elements.
template <class... T>
class RunArrays {
 public:
  static constexpr std::size_t kCount = sizeof...(T);

  // The arrays of a start with n equations, requested in order (each request
  // counts once for the work-array service's refusal hook; the first refusal
  // ends the requests).  While a run holds its arrays nothing is requested
  // and the open run keeps them; when a request is refused nothing is kept.
  // Either refusal is posted with sizes.
  bool obtain(int32_t n, const std::array<int64_t, kCount>& counts, const StorageRefusal& refusal,
              std::initializer_list<int64_t> sizes) {
    const bool refused = held_ || !request(counts, std::index_sequence_for<T...>{});
    if (refused) {
      if (!held_) arrays_ = {};  // an open run keeps its arrays
      if (refusal.mark) {
        frame::post_storage(*refusal.mark, refusal.storage, sizes);
      } else {
        frame::post_storage(refusal.storage, sizes);
      }
      return false;
    }
    held_ = true;
    n_ = n;
    return true;
  }

  bool held() const { return held_; }
  // The N of the start that obtained the arrays (0 when none are held).
  int32_t n() const { return n_; }

  // A later call of the run with another N would read and write past arrays
  // sized for the start's: posts m with the N given and the start's N as I1
  // and I2, and is true, when arrays are held for another N.
  bool n_changed(int32_t n, const Message& m) const {
    if (!held_ || n == n_) return false;
    post(m, I{n}, I{n_});
    return true;
  }

  // Array k (null when none are held).
  template <std::size_t k>
  auto* get() const {
    return std::get<k>(arrays_).get();
  }

  // The end of the run: the arrays go (nothing happens when none are held).
  void release() {
    arrays_ = {};
    held_ = false;
    n_ = 0;
  }
  // Releases after a call with IDO = 3; true when arrays were released.
  bool release_at_end(int32_t ido) {
    if (ido != 3 || !held_) return false;
    release();
    return true;
  }

 private:
  template <std::size_t... k>
  bool request(const std::array<int64_t, kCount>& counts, std::index_sequence<k...>) {
    // Left to right, stopping at the first refusal.
    return (static_cast<bool>(std::get<k>(arrays_) = frame::obtain_work<T>(counts[k])) && ...);
  }

  std::tuple<std::unique_ptr<T[]>...> arrays_;
  int32_t n_ = 0;
  bool held_ = false;
};

}  // namespace zolm::ode
