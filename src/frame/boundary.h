// The export boundary: every export body runs inside frame::boundary, which
// gives the library its own floating-point environment for the call and lets
// no C++ exception cross the standard-call boundary.
//
//   ZOLM_EXPORT double ZOLM_CALL F_DERF(const double* x) {
//     return zolm::frame::boundary("DERF", [&] { return zolm::derf(*x); });
//   }
//
// The name is the top-level routine's: an exception that escapes it (the
// heap refused a request outside the work-array service, which posts the
// routine's own storage message) is reported as a type 5 message naming that
// routine; outputs keep what the routine had written, a floating result is
// NaN and an integer result 0.
#pragma once

#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "frame/fpenv.h"

namespace zolm::frame {

// Posts the library's own type 5 message for an exception that escaped the
// routine `name` (out of memory or otherwise).
[[gnu::cold, gnu::noinline]] void report_escape(const char* name, bool out_of_memory) noexcept;

template <class Body>
auto boundary(const char* name, Body&& body) noexcept -> decltype(body()) {
  using R = decltype(body());
  const FpEnv fp;
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    report_escape(name, true);
  } catch (...) {
    report_escape(name, false);
  }
  if constexpr (std::is_floating_point_v<R>) {
    return std::numeric_limits<R>::quiet_NaN();
  } else if constexpr (!std::is_void_v<R>) {
    return R{};
  }
}

}  // namespace zolm::frame
