// F_DUMAG: the host's access to the double-precision options.  The name's
// length comes by value right after the name; only that many characters are
// read (a negative length counts as 0).
#include <string_view>

#include "frame/export.h"
#include "frame/options.h"

namespace {

std::string_view product_name(const char* prodnm, int32_t len) {
  return (prodnm != nullptr && len > 0) ? std::string_view(prodnm, static_cast<std::size_t>(len))
                                        : std::string_view();
}

}  // namespace

ZOLM_EXPORT void ZOLM_CALL F_DUMAG(const char* prodnm, int32_t prodnm_len, const int32_t* ichp,
                                   const int32_t* iact, const int32_t* numopt, const int32_t* iopts,
                                   double* dvals) {
  zolm::frame::boundary("DUMAG", [&] {
    zolm::dumag(product_name(prodnm, prodnm_len), *ichp, *iact, *numopt,
                reinterpret_cast<const int*>(iopts), dvals);
  });
}
