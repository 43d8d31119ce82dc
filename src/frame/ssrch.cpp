// Bisection search of a text in a sorted table of fixed-length texts.
#include <algorithm>
#include <cstddef>

#include "frame/errors.h"
#include "frame/vector.h"

namespace zolm {
namespace {

constexpr Message kSsrchMessages[] = {
    {kTerminal, 1, "N = %(I1).  The length of CHX, N, must be greater than or equal to 0."},
    {kTerminal, 2, "INCX = %(I1).  The displacement between elements of CHX, INCX, must be greater than 0."},
};

// Compares a and b as if the shorter were padded with blanks, by character
// codes 0..255: -1, 0 or +1.
int compare_padded(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

}  // namespace

void ssrch(int n, std::string_view string, const char* chx, int elemlen, int incx, int& index) {
  Routine guard("SSRCH");
  if (n < 0) post(kSsrchMessages[0], I{n});
  if (incx <= 0) post(kSsrchMessages[1], I{incx});
  if (n1rcd(0) != 0) return;
  const std::size_t len = elemlen > 0 ? static_cast<std::size_t>(elemlen) : 0;
  const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(incx) * static_cast<std::ptrdiff_t>(len);
  int lo = 1, hi = n;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = compare_padded(string, std::string_view(chx + (mid - 1) * step, len));
    if (c < 0) {
      hi = mid - 1;
    } else if (c > 0) {
      lo = mid + 1;
    } else {
      index = mid;
      return;
    }
  }
  index = -lo;
}

}  // namespace zolm
