// The three embedded pairs of the Runge-Kutta pair suite and their method
// constants (MRKCOF), the suite's machine constants (MRKENV, MRKMCP) and the
// root that the step-size control raises error ratios to.
#pragma once

#include <cstdint>

namespace zolm::mrk {

struct MrkState;

// What the table of a pair fixes: its coefficients and the constants of
// its kind.
struct MrkPairConstants {
  int stages = 0;
  const double* c = nullptr;     // nodes c(1..stages)
  const double* a = nullptr;     // packed stage coefficients
  const double* b = nullptr;     // weights of the higher-order formula
  const double* bhat = nullptr;  // weights of the lower-order formula
  const int* ptr = nullptr;      // stage i lives in stage block ptr[i-1] (0: Y')
  bool fsal = false;             // first same as last
  int lower_order = 0;           // q: the step exponent is 1/(q+1)
  bool interpolant = false;      // a continuous extension exists
  bool keep_stages = false;      // the interpolant needs every stage kept
  int interp_vectors = 0;
  double stability_tan = 0.0;    // tangent of the stability angle
  double stability_radius = 0.0;
};

// One pair: METHOD 1 Bogacki-Shampine 3(2), 2 Bogacki-Shampine 5(4), 3
// Prince-Dormand 8(7).  a(i,j) for j < i is packed row by row.  MRKCOF
// derives the rest from the constants.
struct MrkPair : MrkPairConstants {
  int stage_vectors = 0;         // the largest entry of ptr
  double safety = 0.8;
  int cost = 0;                  // evaluations per step: stages, less 1 if FSAL
  int max_iter = 0;              // iteration limit of the stiffness test

  double coef(int i, int j) const { return a[(i - 1) * (i - 2) / 2 + j - 1]; }
};

// Step-ratio limits common to the pairs.
inline constexpr double kMrkRatio2 = 2.0, kMrkRatioHalf = 0.5, kMrkRatio4 = 4.0,
                        kMrkRatio8 = 8.0, kMrkRatioEighth = 0.125;

// MRKENV: the output unit, DMACH(4) and DMACH(1).
void mrkenv(int& outch, double& mcheps, double& dwarf);
// MRKMCP: ROUNDOFF = 10 DMACH(4), sqrt(DMACH(4)), DMACH(4)^(1/3) and
// THRMIN = sqrt(DMACH(1)) into the suite state.
void mrkmcp(MrkState& s);
// MRKCOF: the pair of METHOD (1..3) and its constants (HRELMIN from the
// suite's ROUNDOFF); out the number of stage vectors, whether the stages
// stay stored, the number of interpolation vectors.
void mrkcof(MrkState& s, int method, int& nstage_vectors, bool& keep_stages, int& ninterp);

// x^(1/k) for x >= 0 and k = 3, 5 or 8 from IEEE-exact operations only
// (square roots, scaling by powers of 2, +, *, /), so that every platform
// steps alike; NaN for a NaN or negative x, infinity for infinity.
double mrk_root(double x, int k);

}  // namespace zolm::mrk
