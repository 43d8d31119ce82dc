// Radix-3 passes: with S = T1 + T2 and D = T1 - T2, the coefficients are
// T0 + S and T0 - S/2 -/+ i (sqrt(3)/2) D (forward; conjugate backward).
// m is odd for every radix-3 pass (only factors 3 and above follow it).
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/pass_loops.h"

namespace zolm::fft {

namespace {

constexpr double kTaur = -0.5;
constexpr double kTaui = 0.8660254037844386;

// The restrict qualifiers promise that out overlaps neither in nor w, so the pass cannot run in
// place.
template <Dir D, class M>
void pass3(M m, Index l, const double* __restrict in, double* __restrict out,
           const double* __restrict w) {
  // The twiddle blocks of the factor, m entries apart.
  const double* const w1 = w;
  const double* const w2 = w + m;
  if constexpr (D == Dir::Forward) {
    const auto cc = shape(in, m, l);   // (m, l, 3)
    const auto ch = shape(out, m, 3);  // (m, 3, l)
    // Real inputs need no twiddles here, and coefficient 2 is not stored, being the conjugate of
    // coefficient 1. Inputs 1, 2, 4 give the sum 7 and coefficient 1 = -2 + 1.732i, with its real
    // part at row m of slot 2 and its imaginary part at row 1 of slot 3.
    first_column(l, [&](Index k) {
      const double cr2 = cc(1, k, 2) + cc(1, k, 3);
      ch(1, 1, k) = cc(1, k, 1) + cr2;
      ch(1, 3, k) = kTaui * (cc(1, k, 3) - cc(1, k, 2));
      ch(m, 2, k) = cc(1, k, 1) + kTaur * cr2;
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      const Cplx t1 = twiddle_fwd(w1[i - 3], w1[i - 2], cc(i - 1, k, 2), cc(i, k, 2));
      const Cplx t2 = twiddle_fwd(w2[i - 3], w2[i - 2], cc(i - 1, k, 3), cc(i, k, 3));
      const double cr2 = t1.r + t2.r;
      const double ci2 = t1.i + t2.i;
      ch(i - 1, 1, k) = cc(i - 1, k, 1) + cr2;
      ch(i, 1, k) = cc(i, k, 1) + ci2;
      const double tr2 = cc(i - 1, k, 1) + kTaur * cr2;
      const double ti2 = cc(i, k, 1) + kTaur * ci2;
      const double tr3 = kTaui * (t1.i - t2.i);
      const double ti3 = kTaui * (t2.r - t1.r);
      // Slot 3 takes coefficient 1 as it is; slot 2 takes the conjugate of coefficient 2 at ic,
      // hence ti3 - ti2 and not ti2 - ti3.
      ch(i - 1, 3, k) = tr2 + tr3;
      ch(ic - 1, 2, k) = tr2 - tr3;
      ch(i, 3, k) = ti2 + ti3;
      ch(ic, 2, k) = ti3 - ti2;
    });
  } else {
    const auto cc = shape(in, m, 3);   // (m, 3, l)
    const auto ch = shape(out, m, l);  // (m, l, 3)
    first_column(l, [&](Index k) {
      // The stored real part stands for a conjugate pair, so it counts twice. Nothing divides by
      // 3: 7, -2 and 1.732 come back as 3, 6 and 12, three times the forward inputs 1, 2, 4.
      const double tr2 = cc(m, 2, k) + cc(m, 2, k);
      const double cr2 = cc(1, 1, k) + kTaur * tr2;
      ch(1, k, 1) = cc(1, 1, k) + tr2;
      const double ci3 = kTaui * (cc(1, 3, k) + cc(1, 3, k));
      ch(1, k, 2) = cr2 - ci3;
      ch(1, k, 3) = cr2 + ci3;
    });
    complex_columns(m, l, [&](Index k, Index i, Index ic) {
      // Slot 2 holds a conjugate, so its imaginary part enters with the opposite sign to its real
      // part.
      const double tr2 = cc(i - 1, 3, k) + cc(ic - 1, 2, k);
      const double ti2 = cc(i, 3, k) - cc(ic, 2, k);
      ch(i - 1, k, 1) = cc(i - 1, 1, k) + tr2;
      ch(i, k, 1) = cc(i, 1, k) + ti2;
      const double cr2 = cc(i - 1, 1, k) + kTaur * tr2;
      const double ci2 = cc(i, 1, k) + kTaur * ti2;
      const double cr3 = kTaui * (cc(i - 1, 3, k) - cc(ic - 1, 2, k));
      const double ci3 = kTaui * (cc(i, 3, k) + cc(ic, 2, k));
      // The twiddles follow the butterfly here but precede it in the forward pass, because the
      // steps are undone in reverse order.
      const Cplx b1 = twiddle_bwd(w1[i - 3], w1[i - 2], cr2 - ci3, ci2 + cr3);
      const Cplx b2 = twiddle_bwd(w2[i - 3], w2[i - 2], cr2 + ci3, ci2 - cr3);
      ch(i - 1, k, 2) = b1.r;
      ch(i, k, 2) = b1.i;
      ch(i - 1, k, 3) = b2.r;
      ch(i, k, 3) = b2.i;
    });
  }
}

}  // namespace

void drfwr3(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass3<Dir::Forward>(mm, l, in, out, w); });
}

void drbwr3(Index m, Index l, const double* in, double* out, const double* w) {
  with_inner_length(m, [&](auto mm) { pass3<Dir::Backward>(mm, l, in, out, w); });
}

}  // namespace zolm::fft
