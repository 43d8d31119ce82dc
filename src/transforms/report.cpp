/*
 * Checks a transform's length and factor table, posting a message and returning false on failure.
 */
#include "transforms/report.h"

#include "transforms/fft_passes.h"

namespace zolm::fft {

void report(std::string_view routine, const Message& msg, int n) {
  // Stays in scope until the message is posted.
  Routine guard(routine);
  e1argi(1, n);
  post(msg);
}

bool length_ok(std::string_view routine, int n, int least) {
  if (n >= least) return true;
  // With least = 2, n = 1 posts kNeedTwo.
  report(routine, least <= 1 ? kNeedOne : kNeedTwo, n);
  return false;
}

bool table_ok(std::string_view routine, int n, int len, const double* ifac) {
  if (factors_match(len, ifac)) return true;
  report(routine, kWrongTable, n);
  return false;
}

}  // namespace zolm::fft
