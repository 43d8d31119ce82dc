// Chebyshev series of the special functions, evaluated by dcsevl/csevl as
// c0/2 + sum c_k T_k(t).  The tables are generated (chebyshev_tables.cpp).
#pragma once

namespace zolm::cheb {

extern const double kAlnrcs[43];  // ln(1+x), |x| <= 0.375
extern const double kSics[18];    // Si(x), |x| <= 4
extern const double kErfcs[21];   // erf(x), |x| <= 1
extern const double kErc2cs[49];  // erfc(x), 1 < x*x <= 4
extern const double kErfccs[59];  // erfc(x), x*x > 4
extern const double kAe10cs[50];  // E1(x), x <= -32
extern const double kAe11cs[60];  // E1(x), -32 < x <= -8
extern const double kAe12cs[41];  // E1(x), -8 < x <= -4
extern const double kE11cs[29];   // E1(x), -4 < x <= -1
extern const double kE12cs[25];   // E1(x), -1 < x <= 1
extern const double kAe13cs[50];  // E1(x), 1 < x <= 4
extern const double kAe14cs[64];  // E1(x), x > 4
extern const double kF1cs[43];    // f of Si/Ci, 4 <= x <= sqrt(50)
extern const double kF2cs[99];    // f, x > sqrt(50)
extern const double kG1cs[44];    // g of Si/Ci, 4 <= x <= sqrt(50)
extern const double kG2cs[44];    // g, sqrt(50) < x <= sqrt(200)
extern const double kG3cs[56];    // g, x > sqrt(200)
extern const float kAlnrcsSingle[23];  // ln(1+x) in single precision

}  // namespace zolm::cheb
