// Quicksort of a double vector that carries a permutation vector along:
// median-of-three partitioning with a moving split ratio, straight
// insertion for short segments away from the left end.
#include <cmath>
#include <utility>

#include "frame/errors.h"
#include "frame/vector.h"
#include "functions/spline.h"

namespace zolm {
namespace {

constexpr Message kMsgN{5, 1,
    "The length of vectors RA, RB and IPERM must be greater than or equal to one.  On input the "
    "length, N, is given as %(I1)."};

// A total order on doubles: the numbers as usual, NaNs after all of them
// and equal to one another.  It keeps every scan of the sort inside its
// segment when the data hold NaNs.
inline bool before(double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); }

// Pending segments: the longer part of each partition waits while the
// shorter is sorted, so at most log2(n) + 1 wait at once; 64 serve any
// int32 length.
constexpr int kStack = 64;

}  // namespace

void dsvrgp(int32_t n, const double* ra, double* rb, int32_t* iperm) {
  Routine guard("DSVRGP");
  if (n >= 1 && ra != rb) dcopy(n, ra, 1, rb, 1);
  if (n < 1) post(kMsgN, I{n});
  if (n1rcd(0) != 0) return;

  const Vec1<double> x(rb);
  const Vec1<int32_t> p(iperm);
  auto exchange = [&](int64_t a, int64_t b) {
    std::swap(x(a), x(b));
    std::swap(p(a), p(b));
  };

  int64_t lower[kStack + 1], upper[kStack + 1];
  int m = 1;
  int64_t i = 1, j = n;
  double r = 0.375;

  enum class Step { Choose, Partition, Short, Pop };
  Step step = Step::Choose;
  for (;;) {
    switch (step) {
      case Step::Choose:
        if (i == j) {
          step = Step::Pop;
          break;
        }
        r = (r <= 0.5898437) ? r + 0.0390625 : r - 0.21875;
        step = Step::Partition;
        break;

      case Step::Partition: {
        int64_t k = i;
        const int64_t ip = i + static_cast<int64_t>(static_cast<double>(j - i) * r);
        double t = x(ip);
        if (before(t, x(i))) {
          exchange(i, ip);
          t = x(ip);
        }
        int64_t l = j;
        if (before(x(j), t)) {
          exchange(j, ip);
          t = x(ip);
          if (before(t, x(i))) {
            exchange(i, ip);
            t = x(ip);
          }
        }
        // x(i) <= t <= x(j) now: both scans stop inside i..j.
        for (;;) {
          do --l; while (before(t, x(l)));
          do ++k; while (before(x(k), t));
          if (k > l) break;
          if (before(x(l), x(k)) || before(x(k), x(l))) exchange(l, k);
        }
        if (l - i > j - k) {
          lower[m] = i;
          upper[m] = l;
          i = k;
        } else {
          lower[m] = k;
          upper[m] = j;
          j = l;
        }
        ++m;
        step = Step::Short;
        break;
      }

      case Step::Short:
        if (j - i >= 11) {
          step = Step::Partition;
        } else if (i == 1) {
          step = Step::Choose;
        } else {
          // Straight insertion; x(i-1) is no larger than any element of
          // i..j and stops the shifts.
          for (int64_t s = i; s < j; ++s) {
            const double t = x(s + 1);
            if (!before(t, x(s))) continue;
            const int32_t tp = p(s + 1);
            int64_t g = s;
            do {
              x(g + 1) = x(g);
              p(g + 1) = p(g);
              --g;
            } while (before(t, x(g)));
            x(g + 1) = t;
            p(g + 1) = tp;
          }
          step = Step::Pop;
        }
        break;

      case Step::Pop:
        if (--m == 0) return;
        i = lower[m];
        j = upper[m];
        step = Step::Short;
        break;
    }
  }
}

}  // namespace zolm
