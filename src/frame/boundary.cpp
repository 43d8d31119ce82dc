/*
 * Reports an exception caught by boundary() as one of two type 5 messages.
 */
#include "frame/boundary.h"

#include "frame/errors.h"

namespace zolm::frame {

namespace {
constexpr Message kOutOfMemory{5, 99,
                               "The required storage cannot be allocated.  The library ran out of "
                               "memory inside this routine."};
constexpr Message kEscape{5, 98, "An internal error ended this routine."};
}  // namespace

void report_escape(const char* name, bool out_of_memory) noexcept {
  // An exception leaving this noexcept function would end in std::terminate, so one thrown while
  // reporting is dropped.
  try {
    Routine guard(name);
    post(out_of_memory ? kOutOfMemory : kEscape);
  } catch (...) {
  }
}

}  // namespace zolm::frame
