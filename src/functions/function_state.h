// Process-wide state of the special functions and the spline routines: the
// term counts and bounds that each function derives from the machine
// constants on its first call (a count or bound still 0 means "not yet"),
// and the interval search's last answer.
#pragma once

#include <cstdint>

namespace zolm::special {

struct FunctionState {
  // dcbrt
  int cbrt_iterations = 0;
  // dexprl / cexprl
  int exprl_terms = 0;
  double exprl_exp_max = 0;
  int cexprl_terms = 0;
  float cexprl_small = 0, cexprl_accuracy = 0, cexprl_exp_max = 0;
  // dlnrel / alnrel / clnrel
  int lnrel_terms = 0;
  double lnrel_accuracy = 0;
  int alnrel_terms = 0;
  float alnrel_accuracy = 0;
  float clnrel_accuracy = 0;
  // dsi / d9sifg
  int si_terms = 0;
  double si_small = 0;
  int f1_terms = 0, f2_terms = 0, g1_terms = 0, g2_terms = 0, g3_terms = 0;
  double sifg_big = 0, sifg_fmax = 0, sifg_gmax = 0;
  // de1
  int ae10_terms = 0, ae11_terms = 0, ae12_terms = 0, e11_terms = 0, e12_terms = 0,
      ae13_terms = 0, ae14_terms = 0;
  double e1_underflow = 0, e1_exp_max = 0;
  // derf / derfc
  int erf_terms = 0, erc2_terms = 0, erfcc_terms = 0;
  double erf_big = 0, erf_small = 0, erfc_underflow = 0;
  // dbrklc: the interval that the last search returned; the next search
  // starts from it (shared by every caller).
  int32_t brklc_left = 1;
};

inline FunctionState functions;

}  // namespace zolm::special
