// The special functions and their series support.  Names follow the
// routines; every routine names itself with a LazyRoutine scope (pushed when
// it posts; src/frame/errors.h), posts its messages at its own level and
// returns a NaN for a value it cannot give.
#pragma once

#include <complex>

#include "frame/machine.h"
#include "functions/chebyshev_series.h"

namespace zolm {

// Series support.
int initds(const double* os, int nos, float eta);  // terms needed for accuracy eta
int inits(const float* os, int nos, float eta);
float series_tolerance();  // eta of the double series: a tenth of dmach(3), in single
// dcsevl, csevl: c0/2 + sum c_k T_k(x), in chebyshev_series.h
void d9upak(double x, double& y, int& n);          // x = y 2^n, 0.5 <= |y| < 1
double d9pak(double y, int n);                     // y 2^n with range checks

// Complex helpers.
double zarg(std::complex<double> z);  // argument in (-pi, pi], 0 for 0
float carg(std::complex<float> z);
double za1s(std::complex<double> z);  // modulus
std::complex<double> zl1g(std::complex<double> z);     // natural logarithm
std::complex<double> zlog10(std::complex<double> z);   // common logarithm

// Real and complex functions.
double dcbrt(double x);
std::complex<double> zcbrt(std::complex<double> z);
double dexprl(double x);                          // (e^x - 1)/x
std::complex<float> cexprl(std::complex<float> z);
double dlnrel(double x);                          // ln(1 + x)
float alnrel(float x);
std::complex<float> clnrel(std::complex<float> z);
double dsi(double x);                             // sine integral
void d9sifg(double x, double& f, double& g);      // its auxiliary functions, x >= 4
double dei(double x);                             // exponential integral Ei
double de1(double x);                             // E1
double derf(double x);
double derfc(double x);

namespace special {
// Real and imaginary parts up to which the modulus sqrt(1 + q^2) u (q <= 1)
// cannot overflow.
inline constexpr double kModulusSafe = kHuge / 1.415;
// ln(1 + x) for -0.375 <= x <= 0.375 from its series, without messages.
double lnrel_series(double x);
}  // namespace special

}  // namespace zolm
