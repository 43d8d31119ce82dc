// Reference sums for the transform tests: direct O(N^2) sums in long double
// over exact angle tables, random test sequences and error measures.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace fftref {

using LD = long double;
inline const LD kPiL = 3.14159265358979323846264338327950288L;

// cos and sin of pi r / half for r = 0 .. 2 half - 1, reduced exactly.
struct Trig {
  long period;
  std::vector<LD> c, s;
  explicit Trig(long half) : period(2 * half), c(2 * half), s(2 * half) {
    for (long r = 0; r < period; ++r) {
      c[r] = std::cos(kPiL * r / half);
      s[r] = std::sin(kPiL * r / half);
    }
  }
  LD cos(long r) const { return c[((r % period) + period) % period]; }
  LD sin(long r) const { return s[((r % period) + period) % period]; }
};

inline std::vector<double> random_sequence(int n, unsigned seed) {
  std::mt19937_64 gen(seed * 7919u + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> x(n);
  for (double& v : x) v = dist(gen);
  return x;
}

// Forward real periodic transform, coefficient q (0-based) of the stored
// half-complex layout.
inline LD real_forward_at(const std::vector<double>& x, const Trig& t, int q) {
  const int n = static_cast<int>(x.size());
  LD sum = 0;
  if (q == 0) {
    for (double v : x) sum += v;
    return sum;
  }
  const long k = (q + 1) / 2;  // q = 2k-1: cosine part, q = 2k: minus sine part
  const bool cosine = (q % 2 == 1);
  if (n % 2 == 0 && q == n - 1) {
    for (int j = 0; j < n; ++j) sum += (j % 2 == 0 ? 1 : -1) * static_cast<LD>(x[j]);
    return sum;
  }
  for (int j = 0; j < n; ++j) sum += x[j] * (cosine ? t.cos(2 * k * j) : -t.sin(2 * k * j));
  return sum;
}

inline std::vector<LD> real_forward(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(n);  // angles pi r / N
  std::vector<LD> out(n);
  for (int q = 0; q < n; ++q) out[q] = real_forward_at(x, t, q);
  return out;
}

// Backward real periodic transform of half-complex coefficients, entry j.
inline LD real_backward_at(const std::vector<double>& c, const Trig& t, int j) {
  const int n = static_cast<int>(c.size());
  LD sum = c[0];
  for (long k = 1; k <= (n - 1) / 2; ++k)
    sum += 2 * (c[2 * k - 1] * t.cos(2 * k * j) - c[2 * k] * t.sin(2 * k * j));
  if (n % 2 == 0) sum += (j % 2 == 0 ? 1 : -1) * static_cast<LD>(c[n - 1]);
  return sum;
}

inline std::vector<LD> real_backward(const std::vector<double>& c) {
  const int n = static_cast<int>(c.size());
  const Trig t(n);
  std::vector<LD> out(n);
  for (int j = 0; j < n; ++j) out[j] = real_backward_at(c, t, j);
  return out;
}

inline LD abs_sum(const std::vector<double>& x) {
  LD s = 0;
  for (double v : x) s += std::fabs(v);
  return s;
}

// Largest |got(i) - want(i)| over i < n.
template <class A, class B>
double max_diff(const A& got, const B& want, int n) {
  LD m = 0;
  for (int i = 0; i < n; ++i) m = std::max<LD>(m, std::fabs(static_cast<LD>(got[i]) - static_cast<LD>(want[i])));
  return static_cast<double>(m);
}

// Bound for a transform of the sequence x: a few roundings per pass and per
// rotation step of a large odd factor, scaled by the largest possible size
// of an output, sum |x| times the factor the transform multiplies by.
inline double tolerance(const std::vector<double>& x, int n, double gain) {
  int big = 1;
  int r = n;
  for (int f = 2; f <= r; ++f)
    while (r % f == 0) {
      big = std::max(big, f);
      r /= f;
    }
  const double passes = std::log2(static_cast<double>(n) + 1.0) + 1.0;
  return 2.220446049250313e-16 * (8.0 * passes + 4.0 * big) * gain * static_cast<double>(abs_sum(x));
}

}  // namespace fftref

namespace fftref {
// Bound for |y / gain - x| after a transform and its inverse that multiply by gain.
inline double roundtrip_tolerance(const std::vector<double>& x, int n) {
  return tolerance(x, n, 4.0) / std::sqrt(static_cast<double>(n));
}
}  // namespace fftref
