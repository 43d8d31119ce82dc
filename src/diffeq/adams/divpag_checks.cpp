// F_DIVPAG's checks of a start, each rule once: DIVPAG's checks of what
// sizes the work arrays (NEQ, the signs of PARAM(12..16), METH, MITER and
// MTYPE), then, in dI2PAG, the signs and ranges of the other options and
// the combinations of the options read.  What DIVPAG has checked dI2PAG
// does not check again.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/divpag.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/view.h"

namespace zolm::pag {

namespace {

// DIVPAG's messages.
constexpr Message kNeq{5, 1, "The number of equations NEQ = %(i1).  It must be at least 1."};
constexpr Message kSizingNeg{5, 2,
                             "The optional parameter PARAM(%(i1)) =  %(D1).  It cannot be negative."};
constexpr Message kMeth{5, 3, "The method indicator METH = PARAM(12) = %(D1).  It must be 1 or 2."};
constexpr Message kMiterMtype{5, 4,
                              "The argument PARAM(%(i1)) = %(D1).  Both MITER and MTYPE must be less "
                              "than four."};
// dI2PAG's messages.
constexpr Message kParamNeg{5, 2, "The optional parameter PARAM(%(I1)) = %(d1).  It cannot be negative."};
constexpr Message kParamNotFinite{5, 24,
                                  "The optional parameter PARAM(%(I1)) = %(d1).  It must be a finite "
                                  "number."};
constexpr Message kInorm{5, 8, "The argument PARAM(10) = INORM = %(d1).  It must be less than four."};
constexpr Message kIatype{5, 6,
                          "The type of the matrix A must be 0, 1, or 2, while PARAM(19) = IATYPE = "
                          "%(d1) is given."};
constexpr Message kMiter0{5, 17,
                          "Misuse of PARAM options.  PARAM(13) = MITER = %(d1), PARAM(14) = MTYPE = "
                          "%(d2), PARAM(19) = IATYPE = %(d3).  When MITER is set to 0, MTYPE and "
                          "IATYPE must also be set to 0."};
constexpr Message kMiter3{5, 18,
                          "Misuse of PARAM options.  PARAM(13) = MITER = %(d1), PARAM(14) = MTYPE = "
                          "%(d2), PARAM(19) = IATYPE = %(d3).  When MITER is set to 3, MTYPE and "
                          "IATYPE must be set to 0."};
constexpr Message kTol{5, 9, "The tolerance TOL = %(d1).  It must be greater than zero."};
constexpr Message kLdaFull{5, 13,
                           "The order of the matrix must be less than or equal to its leading "
                           "dimension while NEQ = %(I1) and PARAM(20) = LDA = %(d1) are given."};
constexpr Message kNlc{5, 10,
                       "The number of lower codiagonals must be greater than or equal to zero and "
                       "less than NEQ while PARAM(15) = NLC = %(d1) is given."};
constexpr Message kNuc{5, 11,
                       "The number of upper codiagonals must be greater than or equal to zero and "
                       "less than NEQ while PARAM(16) = NUC = %(d1) is given."};

// The options that size the work arrays.
constexpr int kFirstSizing = 12, kLastSizing = 16;

}  // namespace

// A NEQ below 1 returns at once, before PARAM is read. The other checks don't stop at the first
// failure: each posts its own message, and the result comes from the error state that n1rty(0)
// reports at the end.
bool divpag_size_checks(int32_t neq, const double* param) {
  if (neq < 1) {
    post(kNeq, I{neq});
    return false;
  }
  const Vec1<const double> p(param);
  // The sign is tested on the rounded value: -0.4 rounds to zero and passes, -0.5 rounds to -1 and
  // is posted. A NaN passes each comparison here and is caught by divpag_option_checks.
  for (int i = kFirstSizing; i <= kLastSizing; ++i)
    if (std::round(p(i)) < 0.0) post(kSizingNeg, I{i}, D{p(i)});
  const double meth = std::round(p(12));
  // 0 passes as well as 1 and 2. The message shows PARAM(12) as given, not rounded.
  if (meth < 0.0 || meth > 2.0) post(kMeth, D{p(12)});
  // Only the upper bound is left to test, since the loop above covers negative values: 3.4 rounds
  // to 3 and passes, 3.5 rounds to 4 and is posted.
  for (int i = 13; i <= 14; ++i)
    if (std::round(p(i)) > 3.0) post(kMiterMtype, I{i}, D{p(i)});
  return n1rty(0) == 0;
}

// Only posts; the verdict on the start is the result of divpag_setup_checks. Finiteness is tested
// for all twenty options, the sizing ones included, but the sign only outside PARAM(12..16).
void divpag_option_checks(const double* param) {
  const Vec1<const double> p(param);
  for (int i = 1; i <= 20; ++i) {
    if (!std::isfinite(p(i))) {
      post(kParamNotFinite, I{i}, D{p(i)});
    } else if ((i < kFirstSizing || i > kLastSizing) && std::round(p(i)) < 0.0) {
      post(kParamNeg, I{i}, D{p(i)});
    }
  }
  // An infinite INORM is posted here in addition to the message of the loop; a NaN fails the
  // comparison and gets only the latter.
  if (std::round(p(10)) > 3.0) post(kInorm, D{p(10)});
  if (std::round(p(19)) > 2.0) post(kIatype, D{p(19)});
}

// Tests the converted options in opt but reports the PARAM values, so the host sees the numbers it
// passed.
bool divpag_setup_checks(const PagOptions& opt, const double* param, double tol, int32_t neq) {
  const Vec1<const double> p(param);
  if ((opt.miter == 0 || opt.miter == 3) && (opt.mtype != 0 || opt.iatype != 0))
    post(opt.miter == 0 ? kMiter0 : kMiter3, D{p(13)}, D{p(14)}, D{p(19)});
  // The iteration matrix has no storage type with MITER 0 or 3.
  const int32_t mtype = opt.miter == 0 || opt.miter == 3 ? -1 : opt.mtype;
  // Written as a negation so that a NaN tolerance is refused along with zero and negative ones.
  if (!(tol > 0.0)) post(kTol, D{tol});
  // LDA matters only when a matrix A is given: with NEQ = 10, LDA = 8 is refused for IATYPE 1 or 2
  // and ignored for 0.
  if (opt.iatype != 0 && (mtype == 0 || mtype == 2) && opt.lda < neq)
    post(kLdaFull, I{neq}, D{p(20)});
  // Taken before the codiagonals are checked, so it is used only in branches where they have
  // passed. For a band with NLC = 2 and NUC = 1 it is 4.
  const int32_t nrow = MatrixForm{mtype, neq, opt.nlc, opt.nuc}.rows();
  if (mtype == 1) {
    // Negative counts were refused by divpag_size_checks, leaving the upper limit: with NEQ = 5, 4
    // passes and 5 does not. The chain posts only the first failure.
    if (opt.nlc >= neq) {
      post(kNlc, D{p(15)});
    } else if (opt.nuc >= neq) {
      post(kNuc, D{p(16)});
    } else if (opt.lda < nrow && opt.iatype != 0) {
      pagmsg(12, nrow, p(20), 0.0, 0.0);
    }
  } else if (mtype == 3) {
    // This type stores just the diagonal and the upper band, so NLC plays no part: NUC = 2 needs
    // an LDA of at least 3.
    if (opt.nuc >= neq) {
      post(kNuc, D{p(16)});
    } else if (opt.lda < nrow && opt.iatype != 0) {
      pagmsg(16, nrow, p(20), 0.0, 0.0);
    }
  }
  return n1rty(0) == 0;
}

}  // namespace zolm::pag
