/* The header as a C99 host sees it, built with -std=c99 -pedantic -Wall
 * -Wextra -Werror: every export declared, the host-function forms usable
 * for functions of the host, and the complex types laid out as two
 * consecutive floating values. */
#include "zolm32.h"

typedef char dcomplex_is_two_doubles[sizeof(zolm_dcomplex) == 2 * sizeof(double) ? 1 : -1];
typedef char complex_is_two_floats[sizeof(zolm_complex) == 2 * sizeof(float) ? 1 : -1];

static double ZOLM_CALL f1(const double *x) { return *x; }
static void ZOLM_CALL fcn(const int32_t *n, const double *x, const double *y, double *yp) {
  int32_t i;
  (void)x;
  for (i = 0; i < *n; ++i) yp[i] = y[i];
}

/* Taken by address, each export must match its declaration. */
void (*const zolm_header_c99_exports[])(void) = {
    (void (*)(void))F_INITZOLM, (void (*)(void))F_FREEZOLM, (void (*)(void))F_CLEARZOLMERR,
    (void (*)(void))F_IERCD,    (void (*)(void))FC_IERCD,   (void (*)(void))F_ERSET,
    (void (*)(void))F_DMACH,    (void (*)(void))F_DIFNAN,   (void (*)(void))F_DUMAG,
    (void (*)(void))F_DDERIV,   (void (*)(void))F_DTWODQ,   (void (*)(void))F_DQAND,
    (void (*)(void))F_DQDAGS,   (void (*)(void))F_DQDAG,    (void (*)(void))F_DQDAGI,
    (void (*)(void))F_DQDAGP,   (void (*)(void))F_DCSIEZ,   (void (*)(void))F_ZARG,
    (void (*)(void))F_DCBRT,    (void (*)(void))F_ZCBRT,    (void (*)(void))F_DEXPRL,
    (void (*)(void))F_CEXPRL,   (void (*)(void))F_ZLOG10,   (void (*)(void))F_DLNREL,
    (void (*)(void))F_CLNREL,   (void (*)(void))F_DSI,      (void (*)(void))F_DEI,
    (void (*)(void))F_DERF,     (void (*)(void))F_DIVPRK,   (void (*)(void))F_DIVMRK,
    (void (*)(void))F_DIVPAG,   (void (*)(void))F_DMOLCH,   (void (*)(void))F_DM2LCH,
    (void (*)(void))F_DFPS2H,   (void (*)(void))F_DFPS3H};

ZOLM_F1 zolm_header_c99_f1 = f1;
ZOLM_FCN zolm_header_c99_fcn = fcn;
