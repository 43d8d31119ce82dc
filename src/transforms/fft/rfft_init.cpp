// Initialiser of the real periodic transform: factorisation of N and the
// twiddle table.
#include <cstdint>

#include "frame/elementary/sincos.h"
#include "transforms/fft/constants.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/report.h"

namespace zolm::fft {

namespace {
constexpr int kMaxFactors = 13;  // room after the twiddle table: N, NF, 13 factors
}  // namespace

bool drfact(int n, double* wa, double* ifac) {
  // Trial division by 4, 2, 3, 5, 7, 9, ...; a 2 found after another factor
  // moves to the front, so that the radix-2 pass always has one block.
  int fac[40];
  int nf = 0;
  int nl = n;
  int ntry = 0;
  for (int j = 1; nl != 1; ++j) {
    ntry = j <= 4 ? (j == 1 ? 4 : j == 2 ? 2 : j == 3 ? 3 : 5) : ntry + 2;
    while (nl % ntry == 0) {
      nl /= ntry;
      fac[nf++] = ntry;
      if (ntry == 2 && nf > 1) {
        for (int i = nf - 1; i >= 1; --i) fac[i] = fac[i - 1];
        fac[0] = 2;
      }
    }
  }
  if (nf > kMaxFactors) return false;

  ifac[0] = n;
  ifac[1] = nf;
  for (int i = 0; i < nf; ++i) ifac[2 + i] = fac[i];

  // Block j of factor k: cos and sin of i * (j l) * 2 pi / N, i = 1 .. (m-1)/2.
  const double h = kTwoPi / n;
  int s = 0;
  int l = 1;
  for (int k = 0; k < nf - 1; ++k) {
    const int p = fac[k];
    const int m = n / (l * p);
    double d = 0.0;
    for (int j = 1; j < p; ++j) {
      d += l;
      const double argld = d * h;
      double f = 0.0;
      for (int i = 1; i <= (m - 1) / 2; ++i) {
        f += 1.0;
        const double arg = f * argld;
        elementary::sincos(arg, wa[s + 2 * i - 1], wa[s + 2 * i - 2]);
      }
      s += m;
    }
    l *= p;
  }
  return true;
}

namespace {
// True when v is an integer in lo .. hi (false for NaN).
bool whole_in(double v, int lo, int hi) {
  return v >= lo && v <= hi && v == static_cast<double>(static_cast<int>(v));
}
}  // namespace

bool factors_match(int n, const double* ifac) {
  // Besides the product, the order that the passes rely on: a 2 only as the
  // first factor (the radix-2 pass has one block), then the 4s, then odd
  // factors in the order 3, 5, 7, ... (odd passes have odd inner lengths).
  if (!(ifac[0] == static_cast<double>(n)) || !whole_in(ifac[1], 1, kMaxFactors)) return false;
  const int nf = static_cast<int>(ifac[1]);
  std::int64_t prod = 1;
  int last = 0;
  for (int i = 0; i < nf; ++i) {
    if (!whole_in(ifac[2 + i], 2, n)) return false;
    const int p = static_cast<int>(ifac[2 + i]);
    const int rank = p == 2 ? (i == 0 ? 0 : -1) : p == 4 ? 1 : p % 2 == 1 ? p : -1;
    if (rank < last) return false;
    last = rank;
    prod *= p;
    if (prod > n) return false;
  }
  return prod == n;
}

void dfftri(int n, double* wtab) {
  if (!length_ok("DFFTRI", n, 1)) return;
  if (n == 1) return;
  if (!drfact(n, wtab + n, wtab + 2 * n)) post_as("DFFTRI", kTooManyFactors, I{n});
}

}  // namespace zolm::fft
