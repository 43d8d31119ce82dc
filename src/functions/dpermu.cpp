// Permutation of a double vector in place by following the cycles of the
// permutation.
#include <cstdlib>

#include "frame/errors.h"
#include "frame/vector.h"
#include "functions/spline.h"

namespace zolm {
namespace {

constexpr Message kMsgN{5, 1,
    "The length of the arrays X and XPERMU must be positive while N = %(I1) is given."};
constexpr Message kMsgPath{5, 2, "IPATH must be equal to 1 or 2 while a value of %(I1) is given."};
constexpr Message kMsgRange{5, 3,
    "IPERMU(%(I1)) = %(I3) is not allowed.  It must be between 1 and N = %(I2)."};
constexpr Message kMsgRepeat{5, 4,
    "IPERMU(%(I1)) = %(I3) repeats an earlier entry.  IPERMU must be a permutation of 1 to N = "
    "%(I2)."};

}  // namespace

void dpermu(int32_t n, const double* x, int32_t* ipermu, int32_t ipath, double* xpermu) {
  Routine guard("DPERMU");
  if (n < 1) post(kMsgN, I{n});
  if (ipath != 1 && ipath != 2) post(kMsgPath, I{ipath});
  if (n1rcd(0) != 0) return;
  if (x != xpermu) dcopy(n, x, 1, xpermu, 1);
  if (n == 1) return;

  const Vec1<int32_t> p(ipermu);
  const Vec1<double> y(xpermu);
  bool range_ok = true;
  for (int32_t i = 1; i <= n; ++i) {
    if (p(i) < 1 || p(i) > n) {
      post(kMsgRange, I{i}, I{n}, I{p(i)});
      range_ok = false;
    }
  }
  if (!range_ok) return;  // ipermu as it came

  // Mark each position that an entry names; a position named twice means
  // ipermu is no permutation, and following its "cycles" would never end.
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t target = std::abs(p(i));
    if (p(target) < 0) {
      post(kMsgRepeat, I{i}, I{n}, I{target});
      for (int32_t k = 1; k <= n; ++k) p(k) = std::abs(p(k));
      return;
    }
    p(target) = -p(target);
  }

  // Every entry is negative now; each cycle is followed once from its
  // lowest position, and each entry gets its sign back when visited.
  for (int32_t start = 1; start <= n; ++start) {
    if (p(start) > 0) continue;
    p(start) = -p(start);
    if (ipath == 1) {
      // xpermu(i) = x(ipermu(i)): pull each value down the cycle.
      const double first = y(start);
      int32_t cur = start;
      for (int32_t nxt = p(cur); nxt != start; nxt = p(cur)) {
        y(cur) = y(nxt);
        p(nxt) = -p(nxt);
        cur = nxt;
      }
      y(cur) = first;
    } else {
      // xpermu(ipermu(i)) = x(i): push each value along the cycle.
      double carried = y(start);
      for (int32_t nxt = p(start); nxt != start; nxt = p(nxt)) {
        const double displaced = y(nxt);
        y(nxt) = carried;
        carried = displaced;
        p(nxt) = -p(nxt);
      }
      y(start) = carried;
    }
  }
}

}  // namespace zolm
