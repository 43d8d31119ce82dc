/*
 * Both checks return true silently, or post one message and return false so that the caller can
 * stop.
 */
#include "transforms/fft/report.h"

#include "transforms/fft/fft_passes.h"

namespace zolm::fft {

bool length_ok(std::string_view routine, int n, int least) {
  if (n >= least) return true;
  post_as(routine, least <= 1 ? kNeedOne : kNeedTwo, I{n});
  return false;
}

bool table_ok(std::string_view routine, int n, int len, const double* ifac) {
  if (factors_match(len, ifac)) return true;
  // The message shows n, even where len was tested.
  post_as(routine, kWrongTable, I{n});
  return false;
}

}  // namespace zolm::fft
