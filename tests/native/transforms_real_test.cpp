// Real periodic transform against its defining sums (long double), the
// round trip, the layout of the work array and the small closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "transforms/fft/fft.h"
#include "transforms_reference.h"

namespace {

using fftref::LD;

// Pairs a length with the WTAB array that dfftri sets up for it. The 2 * len + 15 doubles are 2 *
// len of tables, then N, the factor count and room for 13 factors. A transform must be called with
// the same length, or it refuses the array.
struct Work {
  int n;
  std::vector<double> w;
  explicit Work(int len) : n(len), w(2 * len + 15, 0.0) { zolm::fft::dfftri(n, w.data()); }
};

std::vector<int> lengths_to_64_and_more() {
  std::vector<int> ns;
  for (int n = 1; n <= 64; ++n) ns.push_back(n);
  // many factors, odd primes (two blocks of 256 for 521), powers of two,
  // 2 with a general factor, squares of general factors
  for (int n : {2 * 3 * 4 * 5 * 7, 96, 97, 100, 121, 169, 256, 343, 521, 768, 1000, 1001, 1042, 1575,
                4096})
    ns.push_back(n);
  return ns;
}

TEST(TransformsReal, ForwardAndBackwardMatchTheDefinitions) {
  for (int n : lengths_to_64_and_more()) {
    SCOPED_TRACE(n);
    Work wk(n);
    const std::vector<double> x = fftref::random_sequence(n, 1);
    std::vector<double> y(n);
    zolm::fft::df2trf(n, x.data(), y.data(), wk.w.data());
    const std::vector<LD> fwd = fftref::real_forward(x);
    EXPECT_LE(fftref::max_diff(y, fwd, n), fftref::tolerance(x, n, 1.0));

    std::vector<double> z(n);
    zolm::fft::df2trb(n, x.data(), z.data(), wk.w.data());
    // The backward sum takes x itself as half-complex coefficients, not the forward result y, so
    // errors in the two transforms cannot cancel each other.
    const std::vector<LD> bwd = fftref::real_backward(x);
    // Gain 2, because the backward sum doubles each cosine and sine coefficient between the first
    // and the last.
    EXPECT_LE(fftref::max_diff(z, bwd, n), fftref::tolerance(x, n, 2.0));
  }
}

// Lengths too long for a full O(N^2) check: selected coefficients and
// entries against the sums, everything through the round trip.
TEST(TransformsReal, LongLengthsWithManyFactors) {
  for (int n : {2 * 3 * 4 * 5 * 7 * 9 * 11, 4 * 4 * 4 * 4 * 4 * 4 * 3, 7 * 11 * 13 * 17, 4099}) {
    SCOPED_TRACE(n);
    Work wk(n);
    const std::vector<double> x = fftref::random_sequence(n, 2);
    std::vector<double> y(n), z(n);
    zolm::fft::df2trf(n, x.data(), y.data(), wk.w.data());
    zolm::fft::df2trb(n, x.data(), z.data(), wk.w.data());
    // One angle table serves all the sampled sums; building it takes 2n sines and cosines.
    const fftref::Trig t(n);
    const double tol = fftref::tolerance(x, n, 2.0);
    // The stride gives about 97 samples: for n = 83160 it is 1 + 857 = 858, so q runs 0, 858, ...,
    // 82368.
    for (int q = 0; q < n; q += 1 + n / 97) {
      EXPECT_NEAR(y[q], static_cast<double>(fftref::real_forward_at(x, t, q)), tol) << q;
      EXPECT_NEAR(z[q], static_cast<double>(fftref::real_backward_at(x, t, q)), tol) << q;
    }
    // The stride misses the end of the array, where an even n keeps its unpaired alternating-sum
    // coefficient (q = n - 1).
    for (int q : {n - 2, n - 1}) {
      EXPECT_NEAR(y[q], static_cast<double>(fftref::real_forward_at(x, t, q)), tol) << q;
      EXPECT_NEAR(z[q], static_cast<double>(fftref::real_backward_at(x, t, q)), tol) << q;
    }
    std::vector<double> back(n);
    zolm::fft::df2trb(n, y.data(), back.data(), wk.w.data());
    // Forward then backward multiplies by n, so the division must come before comparing with x.
    for (int j = 0; j < n; ++j) back[j] /= n;
    EXPECT_LE(fftref::max_diff(back, x, n), fftref::roundtrip_tolerance(x, n));
  }
}

TEST(TransformsReal, BackwardOfForwardIsNTimesTheSequence) {
  for (int n : lengths_to_64_and_more()) {
    SCOPED_TRACE(n);
    Work wk(n);
    const std::vector<double> x = fftref::random_sequence(n, 3);
    std::vector<double> y(n), z(n);
    zolm::fft::df2trf(n, x.data(), y.data(), wk.w.data());
    zolm::fft::df2trb(n, y.data(), z.data(), wk.w.data());
    for (int j = 0; j < n; ++j) z[j] /= n;
    EXPECT_LE(fftref::max_diff(z, x, n), fftref::roundtrip_tolerance(x, n));
  }
}

// XIN is left alone, and XOUT = XIN gives the same bits as separate arrays.
TEST(TransformsReal, InputUnchangedAndInPlaceAlike) {
  for (int n : {1, 2, 7, 12, 97, 1000}) {
    SCOPED_TRACE(n);
    Work wk(n);
    const std::vector<double> x = fftref::random_sequence(n, 4);
    for (auto tr : {zolm::fft::df2trf, zolm::fft::df2trb}) {
      // Fresh copies for each transform, since the in-place call overwrites its input.
      std::vector<double> in = x, out(n), same = x;
      tr(n, in.data(), out.data(), wk.w.data());
      EXPECT_EQ(in, x);
      tr(n, same.data(), same.data(), wk.w.data());
      // Exact equality, with no tolerance: both calls must round identically.
      EXPECT_EQ(same, out);
    }
  }
}

// The inputs are small binary fractions, so most expected values are exact and compared with
// EXPECT_EQ.
TEST(TransformsReal, SmallLengthsInClosedForm) {
  {
    Work wk(1);
    EXPECT_EQ(wk.w, std::vector<double>(17, 0.0));  // N = 1 writes nothing
    double x = 2.5, y = 0.0;
    zolm::fft::df2trf(1, &x, &y, wk.w.data());
    EXPECT_EQ(y, 2.5);
    // Reset so that the 2.5 left by the forward call cannot satisfy the backward check.
    y = 0.0;
    zolm::fft::df2trb(1, &x, &y, wk.w.data());
    EXPECT_EQ(y, 2.5);
  }
  {
    // For N = 2 both directions reduce to x1 + x2 and x1 - x2, hence the same 3.5 and 2.5.
    Work wk(2);
    const double x[2] = {3.0, 0.5};
    double y[2];
    zolm::fft::df2trf(2, x, y, wk.w.data());
    EXPECT_EQ(y[0], 3.5);
    EXPECT_EQ(y[1], 2.5);
    zolm::fft::df2trb(2, x, y, wk.w.data());
    EXPECT_EQ(y[0], 3.5);
    EXPECT_EQ(y[1], 2.5);
  }
  {
    Work wk(3);
    const double x[3] = {1.0, 2.0, 4.0};
    double y[3];
    zolm::fft::df2trf(3, x, y, wk.w.data());
    EXPECT_EQ(y[0], 7.0);
    // Cosine part: 1 + (2 + 4) cos(120 degrees) = 1 - 3 = -2.
    EXPECT_EQ(y[1], -2.0);
    EXPECT_DOUBLE_EQ(y[2], std::sqrt(3.0));  // (sqrt(3)/2)(x3 - x2)
  }
  for (int n : {5, 16, 60, 97, 1000}) {
    Work wk(n);
    const std::vector<double> x(n, 1.25);
    std::vector<double> y(n);
    zolm::fft::df2trf(n, x.data(), y.data(), wk.w.data());
    // A constant sequence has only its sum, 1.25 n (20 for n = 16); the other coefficients cancel
    // up to rounding that grows with n.
    EXPECT_DOUBLE_EQ(y[0], 1.25 * n);
    for (int q = 1; q < n; ++q) EXPECT_NEAR(y[q], 0.0, 1e-13 * n) << n << " " << q;
  }
}

// Stored N, NF and factors, and the twiddle blocks at their offsets.
TEST(TransformsReal, WorkArrayLayout) {
  struct Case {
    int n;
    std::vector<double> factors;
  };
  // Expected order: a single 2 first if needed, then the 4s, then odd factors ascending, so 8 is
  // (2, 4) and 1000 is (2, 4, 5, 5, 5).
  const Case cases[] = {{6, {2, 3}},          {12, {4, 3}},  {16, {4, 4}}, {30, {2, 3, 5}},
                        {60, {4, 3, 5}},      {1000, {2, 4, 5, 5, 5}},   {97, {97}},
                        {8, {2, 4}},          {2, {2}},      {83160, {2, 4, 3, 3, 3, 5, 7, 11}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Work wk(c.n);
    const double* f = wk.w.data() + 2 * c.n;
    EXPECT_EQ(f[0], c.n);
    // Fatal on a mismatch, so the factor loop runs only when the count is right.
    ASSERT_EQ(f[1], static_cast<double>(c.factors.size()));
    for (size_t i = 0; i < c.factors.size(); ++i) EXPECT_EQ(f[2 + i], c.factors[i]);
  }
  // N = 60 = 4 * 3 * 5: factor 1 (l = 1, m = 15) has blocks j = 1..3 of 15,
  // factor 2 (l = 4, m = 5) blocks j = 1, 2 of 5.
  Work wk(60);
  // The twiddles fill the second n doubles of the array, just before the stored N.
  const double* tw = wk.w.data() + 60;
  const fftref::Trig t(60);
  int s = 0;
  int l = 1;
  // Here l is the product of the earlier factors and m = 60 / (l p). The last factor, 5, has m = 1
  // and so no pairs to check.
  for (auto [p, m] : {std::pair{4, 15}, std::pair{3, 5}}) {
    for (int j = 1; j < p; ++j) {
      for (int i = 1; i <= (m - 1) / 2; ++i) {
        // Angle 2 pi i j l / 60. For p = 3, j = 2, i = 1: s = 3 * 15 + 5 = 50 and l = 4, so tw[50]
        // is cos(2 pi 8 / 60) and tw[51] its sine.
        EXPECT_NEAR(tw[s + 2 * i - 2], static_cast<double>(t.cos(2L * i * j * l)), 4e-16);
        EXPECT_NEAR(tw[s + 2 * i - 1], static_cast<double>(t.sin(2L * i * j * l)), 4e-16);
      }
      // A block advances by m although its pairs fill only m - 1 places when m is odd: 14 of 15,
      // then 4 of 5.
      s += m;
    }
    l *= p;
  }
}

}  // namespace
