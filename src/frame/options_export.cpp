// F_DUMAG: the host's access to the double-precision options.  The name's
// length comes by value right after the name; only that many characters are
// read (a negative length counts as 0).
#include <string_view>

#include "frame/export.h"
#include "frame/options.h"

ZOLM_EXPORT void ZOLM_CALL F_DUMAG(const char* prodnm, int32_t prodnm_len, const int32_t* ichp,
                                   const int32_t* iact, const int32_t* numopt, const int32_t* iopts,
                                   double* dvals) {
  zolm::FpScope fp;
  const std::string_view name =
      (prodnm != nullptr && prodnm_len > 0) ? std::string_view(prodnm, static_cast<std::size_t>(prodnm_len))
                                            : std::string_view();
  zolm::dumag(name, *ichp, *iact, *numopt, reinterpret_cast<const int*>(iopts), dvals);
}
