// Sine, cosine and quarter-wave transforms against their defining sums
// (long double), applied in pairs, and their small closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "transforms/fft.h"
#include "transforms_reference.h"

namespace {

using fftref::LD;
using fftref::Trig;
using Init = void (*)(int, double*);
using Transform = void (*)(int, const double*, double*, double*);
using Reference = std::function<std::vector<LD>(const std::vector<double>&)>;

std::vector<LD> sine_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(n + 1);
  std::vector<LD> out(n, 0);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) out[i - 1] += 2 * x[k - 1] * t.sin(long(k) * i);
  return out;
}

std::vector<LD> cosine_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(n - 1);
  std::vector<LD> out(n);
  for (int i = 1; i <= n; ++i) {
    LD s = x[0] + (i % 2 == 1 ? 1 : -1) * static_cast<LD>(x[n - 1]);
    for (int k = 2; k <= n - 1; ++k) s += 2 * x[k - 1] * t.cos(long(k - 1) * (i - 1));
    out[i - 1] = s;
  }
  return out;
}

std::vector<LD> qcos_fwd_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(2 * n);
  std::vector<LD> out(n);
  for (int i = 1; i <= n; ++i) {
    LD s = x[0];
    for (int k = 2; k <= n; ++k) s += 2 * x[k - 1] * t.cos(long(2 * i - 1) * (k - 1));
    out[i - 1] = s;
  }
  return out;
}

std::vector<LD> qcos_bwd_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(2 * n);
  std::vector<LD> out(n, 0);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) out[i - 1] += 4 * x[k - 1] * t.cos(long(2 * k - 1) * (i - 1));
  return out;
}

std::vector<LD> qsin_fwd_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(2 * n);
  std::vector<LD> out(n);
  for (int i = 1; i <= n; ++i) {
    LD s = (i % 2 == 1 ? 1 : -1) * static_cast<LD>(x[n - 1]);
    for (int k = 1; k <= n - 1; ++k) s += 2 * x[k - 1] * t.sin(long(2 * i - 1) * k);
    out[i - 1] = s;
  }
  return out;
}

std::vector<LD> qsin_bwd_ref(const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  const Trig t(2 * n);
  std::vector<LD> out(n, 0);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) out[i - 1] += 4 * x[k - 1] * t.sin(long(2 * k - 1) * i);
  return out;
}

struct Kind {
  const char* name;
  Init init;
  Transform tr;
  int least;                  // smallest N
  int (*size)(int);           // WTAB entries
  int extra;                  // XOUT entries beyond N that the transform writes
  Reference ref;
  double gain;                // largest factor of the definition's weights
  int embedded;               // length of the real transform inside: N + embedded
};

int sine_size(int n) { return n / 2 + 2 * (n + 1) + 15; }
int cosine_size(int n) { return n + 2 * (n - 1) + 15; }
int quarter_size(int n) { return 3 * n + 15; }

const Kind kKinds[] = {
    {"DF2INT", zolm::dfsini, zolm::df2int, 2, sine_size, 1, sine_ref, 2.0, 1},
    {"DF2OST", zolm::dfcosi, zolm::df2ost, 2, cosine_size, 0, cosine_ref, 2.0, 1},
    {"DQ2OSF", zolm::dqcosi, zolm::dq2osf, 1, quarter_size, 0, qcos_fwd_ref, 2.0, 0},
    {"DQ2OSB", zolm::dqcosi, zolm::dq2osb, 1, quarter_size, 0, qcos_bwd_ref, 4.0, 0},
    {"DQ2INF", zolm::dqsini, zolm::dq2inf, 1, quarter_size, 0, qsin_fwd_ref, 2.0, 0},
    {"DQ2INB", zolm::dqsini, zolm::dq2inb, 1, quarter_size, 0, qsin_bwd_ref, 4.0, 0},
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
