// PAGMSG, the Adams/BDF solver's table of coded messages, and F_DIVPAG's
// rules for the driver, whose events post PAGMSG's texts.
#include <cstdint>

#include "diffeq/adams/pag.h"
#include "frame/errors.h"

namespace zolm::pag {

namespace {

// Pairs the code a caller passes with the message that is posted. The two codes need not agree: 43
// posts type 4, code 3, and 57 posts type 5, code 7, while 12 posts type 5 with code 12. The key
// therefore has to be stored beside the message.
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

// Scans the table linearly. The keys are distinct, so the order of the rows does not affect the
// result. It must stay constexpr, because kDivpagRules fills its event texts from it as a
// constant.
constexpr Message pagmsg_text(int icode) {
  for (const CodedMessage& c : kPagmsg)
    if (c.icode == icode) return c.m;
  // Type 0 stands for "no such code"; post_coded tests for it, so an unknown code posts nothing.
  return Message{0, 0, ""};
}

}  // namespace

// The events of the driver in the order of PagEvent.
constexpr PagRules kDivpagRules{
    {pagmsg_text(14), pagmsg_text(15), pagmsg_text(41), pagmsg_text(45), pagmsg_text(46),
     pagmsg_text(47), pagmsg_text(44), pagmsg_text(43), pagmsg_text(42)},
    true, true, true, 12, divpag_option_checks, divpag_setup_checks};

// Hands over all four values whatever the text uses: the text for 44 takes D1 to D3, the one for
// 41 takes none. The caller must order the values to match the placeholders.
void post_coded(const Message& m, int32_t iarg, double d1, double d2, double d3) {
  if (m.type != 0) post(m, I{iarg}, D{d1}, D{d2}, D{d3});
}

// For example, icode 46 with d1 = H and d2 = TOL posts type 4, code 6.
void pagmsg(int icode, int32_t iarg, double d1, double d2, double d3) {
  post_coded(pagmsg_text(icode), iarg, d1, d2, d3);
}

}  // namespace zolm::pag
