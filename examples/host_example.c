/* A plain C99 host of ZOLM32, written from include/zolm32.h alone and linked
 * with the library (-lZOLM32 natively, the import library libZOLM32.dll.a
 * in the Windows build).  Three runs, each checked against a closed form:
 *   1. a stiff linear system by F_DIVPAG (BDF, Jacobian from the host),
 *      with the statistics read from PARAM(34..36);
 *   2. the heat equation with a derivative end condition by F_DM2LCH, with
 *      WK and IWK of exactly the sizes the header gives and the host's
 *      slopes switched on through F_DUMAG;
 *   3. a refused call and a failed one, read back with FC_IERCD and F_IERCD
 *      and found in the log ZolmErr.txt.
 * Prints what it finds; exit code 0 when every check holds. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zolm32.h"

static const int32_t one = 1;
static const double pi = 3.14159265358979323846;
static int failures = 0;

static void check(int ok, const char *what) {
  printf("  %s: %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

/* ---- 1. Stiff system: y1' = 998 y1 + 1998 y2, y2' = -999 y1 - 1999 y2,
 * y(0) = (1, 0); y1 = 2 e^-x - e^-1000x, y2 = -e^-x + e^-1000x. */
static long fcn_calls = 0, jac_calls = 0;

static void ZOLM_CALL stiff_f(const int32_t *n, const double *x, const double *y, double *yp) {
  (void)n;
  (void)x;
  ++fcn_calls;
  yp[0] = 998.0 * y[0] + 1998.0 * y[1];
  yp[1] = -999.0 * y[0] - 1999.0 * y[1];
}

/* MTYPE 0: PD(N, N), PD(I, J) = df_I/dy_J, column-major. */
static void ZOLM_CALL stiff_jac(const int32_t *n, const double *x, const double *y, double *pd) {
  const int32_t ld = *n;
  (void)x;
  (void)y;
  ++jac_calls;
  pd[0 + 0 * ld] = 998.0;
  pd[0 + 1 * ld] = 1998.0;
  pd[1 + 0 * ld] = -999.0;
  pd[1 + 1 * ld] = -1999.0;
}

static void stiff_run(void) {
  const int32_t neq = 2;
  const double tol = 1.0e-6, outs[4] = {0.01, 0.1, 1.0, 10.0};
  double x = 0.0, xend = 0.0, y[2] = {1.0, 0.0}, param[36], a = 0.0, worst = 0.0;
  int32_t ido = 1;
  int k, stopped = 0;

  printf("\n1. Stiff system by F_DIVPAG (BDF, host Jacobian), TOL = 1e-6\n");
  memset(param, 0, sizeof param);
  param[12 - 1] = 2.0; /* METH: backward differentiation */
  param[13 - 1] = 1.0; /* MITER: Newton iteration with FCNJ */
  param[14 - 1] = 0.0; /* MTYPE: full matrix */
  for (k = 0; k < 4; ++k) {
    double e1, e2, err;
    xend = outs[k];
    F_DIVPAG(&ido, &neq, stiff_f, stiff_jac, &a, &x, &xend, &tol, param, y);
    if (FC_IERCD(&one) >= 4) {
      stopped = 1;
      break;
    }
    e1 = 2.0 * exp(-x) - exp(-1000.0 * x);
    e2 = -exp(-x) + exp(-1000.0 * x);
    err = fmax(fabs(y[0] - e1), fabs(y[1] - e2));
    if (err > worst) worst = err;
    printf("  x = %5.2f  y1 = %.10f  y2 = %.10f  error %.1e  IDO = %d\n", x, y[0], y[1], err,
           (int)ido);
  }
  check(!stopped && ido == 2 && x == 10.0, "every output point reached with IDO = 2");
  check(worst < 5.0e-5, "largest error against the closed form below 5e-5");
  printf("  PARAM(34) steps %.0f, PARAM(35) FCN calls %.0f, PARAM(36) Jacobians %.0f;"
         " the host counted %ld and %ld\n",
         param[34 - 1], param[35 - 1], param[36 - 1], fcn_calls, jac_calls);
  /* An explicit method would need some 1000 steps per unit of x. */
  check(param[34 - 1] > 0.0 && param[34 - 1] < 500.0, "a stiff solver's step count");
  check(param[36 - 1] == (double)jac_calls && jac_calls > 0, "PARAM(36) counts the FCNJ calls");
  check(param[35 - 1] == (double)fcn_calls, "PARAM(35) counts the FCN calls");
  ido = 3; /* end the run: its storage is released */
  F_DIVPAG(&ido, &neq, stiff_f, stiff_jac, &a, &x, &xend, &tol, param, y);
  check(FC_IERCD(&one) == 0, "the run ends without an error");
}

/* ---- 2. u_t = u_xx on [0, 1], u(0, t) = 0, u_x(1, t) = 0, u(x, 0) =
 * sin(pi x / 2): u = exp(-pi^2 t / 4) sin(pi x / 2). */
static void ZOLM_CALL heat(const int32_t *npdes, const double *x, const double *t,
                           const double *u, const double *ux, const double *uxx, double *ut) {
  (void)npdes;
  (void)x;
  (void)t;
  (void)u;
  (void)ux;
  ut[0] = uxx[0];
}

static void ZOLM_CALL heat_ends(const int32_t *npdes, const double *x, const double *t,
                                double *alpha, double *beta, double *gamma) {
  (void)npdes;
  (void)t;
  if (*x == 0.0) { /* u = 0 */
    alpha[0] = 1.0;
    beta[0] = 0.0;
  } else { /* u_x = 0 */
    alpha[0] = 0.0;
    beta[0] = 1.0;
  }
  gamma[0] = 0.0; /* dg/dt */
}

#define NX 21

static void mol_run(void) {
  const int32_t npdes = 1, nx = NX, ldy = 1;
  const int32_t ch = 5, get = 1, put = 2, opt = 11, restore = -11;
  const double tol = 1.0e-6, hinit = 0.0, outs[3] = {0.1, 0.5, 1.0};
  /* The sizes the header gives for F_DM2LCH. */
  const size_t nwk = 2 * (size_t)nx * npdes * (24 * (size_t)npdes + 8) + 5 * (size_t)npdes;
  const size_t niwk = 2 * (size_t)nx * npdes;
  double *wk = (double *)malloc(nwk * sizeof(double));
  int32_t *iwk = (int32_t *)malloc(niwk * sizeof(int32_t));
  double xbreak[NX], y[2 * NX], mol[50], t = 0.0, tend = 0.0, worst_u = 0.0, worst_ux = 0.0;
  int32_t ido = 1;
  int j, k, stopped = 0;

  printf("\n2. Heat equation by F_DM2LCH, u(0) = 0, u_x(1) = 0, NX = %d, TOL = 1e-6,\n"
         "   WK of %lu doubles and IWK of %lu integers\n",
         NX, (unsigned long)nwk, (unsigned long)niwk);
  if (!wk || !iwk) {
    check(0, "work arrays obtained");
    free(wk);
    free(iwk);
    return;
  }
  /* Option 11 of chapter 5 of "KALO": PARAM(17) = 1, the host gives the
   * slopes in Y(1, NX+1..2*NX) (a derivative end condition wants them). */
  F_DUMAG("KALO", 4, &ch, &get, &one, &opt, mol);
  check(mol[6 - 1] == 5.0 && mol[12 - 1] == 2.0 && mol[17 - 1] == 0.0,
        "built-in options: MAXORD 5, BDF, spline slopes");
  mol[17 - 1] = 1.0;
  F_DUMAG("KALO", 4, &ch, &put, &one, &opt, mol);

  for (j = 0; j < NX; ++j) {
    xbreak[j] = (double)j / (NX - 1);
    y[j] = sin(0.5 * pi * xbreak[j]);
    y[NX + j] = 0.5 * pi * cos(0.5 * pi * xbreak[j]);
  }
  for (k = 0; k < 3; ++k) {
    double decay;
    tend = outs[k];
    F_DM2LCH(&ido, heat, heat_ends, &npdes, &t, &tend, &nx, xbreak, &tol, &hinit, y, &ldy, wk,
             iwk);
    if (FC_IERCD(&one) >= 4) {
      stopped = 1;
      break;
    }
    decay = exp(-0.25 * pi * pi * t);
    for (j = 0; j < NX; ++j) {
      worst_u = fmax(worst_u, fabs(y[j] - decay * sin(0.5 * pi * xbreak[j])));
      worst_ux = fmax(worst_ux, fabs(y[NX + j] - decay * 0.5 * pi * cos(0.5 * pi * xbreak[j])));
    }
    printf("  t = %3.1f  u(1) = %.10f (exact %.10f)  IDO = %d\n", t, y[NX - 1], decay, (int)ido);
  }
  check(!stopped && t == 1.0, "every output time reached");
  printf("  largest error: u %.1e, u_x %.1e\n", worst_u, worst_ux);
  check(worst_u < 1.0e-5, "u within 1e-5 of the closed form at the mesh points");
  check(worst_ux < 5.0e-5, "u_x within 5e-5 of the closed form at the mesh points");
  F_DUMAG("KALO", 4, &ch, &get, &one, &opt, mol);
  printf("  statistics from the option: PARAM(34) steps %.0f, PARAM(35) evaluations %.0f,"
         " PARAM(36) matrices %.0f\n",
         mol[34 - 1], mol[35 - 1], mol[36 - 1]);
  check(mol[34 - 1] > 0.0 && mol[35 - 1] >= mol[34 - 1], "statistics written back");
  check(mol[15 - 1] == 2.0 && mol[16 - 1] == 2.0, "PARAM(15) = PARAM(16) = 3*NPDES - 1");
  ido = 3;
  F_DM2LCH(&ido, heat, heat_ends, &npdes, &t, &tend, &nx, xbreak, &tol, &hinit, y, &ldy, wk, iwk);
  check(FC_IERCD(&one) == 0, "the run ends without an error");
  /* F_DM2LCH leaves the option as the run set it: put the built-ins back. */
  F_DUMAG("KALO", 4, &ch, &put, &one, &restore, mol);
  F_DUMAG("KALO", 4, &ch, &get, &one, &opt, mol);
  check(mol[17 - 1] == 0.0, "option 11 restored to its built-in values");
  free(wk);
  free(iwk);
}

/* ---- 3. A refused call and a failed one. */
static double ZOLM_CALL inverse(const double *x) { return 1.0 / *x; }
static double ZOLM_CALL square(const double *x) { return *x * *x; }

static void error_run(void) {
  const double a = 0.0, b = 1.0, errabs = 0.0, errrel = 1.0e-10;
  const int32_t bad_rule = 7, rule = 2;
  double result = -1.0, esterr = -1.0;

  printf("\n3. Error state\n");
  F_DQDAG(square, &a, &b, &errabs, &errrel, &bad_rule, &result, &esterr);
  printf("  F_DQDAG with IRULE = 7: FC_IERCD(1) = %d, F_IERCD() = %d\n", (int)FC_IERCD(&one),
         (int)F_IERCD());
  check(FC_IERCD(&one) == 5 && F_IERCD() == 0, "refused: type 5, code read as 0");
  check(result == -1.0 && esterr == -1.0, "a refused call writes no result");
  F_DQDAGS(inverse, &a, &b, &errabs, &errrel, &result, &esterr);
  printf("  F_DQDAGS of 1/x over (0, 1): FC_IERCD(1) = %d, F_IERCD() = %d\n",
         (int)FC_IERCD(&one), (int)F_IERCD());
  check(FC_IERCD(&one) == 4 && F_IERCD() == 1, "divergent: type 4 code 1, subinterval limit");
  F_DQDAG(square, &a, &b, &errabs, &errrel, &rule, &result, &esterr);
  check(FC_IERCD(&one) == 0 && fabs(result - 1.0 / 3.0) < 1.0e-15, "the next call clears it");
}

/* The log as the run left it; true when it holds both messages. */
static int log_holds_messages(void) {
  char line[256];
  int refused = 0, failed = 0;
  FILE *f = fopen("ZolmErr.txt", "r");
  if (!f) return 0;
  printf("\nZolmErr.txt:\n");
  while (fgets(line, sizeof line, f)) {
    fputs(line, stdout);
    if (strstr(line, "TERMINAL ERROR 2 from DQ2AG.")) refused = 1;
    if (strstr(line, "ERROR 1 from DQDAGS.")) failed = 1;
  }
  fclose(f);
  return refused && failed;
}

int main(void) {
  /* First: every stop action off and the log opened, so that an error is
   * reported instead of ending the process. */
  F_INITZOLM();
  stiff_run();
  mol_run();
  error_run();
  F_FREEZOLM(); /* the log is closed and kept */
  check(log_holds_messages(), "the log holds the refusal and the failure");
  printf("\n%s: %d check(s) failed\n", failures ? "FAILED" : "PASSED", failures);
  return failures ? 1 : 0;
}
