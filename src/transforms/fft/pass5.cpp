// Radix-5 passes: with S1 = T1 + T4, D1 = T1 - T4, S2 = T2 + T3,
// D2 = T2 - T3 the coefficients s = 1, 2 are T0 + c S1 + c' S2 -/+ i (...)
// (forward; conjugate backward), c, c' the cosines of 2 pi/5 and 4 pi/5.
// m is odd for every radix-5 pass.
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/pass_loops.h"

namespace zolm::fft {

namespace {

// These four values serve both coefficients. For s = 2 the angle of S2 is 8 pi/5, whose cosine is
// kTr11 and whose sine is -kTi11, hence the swapped cosines and the minus sign in the s = 2 sums.
constexpr double kTr11 = 0.30901699437494745;   // cos(2 pi/5)
constexpr double kTi11 = 0.9510565162951535;    // sin(2 pi/5)
constexpr double kTr12 = -0.8090169943749475;   // cos(4 pi/5)
constexpr double kTi12 = 0.5877852522924731;    // sin(4 pi/5)

// The arrays in, out and w must not overlap, as __restrict promises. M is Index or the constant
// One, so the extents and the column loop can fold away when m = 1.
template <Dir D, class M>
void pass5(M m, Index l, const double* __restrict in, double* __restrict out,
           const double* __restrict w) {
  // The twiddle blocks of the factor, m entries apart.
  const double* const w1 = w;
  // Columns i = 3 .. m read offsets i - 3 and i - 2, that is 0 .. m - 2, so the last entry of each
  // block is not read; with m = 1 no twiddle is read.
  const double* const w2 = w + m;
  const double* const w3 = w + 2 * m;
  const double* const w4 = w + 3 * m;
  if constexpr (D == Dir::Forward) {
    const auto cc = shape(in, m, l);   // (m, l, 5)
    const auto ch = shape(out, m, 5);  // (m, 5, l)
    first_column(l, [&](Index k) {
      // The differences are taken as T4 - T1 and T3 - T2, so the factor -i of the forward sum is
      // already in their sign and the imaginary parts need no negation.
      const double s1 = cc(1, k, 2) + cc(1, k, 5), d1 = cc(1, k, 5) - cc(1, k, 2);
      const double s2 = cc(1, k, 3) + cc(1, k, 4), d2 = cc(1, k, 4) - cc(1, k, 3);
      ch(1, 1, k) = cc(1, k, 1) + s1 + s2;
      // For m = l = 1 and input 0, 1, 0, 0, 0: s1 = 1, d1 = -1, s2 = d2 = 0, and the output is 1,
      // 0.309, -0.951, -0.809, -0.588.
      ch(m, 2, k) = cc(1, k, 1) + kTr11 * s1 + kTr12 * s2;
      ch(1, 3, k) = kTi11 * d1 + kTi12 * d2;
      ch(m, 4, k) = cc(1, k, 1) + kTr12 * s1 + kTr11 * s2;
      ch(1, 5, k) = kTi12 * d1 - kTi11 * d2;
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      const Cplx t1 = twiddle_fwd(w1[i - 3], w1[i - 2], cc(i - 1, k, 2), cc(i, k, 2));
      const Cplx t2 = twiddle_fwd(w2[i - 3], w2[i - 2], cc(i - 1, k, 3), cc(i, k, 3));
      const Cplx t3 = twiddle_fwd(w3[i - 3], w3[i - 2], cc(i - 1, k, 4), cc(i, k, 4));
      const Cplx t4 = twiddle_fwd(w4[i - 3], w4[i - 2], cc(i - 1, k, 5), cc(i, k, 5));
      const double s1r = t1.r + t4.r, s1i = t1.i + t4.i, d1r = t1.r - t4.r, d1i = t1.i - t4.i;
      const double s2r = t2.r + t3.r, s2i = t2.i + t3.i, d2r = t2.r - t3.r, d2i = t2.i - t3.i;
      const double x0r = cc(i - 1, k, 1), x0i = cc(i, k, 1);
      ch(i - 1, 1, k) = x0r + s1r + s2r;
      ch(i, 1, k) = x0i + s1i + s2i;
      // s = 1
      const double cr1 = x0r + kTr11 * s1r + kTr12 * s2r;
      const double ci1 = x0i + kTr11 * s1i + kTr12 * s2i;
      const double dr1 = kTi11 * d1r + kTi12 * d2r;
      const double di1 = kTi11 * d1i + kTi12 * d2i;
      // -i (dr1 + i di1) = di1 - i dr1, so the real part gains di1 and the imaginary part loses
      // dr1.
      ch(i - 1, 3, k) = cr1 + di1;
      // The partner 5 - s goes conjugated into the mirror slots. With m = 5, i = 3 fills entries 3
      // and 4 of column 2, i = 5 fills 1 and 2, and first_column fills entry 5.
      ch(ic - 1, 2, k) = cr1 - di1;
      ch(i, 3, k) = ci1 - dr1;
      ch(ic, 2, k) = -(ci1 + dr1);
      // s = 2
      const double cr2 = x0r + kTr12 * s1r + kTr11 * s2r;
      const double ci2 = x0i + kTr12 * s1i + kTr11 * s2i;
      const double dr2 = kTi12 * d1r - kTi11 * d2r;
      const double di2 = kTi12 * d1i - kTi11 * d2i;
      ch(i - 1, 5, k) = cr2 + di2;
      ch(ic - 1, 4, k) = cr2 - di2;
      ch(i, 5, k) = ci2 - dr2;
      ch(ic, 4, k) = -(ci2 + dr2);
    });
  } else {
    const auto cc = shape(in, m, 5);   // (m, 5, l)
    const auto ch = shape(out, m, l);  // (m, l, 5)
    first_column(l, [&](Index k) {
      const double x0 = cc(1, 1, k);
      // In the real column X4 is the conjugate of X1, so X1 + X4 is twice the stored real part and
      // X1 - X4 is i times twice the stored imaginary part.
      const double s1 = cc(m, 2, k) + cc(m, 2, k), d1 = cc(1, 3, k) + cc(1, 3, k);
      const double s2 = cc(m, 4, k) + cc(m, 4, k), d2 = cc(1, 5, k) + cc(1, 5, k);
      ch(1, k, 1) = x0 + s1 + s2;
      const double cr1 = x0 + kTr11 * s1 + kTr12 * s2;
      const double di1 = kTi11 * d1 + kTi12 * d2;
      const double cr2 = x0 + kTr12 * s1 + kTr11 * s2;
      const double di2 = kTi12 * d1 - kTi11 * d2;
      // Nothing is divided by 5: the forward example above comes back as 0, 5, 0, 0, 0.
      ch(1, k, 2) = cr1 - di1;
      ch(1, k, 5) = cr1 + di1;
      ch(1, k, 3) = cr2 - di2;
      ch(1, k, 4) = cr2 + di2;
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      // X1 = (cc(i-1,3), cc(i,3)), X4 = conj(cc(ic-1,2), cc(ic,2)), likewise X2 and X3.
      const double s1r = cc(i - 1, 3, k) + cc(ic - 1, 2, k), s1i = cc(i, 3, k) - cc(ic, 2, k);
      // The mirror slot holds -Im X4, so the imaginary sum subtracts it and the difference adds
      // it.
      const double d1r = cc(i - 1, 3, k) - cc(ic - 1, 2, k), d1i = cc(i, 3, k) + cc(ic, 2, k);
      const double s2r = cc(i - 1, 5, k) + cc(ic - 1, 4, k), s2i = cc(i, 5, k) - cc(ic, 4, k);
      const double d2r = cc(i - 1, 5, k) - cc(ic - 1, 4, k), d2i = cc(i, 5, k) + cc(ic, 4, k);
      const double x0r = cc(i - 1, 1, k), x0i = cc(i, 1, k);
      ch(i - 1, k, 1) = x0r + s1r + s2r;
      ch(i, k, 1) = x0i + s1i + s2i;
      const double cr1 = x0r + kTr11 * s1r + kTr12 * s2r;
      const double ci1 = x0i + kTr11 * s1i + kTr12 * s2i;
      const double dr1 = kTi11 * d1r + kTi12 * d2r;
      const double di1 = kTi11 * d1i + kTi12 * d2i;
      const double cr2 = x0r + kTr12 * s1r + kTr11 * s2r;
      const double ci2 = x0i + kTr12 * s1i + kTr11 * s2i;
      const double dr2 = kTi12 * d1r - kTi11 * d2r;
      const double di2 = kTi12 * d1i - kTi11 * d2i;
      // Twiddles come after the butterfly here, undoing the forward order. Each output j takes
      // block wj, and outputs 5 - j differ from j only in the signs of di and dr.
      const Cplx b1 = twiddle_bwd(w1[i - 3], w1[i - 2], cr1 - di1, ci1 + dr1);
      const Cplx b4 = twiddle_bwd(w4[i - 3], w4[i - 2], cr1 + di1, ci1 - dr1);
      const Cplx b2 = twiddle_bwd(w2[i - 3], w2[i - 2], cr2 - di2, ci2 + dr2);
      const Cplx b3 = twiddle_bwd(w3[i - 3], w3[i - 2], cr2 + di2, ci2 - dr2);
      ch(i - 1, k, 2) = b1.r;
      ch(i, k, 2) = b1.i;
      ch(i - 1, k, 3) = b2.r;
      ch(i, k, 3) = b2.i;
      ch(i - 1, k, 4) = b3.r;
      ch(i, k, 4) = b3.i;
      ch(i - 1, k, 5) = b4.r;
      ch(i, k, 5) = b4.i;
    });
  }
}

}  // namespace

// A run-time m is turned into a type here, so m = 1 gets its own instantiation of pass5.
void drfwr5(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass5<Dir::Forward>(mm, l, in, out, w); });
}

void drbwr5(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass5<Dir::Backward>(mm, l, in, out, w); });
}

}  // namespace zolm::fft
