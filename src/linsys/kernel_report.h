// Message texts of the matrix-vector kernels and the option checks of the
// triangular solves.  A kernel pushes its name only to report (post_as).
#pragma once

#include <initializer_list>
#include <string_view>

#include "frame/errors.h"
#include "linsys/kernels.h"

namespace zolm::linsys {

namespace ktext {
inline constexpr std::string_view kM = "M must be greater than or equal to zero while %(I1) is given.";
inline constexpr std::string_view kN = "N must be greater than or equal to zero while %(I1) is given.";
inline constexpr std::string_view kLdaM =
    "LDA must be greater than or equal to M and greater than zero while LDA = %(I1) and M = %(I2) "
    "are given.";
inline constexpr std::string_view kLdaN =
    "LDA must be greater than or equal to N and greater than zero while LDA = %(I1) and N = %(I2) "
    "are given.";
inline constexpr std::string_view kLdaBand =
    "LDA must be greater than NLCA + NUCA while LDA = %(I1), NLCA = %(I2), and NUCA = %(I3) are "
    "given.";
inline constexpr std::string_view kLdaCodiag =
    "LDA must be greater than NCODA while LDA = %(I1) and NCODA = %(I2) are given.";
inline constexpr std::string_view kNlca =
    "NLCA must be greater than or equal to zero and less than M while NLCA = %(I1) and M = %(I2) "
    "are given.";
inline constexpr std::string_view kNuca =
    "NUCA must be greater than or equal to zero and less than N while NUCA = %(I1) and N = %(I2) "
    "are given.";
inline constexpr std::string_view kNcodaRange =
    "NCODA must be greater than or equal to zero and less than N while NCODA = %(I1) and N = %(I2) "
    "are given.";
inline constexpr std::string_view kNcodaSign =
    "NCODA must be greater than or equal to zero while %(I1) is given.";
inline constexpr std::string_view kIncx = "INCX must not be equal to zero while %(I1) is given.";
inline constexpr std::string_view kIncy = "INCY must not be equal to zero while %(I1) is given.";
inline constexpr std::string_view kTrans =
    "TRANS must be set equal to N or T or C while %(L1) is given.";
inline constexpr std::string_view kUplo = "UPLO must be set equal to U or L while %(L1) is given.";
inline constexpr std::string_view kDiag = "DIAG must be set equal to U or N while %(L1) is given.";
}  // namespace ktext

// The first character of an option argument, as a report shows it (L1).
inline std::string_view first_letter(std::string_view opt) {
  return opt.empty() ? std::string_view(" ") : opt.substr(0, 1);
}

// The option checks of the triangular solves, in their order: TRANS (N, T
// or C), UPLO (U or L), DIAG (U or N), reported with m[0], m[1], m[2]
// respectively; false after a report.
inline bool triangle_options_ok(std::string_view name, const Message* m, std::string_view uplo,
                                std::string_view trans, std::string_view diag) {
  if (!lopteq(trans, 'N') && !lopteq(trans, 'T') && !lopteq(trans, 'C')) {
    post_as(name, m[0], L{first_letter(trans)});
    return false;
  }
  if (!lopteq(uplo, 'U') && !lopteq(uplo, 'L')) {
    post_as(name, m[1], L{first_letter(uplo)});
    return false;
  }
  if (!lopteq(diag, 'N') && !lopteq(diag, 'U')) {
    post_as(name, m[2], L{first_letter(diag)});
    return false;
  }
  return true;
}

// Scales y by beta (zeros it for beta = 0) walking with |incy| from the
// first array element.
void scale_y(int n, double beta, double* y, int incy);

}  // namespace zolm::linsys
