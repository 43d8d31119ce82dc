// Sine, cosine and quarter-wave transforms against their defining sums
// (long double), applied in pairs, and their small closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "transforms/fft/fft.h"
#include "transforms_reference.h"

namespace {

using fftref::LD;
using fftref::Trig;
using Init = void (*)(int, double*);
using Transform = void (*)(int, const double*, double*, double*);

// Output i (1-based) of each transform by its defining sum; t holds the
// angles pi r / half with half = N + 1, N - 1 or 2N as the definition needs.
LD sine_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = 0;
  for (int k = 1; k <= n; ++k) s += 2 * x[k - 1] * t.sin(long(k) * i);
  return s;
}

LD cosine_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = x[0] + (i % 2 == 1 ? 1 : -1) * static_cast<LD>(x[n - 1]);
  for (int k = 2; k <= n - 1; ++k) s += 2 * x[k - 1] * t.cos(long(k - 1) * (i - 1));
  return s;
}

LD qcos_fwd_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = x[0];
  for (int k = 2; k <= n; ++k) s += 2 * x[k - 1] * t.cos(long(2 * i - 1) * (k - 1));
  return s;
}

LD qcos_bwd_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = 0;
  for (int k = 1; k <= n; ++k) s += 4 * x[k - 1] * t.cos(long(2 * k - 1) * (i - 1));
  return s;
}

LD qsin_fwd_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = (i % 2 == 1 ? 1 : -1) * static_cast<LD>(x[n - 1]);
  for (int k = 1; k <= n - 1; ++k) s += 2 * x[k - 1] * t.sin(long(2 * i - 1) * k);
  return s;
}

LD qsin_bwd_at(const std::vector<double>& x, const Trig& t, int i) {
  const int n = static_cast<int>(x.size());
  LD s = 0;
  for (int k = 1; k <= n; ++k) s += 4 * x[k - 1] * t.sin(long(2 * k - 1) * i);
  return s;
}

using OutputAt = LD (*)(const std::vector<double>&, const Trig&, int);
int half_sine(int n) { return n + 1; }
int half_cosine(int n) { return n - 1; }
int half_quarter(int n) { return 2 * n; }

struct Kind {
  const char* name;
  Init init;
  Transform tr;
  int least;                  // smallest N
  int (*size)(int);           // WTAB entries
  int extra;                  // XOUT entries beyond N that the transform writes
  OutputAt at;                // output i by the definition
  int (*half)(int);           // angles of the definition: pi r / half(N)
  double gain;                // largest factor of the definition's weights
  int embedded;               // length of the real transform inside: N + embedded

  std::vector<LD> ref(const std::vector<double>& x) const {
    const int n = static_cast<int>(x.size());
    const Trig t(half(n));
    std::vector<LD> out(n);
    for (int i = 1; i <= n; ++i) out[i - 1] = at(x, t, i);
    return out;
  }
};

int sine_size(int n) { return n / 2 + 2 * (n + 1) + 15; }
int cosine_size(int n) { return n + 2 * (n - 1) + 15; }
int quarter_size(int n) { return 3 * n + 15; }

const Kind kKinds[] = {
    {"DF2INT", zolm::fft::dfsini, zolm::fft::df2int, 2, sine_size, 1, sine_at, half_sine, 2.0, 1},
    {"DF2OST", zolm::fft::dfcosi, zolm::fft::df2ost, 2, cosine_size, 0, cosine_at, half_cosine, 2.0, 1},
    {"DQ2OSF", zolm::fft::dqcosi, zolm::fft::dq2osf, 1, quarter_size, 0, qcos_fwd_at, half_quarter, 2.0, 0},
    {"DQ2OSB", zolm::fft::dqcosi, zolm::fft::dq2osb, 1, quarter_size, 0, qcos_bwd_at, half_quarter, 4.0, 0},
    {"DQ2INF", zolm::fft::dqsini, zolm::fft::dq2inf, 1, quarter_size, 0, qsin_fwd_at, half_quarter, 2.0, 0},
    {"DQ2INB", zolm::fft::dqsini, zolm::fft::dq2inb, 1, quarter_size, 0, qsin_bwd_at, half_quarter, 4.0, 0},
};

std::vector<int> lengths(int least) {
  std::vector<int> ns;
  for (int n = least; n <= 64; ++n) ns.push_back(n);
  for (int n : {96, 97, 100, 255, 256, 520, 521, 1000, 4096}) ns.push_back(n);
  return ns;
}

TEST(TransformsSymmetric, MatchTheDefinitions) {
  for (const Kind& kd : kKinds) {
    for (int n : lengths(kd.least)) {
      SCOPED_TRACE(std::string(kd.name) + " N = " + std::to_string(n));
      std::vector<double> w(kd.size(n));
      kd.init(n, w.data());
      const std::vector<double> x = fftref::random_sequence(n, 11);
      std::vector<double> y(n + kd.extra);
      kd.tr(n, x.data(), y.data(), w.data());
      EXPECT_LE(fftref::max_diff(y, kd.ref(x), n),
                fftref::tolerance(x, std::max(1, n + kd.embedded), kd.gain));
    }
  }
}

// Long lengths whose embedded real transform has many factors (83160 =
// 2 * 4 * 3^3 * 5 * 7 * 11, with radix-2, 3, 4, 5 and general passes) or is
// a large prime (4099): selected outputs against the sums, everything
// through the pair.
TEST(TransformsSymmetric, LongLengthsWithManyFactors) {
  constexpr int kMany = 2 * 4 * 27 * 5 * 7 * 11;
  for (const Kind& kd : kKinds) {
    // N such that the embedded real transform has length kMany or 4099.
    const int shift = kd.half == half_sine ? -1 : kd.half == half_cosine ? 1 : 0;
    for (int n : {kMany + shift, 4099 + shift}) {
      SCOPED_TRACE(std::string(kd.name) + " N = " + std::to_string(n));
      std::vector<double> w(kd.size(n));
      kd.init(n, w.data());
      const std::vector<double> x = fftref::random_sequence(n, 14);
      std::vector<double> y(n + kd.extra);
      kd.tr(n, x.data(), y.data(), w.data());
      const Trig t(kd.half(n));
      const double tol = fftref::tolerance(x, n - shift, kd.gain);
      std::vector<int> outputs = {1, 2, n - 1, n};
      for (int i = 3; i < n - 1; i += 1 + n / 89) outputs.push_back(i);
      for (int i : outputs)
        EXPECT_NEAR(y[i - 1], static_cast<double>(kd.at(x, t, i)), tol) << "output " << i;
    }
  }
}

// Each transform with its partner: the sine and cosine transforms are their
// own inverses up to 2(N+1) and 2(N-1), the quarter-wave pairs up to 4N.
TEST(TransformsSymmetric, PairsGiveTheScaledSequence) {
  struct Pair {
    const Kind& first;
    const Kind& second;
    double (*gain)(int);
  };
  const Pair pairs[] = {
      {kKinds[0], kKinds[0], [](int n) { return 2.0 * (n + 1); }},
      {kKinds[1], kKinds[1], [](int n) { return 2.0 * (n - 1); }},
      {kKinds[2], kKinds[3], [](int n) { return 4.0 * n; }},
      {kKinds[4], kKinds[5], [](int n) { return 4.0 * n; }},
  };
  for (const Pair& pr : pairs) {
    for (int n : lengths(pr.first.least)) {
      SCOPED_TRACE(std::string(pr.first.name) + " N = " + std::to_string(n));
      std::vector<double> w(pr.first.size(n));
      pr.first.init(n, w.data());
      const std::vector<double> x = fftref::random_sequence(n, 12);
      std::vector<double> y(n + 1), z(n + 1);
      pr.first.tr(n, x.data(), y.data(), w.data());
      pr.second.tr(n, y.data(), z.data(), w.data());
      for (int j = 0; j < n; ++j) z[j] /= pr.gain(n);
      EXPECT_LE(fftref::max_diff(z, x, n),
                fftref::roundtrip_tolerance(x, std::max(1, n + pr.first.embedded)) * 4.0);
    }
  }
}

// XIN unchanged, XOUT = XIN alike; the sine transform writes XOUT(N+1) and
// nothing beyond it.
TEST(TransformsSymmetric, InputUnchangedInPlaceAlikeNothingBeyond) {
  for (const Kind& kd : kKinds) {
    for (int n : {2, 3, 4, 5, 8, 33, 100}) {
      SCOPED_TRACE(std::string(kd.name) + " N = " + std::to_string(n));
      std::vector<double> w(kd.size(n));
      kd.init(n, w.data());
      const std::vector<double> x = fftref::random_sequence(n, 13);
      std::vector<double> in = x, out(n + 3, 7.0);
      kd.tr(n, in.data(), out.data(), w.data());
      EXPECT_EQ(in, x);
      for (int j = n + kd.extra; j < n + 3; ++j) EXPECT_EQ(out[j], 7.0) << j;
      if (kd.extra == 1 && n >= 3) EXPECT_NE(out[n], 7.0);
      std::vector<double> same = x;
      same.resize(n + kd.extra);
      kd.tr(n, same.data(), same.data(), w.data());
      for (int j = 0; j < n; ++j) EXPECT_EQ(same[j], out[j]) << j;
    }
  }
}

TEST(TransformsSymmetric, SmallLengthsInClosedForm) {
  const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);
  const double x1 = 1.5, x2 = -0.25;
  struct Case {
    const Kind& kd;
    std::vector<double> in, want;
  };
  const Case cases[] = {
      {kKinds[2], {x1}, {x1}},
      {kKinds[4], {x1}, {x1}},
      {kKinds[3], {x1}, {4 * x1}},
      {kKinds[5], {x1}, {4 * x1}},
      {kKinds[0], {x1, x2}, {s3 * (x1 + x2), s3 * (x1 - x2)}},
      {kKinds[1], {x1, x2}, {x1 + x2, x1 - x2}},
      {kKinds[2], {x1, x2}, {x1 + s2 * x2, x1 - s2 * x2}},
      {kKinds[4], {x1, x2}, {s2 * x1 + x2, s2 * x1 - x2}},
      {kKinds[3], {x1, x2}, {4 * (x1 + x2), 2 * s2 * (x1 - x2)}},
      {kKinds[5], {x1, x2}, {2 * s2 * (x1 + x2), 4 * (x1 - x2)}},
      {kKinds[1], {1.0, 2.0, 5.0}, {1.0 + 4.0 + 5.0, 1.0 - 5.0, 1.0 - 4.0 + 5.0}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.in.size());
    SCOPED_TRACE(std::string(c.kd.name) + " N = " + std::to_string(n));
    std::vector<double> w(c.kd.size(n));
    c.kd.init(n, w.data());
    std::vector<double> y(n + 1);
    c.kd.tr(n, c.in.data(), y.data(), w.data());
    for (int j = 0; j < n; ++j) EXPECT_DOUBLE_EQ(y[j], c.want[j]) << j;
  }
}

}  // namespace
