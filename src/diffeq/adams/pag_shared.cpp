// What the Adams/BDF driver, its stepper and the method of lines share:
// PAGMSG and F_DIVPAG's rules, DNORDI, DMCOEF, DASOLV and the work-array
// sizes.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag.h"
#include "diffeq/adams/pag_coefficients.h"
#include "frame/errors.h"

namespace zolm::pag {

namespace {

struct CodedMessage {
  int icode;
  Message m;
};

// PAGMSG's table: the code passed, then (type, code) posted and the text.
constexpr CodedMessage kPagmsg[] = {
    {12, {5, 12,
          "The number of rows of matrix A must be less than or equal to its leading dimension "
          "while NLC + NUC + 1 = %(I1) and PARAM(20) = LDA = %(D1) are given."}},
    {16, {5, 16,
          "The number of rows of matrix A must be less than or equal to its leading dimension "
          "while NUC + 1 = %(I1) and PARAM(20) = LDA = %(D1) are given."}},
    {14, {5, 14, "Argument X = %(D1) is changed from the previous call."}},
    {15, {5, 15, "Argument XEND = %(D1) is not changed from the previous call."}},
    {43, {4, 3, "Maximum number of steps allowed, %(I1), have been used.  The problem may be stiff."}},
    {42, {4, 2, "Maximum number of function evaluations, %(I1), have been used."}},
    {41, {4, 1,
          "After some initial success, the integration was halted by repeated error test "
          "failures."}},
    {45, {4, 5, "After some initial success, the integration was halted by a test on TOL = %(D1)."}},
    {46, {4, 6,
          "Integration halted after failing to pass the error test, even after reducing the "
          "stepsize by a factor of 1.0E+10 to H = %(D1).  TOL = %(D2) may be too small."}},
    {47, {4, 7,
          "Integration halted after failing to achieve corrector convergence, even after reducing "
          "the stepsize by a factor of 1.0E+10 to H = %(D1).  TOL = %(D2) may be too small."}},
    {44, {4, 4,
          "On the next step X+H will equal X, with X = %(D1) and H = %(D2).  Either TOL = %(D3) is "
          "too small or the problem is stiff."}},
    {57, {5, 7, "The status indicator IDO = %(I1).  It must be in the range 1 to 7."}},
    {19, {5, 19,
          "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, or if the "
          "previous call was made with IDO = 3."}},
};

// Returns the row whose icode matches, or a message of type 0 when none does. A mistyped code in
// kDivpagRules would therefore still compile, but give an event with an empty text.
constexpr Message pagmsg_text(int icode) {
  for (const CodedMessage& c : kPagmsg)
    if (c.icode == icode) return c.m;
  return Message{0, 0, ""};
}

// Kept outside the table because dasolv posts it directly, with no code to look up and no values
// to fill in.
constexpr Message kSingularA{4, 8, "The input matrix A is singular.  If used, A must be non-singular."};

}  // namespace

// The events of the driver in the order of PagEvent.
constexpr PagRules kDivpagRules{
    {pagmsg_text(14), pagmsg_text(15), pagmsg_text(41), pagmsg_text(45), pagmsg_text(46),
     pagmsg_text(47), pagmsg_text(44), pagmsg_text(43), pagmsg_text(42)},
    true, true, true, 12, divpag_option_checks, divpag_setup_checks};

// Values that the chosen text does not mention are still passed, so callers may give anything for
// them.
void pagmsg(int icode, int32_t iarg, double d1, double d2, double d3) {
  const Message m = pagmsg_text(icode);
  if (m.type != 0) post(m, I{iarg}, D{d1}, D{d2}, D{d3});
}

// Evaluates the history polynomial at xwant by summing column j times s^j. With jstart = 2 and s =
// -0.5, y = yh0 - 0.5 yh1 + 0.25 yh2. H must be nonzero. A correction still pending in the stepper
// has reached only the first column, so settle_history must run before interpolating away from TN.
void dnordi(const PagControl& ctl, int32_t n, double xwant, const double* yh, double* y) {
  const double s = (xwant - ctl.tn) / ctl.h;
  for (int32_t i = 0; i < n; ++i) y[i] = yh[i];
  double r = 1.0;
  for (int32_t j = 1; j <= ctl.jstart; ++j) {
    r *= s;
    // Columns lie n apart; the offset is widened before multiplying so that j * n cannot overflow
    // 32 bits.
    const double* col = yh + static_cast<int64_t>(j) * n;
    for (int32_t i = 0; i < n; ++i) y[i] = y[i] + r * col[i];
  }
}

// Requires nq from 1 to the maxder of the method, as it indexes the tables with nq - 1. Any meth
// other than 2 selects Adams. The stepper may lower maxder further by its own order limits.
void dmcoef(int32_t meth, int32_t nq, double* el, double* tq, int32_t& maxder) {
  const bool adams = meth != 2;
  maxder = adams ? 12 : 5;
  const pag::MethodCoefficients& c = adams ? pag::kAdams[nq - 1] : pag::kBdf[nq - 1];
  el[0] = c.el[0];
  // Entry el[1] is skipped and keeps the caller's value, which the history correction also reads.
  for (int32_t j = 2; j <= nq; ++j) el[j] = c.el[j];
  tq[0] = c.tq[0];
  tq[1] = c.tq[1];
  tq[2] = c.tq[2];
  // The corrector's convergence bound, derived from the error constant of the current order: at nq
  // = 3 it is tq[1] / 10.
  tq[3] = 0.5 * tq[1] / (nq + 2);
}

// Solves A x = b, leaving the factor in fac and ipvt. Success is judged by the error type that
// n1rty(1) reports, and ier = 1 tells the caller not to use x.
void dasolv(const MatrixForm& form, const double* a, int32_t lda, const double* b, double* x,
            double* fac, int32_t* ipvt, double* wk, int32_t& ier) {
  ier = 0;
  form.factor(a, lda, fac, ipvt, wk);
  // A factorisation refused by its argument checks (an LDA below the rows of
  // the storage type) leaves FAC and IPVT unset: its message stands, no solve.
  if (n1rty(1) == 5) {
    ier = 1;
    return;
  }
  if (n1rty(1) != 4) form.solve(fac, ipvt, b, x);
  // Tested again rather than as an else branch, so that a type 4 error from either the
  // factorisation or the solve ends here.
  if (n1rty(1) == 4) {
    post(kSingularA);
    ier = 1;
  }
}

namespace {
// Sizes beyond this cannot be obtained anyway; the products stay in range.
constexpr double kSizeCap = 4.0e18;
// The comparison must come before the cast, since converting a double beyond the int64_t range is
// undefined.
int64_t capped(double v) { return v > kSizeCap ? static_cast<int64_t>(kSizeCap) : static_cast<int64_t>(v); }
}  // namespace

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN gives 0, and values out of
// range saturate at the int32_t limits.
int32_t pag_nint(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  return r >= 2147483647.0 ? INT32_MAX : r <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(r);
}

// The rows that A's storage type needs, the same counts that messages 12 and 16 quote. A band
// matrix with nlc = 2 and nuc = 1 gives 4.
int32_t pag_default_lda(int32_t iatype, int32_t mtype, int32_t nlc, int32_t nuc, int32_t n) {
  if (iatype < 1) return 1;
  if (mtype == 1) return static_cast<int32_t>(int64_t{nlc} + nuc + 1);
  if (mtype == 3) return static_cast<int32_t>(int64_t{nuc} + 1);
  return n;
}

// One column more than the maxder of dmcoef, 12 or 5, since order q needs q + 1 columns. For n =
// 100 that is 1300 or 600.
int64_t pag_nmeth(int32_t n, const double* param) {
  const int32_t meth = pag_nint(param[11]);
  return static_cast<int64_t>(meth == 2 ? 6 : 13) * n;
}

int64_t pag_npw(int32_t n, const double* param) {
  // In doubles: absurd band widths give a size that cannot be obtained
  // instead of a wrapped product.
  const double nn = n;
  const int32_t miter = pag_nint(param[12]), mtype = pag_nint(param[13]);
  const double nlc = pag_nint(param[14]), nuc = pag_nint(param[15]);
  const bool with_a = pag_nint(param[18]) != 0;
  if (miter == 0) return n;
  if (miter == 3) return 2 * static_cast<int64_t>(n);
  switch (mtype) {
    // With n = 10, nlc = 1 and nuc = 2 this is 70, or 120 with A's factor.
    case 1: return capped(nn * (2 * nlc + nuc + 3) + (with_a ? nn * (2 * nlc + nuc + 1) : 0));
    case 3: return capped(nn * (nuc + 3) + (with_a ? nn * (nuc + 1) : 0));
    // The factor's n * n plus two vectors of n, which partition_wpw places between the iteration
    // matrix and A's factor.
    default: return capped(nn * (nn + 2) + (with_a ? nn * nn : 0));
  }
}

}  // namespace zolm::pag
