/* ZOLM32: the exported interface of ZOLM32.dll (and libZOLM32.so).
 *
 * CALLING CONVENTIONS
 * Every argument is passed by address, scalars included, except the length
 * of the library name of F_DUMAG, which is passed by value right after the
 * name.  Arrays are column-major and counted from 1 in this text: Y(K, J)
 * of an array with leading dimension LDY is y[(K-1) + (J-1)*LDY] in C.
 * In the 32-bit Windows build every export and every host function uses
 * __stdcall (ZOLM_CALL below); link through the import library
 * libZOLM32.dll.a (mingw) or ZOLM32.lib, or load the DLL at run time (the
 * export table holds the undecorated names: GetProcAddress(h, "F_DERF")).
 * "in" arguments are only read; "out" only written; "in/out" both.  "n
 * doubles" is the least size of an array the caller provides: nothing
 * checks it, so a smaller array is written past.
 *
 * ERROR STATE (one per process)
 * No computing function returns a status.  After each call the host reads
 *   FC_IERCD(&one)   (one = 1): the type the call ended with:
 *                    0 none, 1 note, 2 alert, 3 warning (result usable, with
 *                    less accuracy or after a reset), 4 fatal (the
 *                    computation failed; the outputs hold the best values
 *                    reached), 5 terminal (the call was refused: an argument
 *                    or the calling sequence is wrong, or storage could not
 *                    be obtained; outputs are not written unless stated);
 *   F_IERCD():       the code of that error for types 1 to 4, and 0 for
 *                    types 5 to 7 (read the log for a refusal's code).
 * A code means something only together with the export and the type; the
 * codes a host can act on are listed with each export below.  Calls that
 * record nothing (F_DMACH with N in 1..8, F_DIFNAN, F_IERCD, FC_IERCD,
 * F_FREEZOLM, F_CLEARZOLMERR) leave both answers as the call before set them.
 * FC_IERCD(&zero) gives the type standing at the host's own level.
 *
 * START-UP: call F_INITZOLM first.  Until then every message goes to the
 * process's standard output and the stop actions are on for types 4, 5
 * and 7: the first fatal or terminal error (a refused argument included)
 * ends the host process with exit status 1.  F_INITZOLM switches every stop
 * action off and opens the log ZolmErr.txt in the current directory (an
 * old log keeps its content until the first message replaces it; when the
 * file cannot be opened every print action is switched off as well).
 * Call F_FREEZOLM before the host ends to close the log.
 *
 * THE LOG ZolmErr.txt receives, for each printed error, a blank line and
 * lines beginning " *** ": the type word, " ERROR", the code, " from ", the
 * routine that posted it (possibly one below the export: " *** TERMINAL
 * ERROR 2 from DQ2AG.  The quadrature rule IRULE = 7. ..." for F_DQDAG),
 * continuation lines and, when it arose below the export, a traceback of
 * the routine names with their types and codes.  By default types 3 to 7
 * are printed, types 1 and 2 not; types 5 to 7 as soon as they are posted,
 * types 1 to 4 when the export returns.  F_ERSET changes the print and stop
 * actions.
 *
 * PROCESS-WIDE STATE: the error state, the options, the log, and the state
 * of each reverse-communication solver (one open run per solver: F_DIVPRK,
 * F_DIVMRK, F_DIVPAG and the method of lines F_DMOLCH/F_DM2LCH each keep
 * their own, so runs of different solvers may interleave, each with its
 * own options and norm).  Nothing is reentrant: no two threads
 * may be inside the library at once, and a host function called by an
 * export may call other exports, but not the active one nor one that
 * shares its state.
 *
 * FLOATING POINT: every export computes in its own environment (double
 * precision, round to nearest, every exception masked: overflow gives an
 * infinity, invalid operations a NaN; on 32-bit x86 the x87 at 53-bit
 * precision) and restores the host's on return.  Host functions run inside
 * that environment as the host's compiler built them: an x87 host keeps
 * intermediates in x87 registers, an SSE2 host rounds each operation to
 * double, so bits of callback-driven results follow the host's compiler
 * flags.
 *
 * COMPLEX RESULTS are written to the address passed as the explicit first
 * parameter (the hidden first argument of the standard-call convention).
 * Declare and call these exports exactly as below, with that pointer: a
 * declaration returning the struct does not match them (a 32-bit Windows
 * compiler returns the 8-byte zolm_complex of F_CEXPRL and F_CLNREL in
 * EDX:EAX, and x86-64 Linux returns both complex types in registers), and
 * such a call crashes or reads garbage. */
#ifndef ZOLM32_H
#define ZOLM32_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ZOLM_CALL __stdcall
#else
#define ZOLM_CALL
#endif

#if defined(ZOLM_BUILDING) && !defined(_WIN32)
#define ZOLM_API __attribute__((visibility("default")))
#else
#define ZOLM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Complex values as they cross the boundary. */
typedef struct { float re, im; } zolm_complex;          /* single complex */
typedef struct { double re, im; } zolm_dcomplex;        /* double complex */

/* ---- Host-function forms (all arguments by address, standard call) ----
 * A host function must not change its input arguments. */
typedef double (ZOLM_CALL *ZOLM_F1)(const double *x);                 /* F(X) */
typedef double (ZOLM_CALL *ZOLM_FN)(const int32_t *n, const double *x);  /* F(N, X(1..N)) */
typedef double (ZOLM_CALL *ZOLM_F2)(const double *x, const double *y);   /* F(X, Y) */
/* FCN(N, X, Y, YPRIME): writes YPRIME(1..N) = f(X, Y(1..N)) */
typedef void (ZOLM_CALL *ZOLM_FCN)(const int32_t *n, const double *x, const double *y,
                                   double *yprime);
/* FCNJ(N, X, Y, PD): writes the Jacobian df/dy at (X, Y) into PD, which is
 * zeroed before each call and laid out by the matrix type MTYPE of F_DIVPAG
 * (PARAM(14)):
 *   MTYPE 0 full, 2 symmetric positive definite: PD(N, N), PD(I, J) =
 *     df_I/dy_J (leading dimension N; fill both triangles);
 *   MTYPE 1 band: PD(NLC+NUC+1, N), df_I/dy_J in PD(I-J+NUC+1, J) for
 *     -NLC <= I-J <= NUC: row NUC+1 the diagonal, the rows above it the
 *     upper codiagonals, the rows below the lower ones;
 *   MTYPE 3 symmetric band: PD(NUC+1, N), df_I/dy_J for I <= J <= I+NUC in
 *     PD(I-J+NUC+1, J) (the diagonal in row NUC+1, upper codiagonals only). */
typedef void (ZOLM_CALL *ZOLM_FCNJ)(const int32_t *n, const double *x, const double *y,
                                    double *pd);
/* FCNPDE(NPDES, X, T, U, UX, UXX, UT): writes UT(K) = (u_K)_t, K = 1..NPDES,
 * at the point X and time T from U(K) = u_K, UX(K) = (u_K)_x and UXX(K) =
 * (u_K)_xx (NPDES doubles each) */
typedef void (ZOLM_CALL *ZOLM_FCNPDE)(const int32_t *npdes, const double *x, const double *t,
                                      const double *u, const double *ux, const double *uxx,
                                      double *ut);
/* FCNBND(NPDES, X, T, ALPHA, BETA, GAMMA): the end condition
 * ALPHA(K)*u_K + BETA(K)*(u_K)_x = g_K(T) at the end point X (XBREAK(1) or
 * XBREAK(NX)): writes ALPHA(K), BETA(K) and GAMMA(K) = dg_K/dT.  ALPHA(K) =
 * BETA(K) = 0 lets u_K at that end follow FCNPDE instead. */
typedef void (ZOLM_CALL *ZOLM_FCNBND)(const int32_t *npdes, const double *x, const double *t,
                                      double *alpha, double *beta, double *gamma);
/* RHSFN(X, Y) and BCFN(KSIDE, X, Y) of the two-dimensional Poisson solver */
typedef double (ZOLM_CALL *ZOLM_RHSFN2)(const double *x, const double *y);
typedef double (ZOLM_CALL *ZOLM_BCFN2)(const int32_t *kside, const double *x, const double *y);
/* RHSFN(x, y, z) and BCFN(KSIDE, x, y, z) of the box solver F_DFPS3H */
typedef double (ZOLM_CALL *ZOLM_RHSFN3)(const double *x, const double *y, const double *z);
typedef double (ZOLM_CALL *ZOLM_BCFN3)(const int32_t *kside, const double *x, const double *y,
                                       const double *z);
/* @host-function-forms: further forms are added here */

/* ---- Library frame: message log, error state, options, machine constants ---- */
/* F_INITZOLM(): switches every stop action off and opens ZolmErr.txt in the
 * current directory (see START-UP).  Returns 0.  Call it before any other
 * export. */
ZOLM_API int32_t ZOLM_CALL F_INITZOLM(void);
/* F_FREEZOLM(): closes the log and keeps the file; later messages go to the
 * standard output, the actions stay as they are. */
ZOLM_API void ZOLM_CALL F_FREEZOLM(void);
/* F_CLEARZOLMERR(): deletes the open log and opens an empty one (with no
 * log open it opens ZolmErr.txt).  Changes no action. */
ZOLM_API void ZOLM_CALL F_CLEARZOLMERR(void);
/* F_IERCD(): the code of the error the last call ended with, for types 1
 * to 4; 0 after no error and after types 5 to 7. */
ZOLM_API int32_t ZOLM_CALL F_IERCD(void);
/* FC_IERCD(I), I in: 1 the type the last call ended with, 0 the type at the
 * host's level (see ERROR STATE).  Other I end the process. */
ZOLM_API int32_t ZOLM_CALL FC_IERCD(const int32_t *i);
/* F_ERSET(IERSVR, IPACT, ISACT), all in: sets the print action (IPACT) and
 * the stop action (ISACT) of error type IERSVR (1..5; 0 all types; 3 also
 * sets type 6, 4 type 7).  Action values: -1 keep, 0 off, 1 on, 2 default
 * (print on for 3..7, stop on for 4, 5 and 7).  A stop ends the process
 * with exit status 1 after closing the log.  Out-of-range values are refused
 * (type 5, no action changed). */
ZOLM_API void ZOLM_CALL F_ERSET(const int32_t *iersvr, const int32_t *ipact, const int32_t *isact);
/* F_DMACH(N), N in 1..8: the IEEE double constants
 *   1 smallest positive normalised double 2^-1022; 2 largest double
 *   (1 - 2^-53)*2^1024; 3 2^-53 (half the relative spacing); 4 2^-52 (the
 *   relative spacing, eps); 5 log10(2); 6 a quiet NaN; 7 +infinity;
 *   8 -infinity.
 * Another N: type 5 code 5, the result is a NaN. */
ZOLM_API double ZOLM_CALL F_DMACH(const int32_t *n);
/* F_DIFNAN(X): -1 when X is a NaN, else 0.  Records nothing. */
ZOLM_API int32_t ZOLM_CALL F_DIFNAN(const double *x);
/* F_DUMAG(PRODNM, PRODNM_LEN, ICHP, IACT, NUMOPT, IOPTS, DVALS): gets
 * (IACT = 1) or puts (IACT = 2) double options.
 *   PRODNM in: the library name "KALO" (or "VEDU"); its first four
 *     characters count, in either case; PRODNM_LEN (by value) its length.
 *   ICHP in: the chapter; NUMOPT in: the number of option numbers;
 *   IOPTS(NUMOPT) in: the option numbers; -K stands for option K's
 *     built-in values (a get returns them, a put restores them and takes
 *     no values);
 *   DVALS in/out: the values, option after option in the order of IOPTS,
 *     each taking as many entries as it has values.
 * The option the library reads is option 11 of chapter 5 of "KALO", the 50
 * values of the method of lines (see F_DMOLCH):
 *   double mol[50];
 *   const int32_t ch = 5, get = 1, put = 2, one = 1, opt = 11;
 *   F_DUMAG("KALO", 4, &ch, &get, &one, &opt, mol);
 *   mol[17 - 1] = 1.0;                       (PARAM(17): host gives slopes)
 *   F_DUMAG("KALO", 4, &ch, &put, &one, &opt, mol);
 * An unknown library, chapter or option, or an option without values, is
 * refused (type 5) and DVALS is not touched. */
ZOLM_API void ZOLM_CALL F_DUMAG(const char *prodnm, int32_t prodnm_len, const int32_t *ichp,
                                const int32_t *iact, const int32_t *numopt, const int32_t *iopts,
                                double *dvals);
/* @exports-frame */

/* ---- Quadrature and differentiation ----
 * Tolerances of the integrators (all in): ERRABS >= 0 and 0 <= ERRREL < 1,
 * not both 0; the aim is |RESULT - integral| <= max(ERRABS,
 * ERRREL*|integral|).  RESULT (out) is the estimate, ESTERR (out) an
 * estimate of its absolute error.  With the limits in the other order
 * (B < A) RESULT is minus the integral over (B, A).  Codes a host can act
 * on:
 *   type 4 code 1: the subinterval limit (500; 450 for F_DQDAGP; 250 per
 *     direction for F_DTWODQ) is reached; RESULT and ESTERR are the best
 *     reached;
 *   type 3 codes 2 to 4: roundoff stopped the refinement, or the
 *     subdivision became too fine near a point (the message names the
 *     interval); RESULT is usable with the accuracy ESTERR says;
 *   type 4 code 5: the integral is probably divergent (F_DQDAGS, F_DQDAGI,
 *     F_DQDAGP);
 *   type 5: an argument is refused; RESULT and ESTERR are not written and F
 *     is not called. */

/* F_DDERIV(F, KORDER, X, BGSTEP, TOL): returns the derivative of order
 * KORDER (1, 2 or 3) of F at X by extrapolated differences, starting from
 * the step BGSTEP > 0 (a scale over which F changes smoothly), refined
 * (at most 6 - KORDER times, halving the step) until two successive
 * estimates agree to the absolute tolerance 0 <= TOL < 1.
 * Type 3 code 2: roundoff would dominate the next refinement; the estimate
 * of the level before the last is returned (TOL = 0 always ends so).
 * Type 4 code 1: no agreement at the last level; the result is a NaN.
 * Type 5 (KORDER, BGSTEP not above 0 or infinite, TOL outside [0, 1), X
 * not finite): F is not called, the result is a NaN. */
ZOLM_API double ZOLM_CALL F_DDERIV(ZOLM_F1 f, const int32_t *korder, const double *x,
                                   const double *bgstep, const double *tol);
/* F_DTWODQ(F, A, B, G, H, ERRABS, ERRREL, IRULE, RESULT, ESTERR): the
 * integral of F(x, y) for x from A to B and y from G(x) to H(x), signed:
 * B < A or G(x) > H(x) changes the sign of the part concerned.
 * IRULE in, 1..6: the Gauss-Kronrod pair used in both directions, 1: 7/15
 * points, 2: 10/21, 3: 15/31, 4: 20/41, 5: 25/51, 6: 30/61 (higher for
 * smooth integrands, 1 or 2 for singular ones).  G and H are called with
 * the outer abscissa. */
ZOLM_API void ZOLM_CALL F_DTWODQ(ZOLM_F2 f, const double *a, const double *b, ZOLM_F1 g,
                                 ZOLM_F1 h, const double *errabs, const double *errrel,
                                 const int32_t *irule, double *result, double *esterr);
/* F_DQAND(F, N, A, B, ERRABS, ERRREL, MAXFCN, RESULT, ESTERR): the integral
 * of F(N, X) with X(I) from A(I) to B(I), I = 1..N, 1 <= N <= 20 (signed:
 * each A(I) > B(I) changes the sign), by product Gauss-Legendre rules of
 * rising order; A(N), B(N) in, finite.
 * MAXFCN in >= 1: the budget of evaluations (a budget above 256**N is reset
 * to it: type 3 code 1).  Type 4 code 2: no convergence within MAXFCN. */
ZOLM_API void ZOLM_CALL F_DQAND(ZOLM_FN f, const int32_t *n, const double *a, const double *b,
                                const double *errabs, const double *errrel,
                                const int32_t *maxfcn, double *result, double *esterr);
/* One-dimensional adaptive quadrature of F from A to B (A, B finite, either
 * order; B < A gives minus the integral over (B, A)):
 *   F_DQDAGS: 21-point rule with extrapolation (end-point singularities);
 *   F_DQDAG:  IRULE in 1..6 chooses the 15, 21, 31, 41, 51 or 61-point
 *             rule, no extrapolation (smooth or oscillating integrands);
 *   F_DQDAGI: over an infinite range: INTERV 1 (BOUND, +inf), -1 (-inf,
 *             BOUND), with BOUND finite, or 2 the whole line (BOUND not
 *             read);
 *   F_DQDAGP: with NPTS (0 <= NPTS <= 449) break points BRKPTS(NPTS) in any
 *             order within [A, B], where F is singular or not smooth (a
 *             point outside is refused). */
ZOLM_API void ZOLM_CALL F_DQDAGS(ZOLM_F1 f, const double *a, const double *b,
                                 const double *errabs, const double *errrel, double *result,
                                 double *esterr);
ZOLM_API void ZOLM_CALL F_DQDAG(ZOLM_F1 f, const double *a, const double *b,
                                const double *errabs, const double *errrel, const int32_t *irule,
                                double *result, double *esterr);
ZOLM_API void ZOLM_CALL F_DQDAGI(ZOLM_F1 f, const double *bound, const int32_t *interv,
                                 const double *errabs, const double *errrel, double *result,
                                 double *esterr);
ZOLM_API void ZOLM_CALL F_DQDAGP(ZOLM_F1 f, const double *a, const double *b,
                                 const int32_t *npts, const double *brkpts, const double *errabs,
                                 const double *errrel, double *result, double *esterr);
/* @exports-quadrature */

/* ---- Special functions and spline interpolation ---- */
/* F_DCSIEZ(NDATA, XDATA, FDATA, N, XVEC, VALUE): the not-a-knot cubic
 * spline through (XDATA(I), FDATA(I)), I = 1..NDATA (NDATA >= 2, abscissae
 * distinct, in any order, no NaN in XDATA or FDATA; NDATA = 2 gives the
 * line, 3 the parabola), evaluated at XVEC(1..N) (N >= 1, any order, no
 * NaN): VALUE(I) (out, N doubles) is the spline at XVEC(I); outside the
 * data the end pieces are continued.  XDATA, FDATA, XVEC are not written.
 * Refusals are type 5 (VALUE not written). */
ZOLM_API void ZOLM_CALL F_DCSIEZ(const int32_t *ndata, const double *xdata, const double *fdata,
                                 const int32_t *n, const double *xvec, double *value);
/* Special functions of one argument X or Z (in).  Outside the domain, or
 * where the value overflows: type 5, the result is a NaN (possibly with its
 * sign bit set); an underflowed result is 0 with type 2; partial loss of
 * accuracy near a singular point is type 3.  Complex results are written
 * to *result.  Domains: F_DLNREL X > -1 (type 3 code 2 below
 * sqrt(DMACH(4)) - 1); F_CLNREL Z != -1; F_DEI X != 0 (X below -701.83
 * underflows); F_DEXPRL and F_CEXPRL overflow for large positive parts.
 * F_ZLOG10(0) is (-infinity, 0) and F_ZARG(0) is (0, 0), with no error. */
ZOLM_API void ZOLM_CALL F_ZARG(zolm_dcomplex *result, const zolm_dcomplex *z);   /* (arg z, 0) */
ZOLM_API double ZOLM_CALL F_DCBRT(const double *x);                               /* x^(1/3) */
ZOLM_API void ZOLM_CALL F_ZCBRT(zolm_dcomplex *result, const zolm_dcomplex *z);   /* principal z^(1/3) */
ZOLM_API double ZOLM_CALL F_DEXPRL(const double *x);                              /* (e^x - 1)/x */
ZOLM_API void ZOLM_CALL F_CEXPRL(zolm_complex *result, const zolm_complex *z);    /* (e^z - 1)/z */
ZOLM_API void ZOLM_CALL F_ZLOG10(zolm_dcomplex *result, const zolm_dcomplex *z);  /* log10 z */
ZOLM_API double ZOLM_CALL F_DLNREL(const double *x);                              /* ln(1 + x) */
ZOLM_API void ZOLM_CALL F_CLNREL(zolm_complex *result, const zolm_complex *z);    /* ln(1 + z) */
ZOLM_API double ZOLM_CALL F_DSI(const double *x);                                 /* Si(x) */
ZOLM_API double ZOLM_CALL F_DEI(const double *x);                                 /* Ei(x) */
ZOLM_API double ZOLM_CALL F_DERF(const double *x);                                /* erf(x) */
/* @exports-functions */

/* ---- Differential equations ----
 * The solvers are driven by reverse communication: the host calls the same
 * export again and again with the status IDO (in/out).  IDO = 1 starts a
 * run, 2 continues it to a new XEND, 3 ends it and releases its storage
 * (always end a run with 3, also after an error: the next IDO = 1 is
 * refused until then); the other values answer the solver's consultations.
 * AFTER AN ERROR (FC_IERCD(1) >= 4) IDO is left as it stood (1, 2, or the
 * value of a consultation in progress): do not pass it back.  Set IDO = 2 to
 * continue or IDO = 3 to end.  A step or evaluation limit counts the whole
 * run, so after it IDO = 2 trips it again at once (F_DIVPRK: before any
 * step) or within a step (F_DIVPAG); to get past it, end the run with
 * IDO = 3 and start a new one with IDO = 1 from the X, Y returned.  A type
 * 5 refusal changes
 * nothing, except that a refused start may leave the run open: call IDO = 3
 * after it (with no run open that call is refused harmlessly).  Statistics
 * and the step size in force stay readable in PARAM after the IDO = 3
 * call. */

/* F_DIVPRK(IDO, NEQ, FCN, X, XEND, TOL, PARAM, Y): y' = f(x, y) by the
 * explicit Runge-Kutta-Verner pair of orders 5 and 6 (non-stiff problems).
 *   NEQ in >= 1 (the same on every call of a run); FCN the right-hand side;
 *   X in/out: the independent variable (advanced by the solver);
 *   XEND in: the point to integrate to in this call (either side of X);
 *   TOL in > 0: a step is accepted when SCALE*|h|*||e|| <= TOL, e the local
 *     error estimate per unit step, ||.|| the norm PARAM(10);
 *   PARAM in/out: 35 doubles (zero them before IDO = 1);
 *   Y in/out: Y(NEQ), the solution at X.
 * Options PARAM(1..11), read at IDO = 1; 0 selects the default, negative
 * values are refused; counts are truncated to integers:
 *    1 HINIT  first trial step (default HMAX*TOL^(1/6))
 *    2 HMIN   smallest step (default 10*max(eps*max(|X|,|XEND|), DMACH(1)))
 *    3 HMAX   largest step (default 2.0)
 *    4 MXSTEP accepted steps allowed in the whole run (default 500; a
 *             value in (0, 1) truncates to 0: no limit)
 *    5 MXFCN  FCN evaluations allowed in the whole run (default no limit)
 *    6 -      not read
 *    7 INTRP1 non-zero: return with IDO = 4 before every step
 *    8 INTRP2 non-zero: return with IDO = 5 or 6 after every trial step
 *    9 SCALE  factor of the error estimate (default 1); HMAX <= 2/SCALE
 *   10 INORM  norm (default 0): 0 max |e_i|/max(1, |y_i|); 1 max |e_i|;
 *             2 max |e_i|/max(FLOOR, |y_i|); 3 sqrt(sum (e_i/max(1,
 *             ymax_i))^2), ymax_i the largest |y_i| seen; above 3 refused
 *   11 FLOOR  floor of norm 2 (default 1)
 * Results, written on every return: PARAM(31) signed size of the last trial
 * step, 32 HMIN in force, 33 HMAX in force, 34 accepted steps, 35 FCN
 * evaluations (since IDO = 1).
 * Host loop:
 *   int32_t ido = 1;  double param[35] = {0};   (options into param)
 *   for (each output point xout) {
 *     double xend = xout;
 *     F_DIVPRK(&ido, &neq, fcn, &x, &xend, &tol, param, y);
 *     while (ido >= 4 && FC_IERCD(&one) < 4) {   (only with INTRP1/INTRP2)
 *       (ido 4: X, Y are the point reached; pass 4 to take the step.
 *        ido 5/6: Y holds the trial solution at X + PARAM(31), X is not yet
 *        advanced; pass 5 to accept, 6 to reject; what the host leaves in
 *        Y is taken as the trial solution)
 *       F_DIVPRK(&ido, &neq, fcn, &x, &xend, &tol, param, y);
 *     }
 *     if (FC_IERCD(&one) >= 4) break;   (X, Y: the last accepted point)
 *     (ido is 2: X == XEND, Y the solution there)
 *   }
 *   ido = 3;  F_DIVPRK(&ido, &neq, fcn, &x, &xend, &tol, param, y);
 * IDO = 2 after a return at XEND needs X unchanged and a new XEND.
 * After an error IDO may read 5 (the last step was accepted when a limit
 * tripped) or 6: passing that back is refused (type 5 code 11 "the next call
 * must set IDO = 2 or 3"); set 2 or 3.  After MXSTEP or MXFCN (codes 3, 2)
 * IDO = 2 posts the same error at once, X and Y unchanged, whatever XEND
 * and PARAM now hold; go on from there with a new run:
 *   ido = 3;  F_DIVPRK(&ido, ...);  ido = 1;  F_DIVPRK(&ido, ...);
 * (the counts start anew; X, Y, XEND and PARAM as they are).
 * Codes: type 4 code 1 TOL cannot be met with HMIN; 2 MXFCN reached; 3
 * MXSTEP reached (the problem may be stiff); 16 FCN gave a value that is
 * not finite at every step size down to HMIN (X, Y the last accepted
 * point).  Type 5: 1 NEQ, 2 IDO range,
 * 3 TOL, 4 negative PARAM, 5 X changed, 6 XEND unchanged, 7 HMIN > HMAX,
 * 8 start while a run is open, 9 no run open, 10 INORM, 11 IDO does not
 * answer the last return, 12..14 X, XEND or PARAM not finite, 15 NEQ
 * changed during the run. */
ZOLM_API void ZOLM_CALL F_DIVPRK(int32_t *ido, const int32_t *neq, ZOLM_FCN fcn, double *x,
                                 const double *xend, const double *tol, double *param,
                                 double *y);
/* F_DIVMRK(IDO, N, FCN, T, TEND, Y, YPRIME): y' = f(t, y) by the
 * Runge-Kutta pair of orders 8 and 7 at the relative tolerance
 * sqrt(DMACH(4)) (about 1.5e-8) with stiffness detection; no options.
 *   N in >= 1 (the same for the whole run); T in/out; TEND in;
 *   Y in/out: Y(N); YPRIME out: YPRIME(N), f at the returned T.
 * Every return after an integration has IDO = 2, T the point reached, Y and
 * YPRIME there: success is T == TEND with FC_IERCD(1) < 4.
 * IDO passed: 1 start at (T, Y) and integrate to TEND; 2 (or 4) a new
 * set-up at the current (T, Y) towards a new TEND (step size, counters and
 * stiffness history start anew); 5 go on towards the SAME TEND after a
 * return short of it (a warning such as type 3 code 33 "much work" or
 * code 56 "stiff"), without a new set-up; 6 set-up anew; 3 end.
 * Host loop:
 *   int32_t ido = 1;
 *   for (each output point tout) {
 *     double tend = tout;
 *     F_DIVMRK(&ido, &n, fcn, &t, &tend, y, yprime);
 *     while (t != tend && FC_IERCD(&one) == 3) {   (warning: go on)
 *       ido = 5;  F_DIVMRK(&ido, &n, fcn, &t, &tend, y, yprime);
 *     }
 *     if (t != tend) break;              (type 4 or 5: T, Y the point reached)
 *     ido = 2;                           (next TEND: a new set-up)
 *   }
 *   ido = 3;  F_DIVMRK(&ido, &n, fcn, &t, &tend, y, yprime);
 * IDO = 5 after a return AT TEND is a misuse, refused with type 5 (the log
 * shows code 14 "called again after reaching TEND" and code 36), nothing
 * integrated; it marks the run so that every later IDO = 5 is refused too
 * (codes 10 and 36) until a new set-up (IDO 2, 4 or 6) or IDO = 3.  For a
 * new TEND always pass 2.  IDO = 2 with TEND unchanged after a return at
 * TEND is refused (type 5 code 5).
 * Codes: type 4 code 32 the step size became too small for the precision
 * (T, Y the point reached); type 5 code 1 N, 2 IDO range or storage (a
 * second start without IDO = 3), 3 N changed. */
ZOLM_API void ZOLM_CALL F_DIVMRK(int32_t *ido, const int32_t *n, ZOLM_FCN fcn, double *t,
                                 const double *tend, double *y, double *yprime);
/* F_DIVPAG(IDO, NEQ, FCN, FCNJ, A, X, XEND, TOL, PARAM, Y): A y' = f(x, y)
 * by variable-order Adams (orders 1..12) or backward-differentiation (BDF,
 * orders 1..5, stiff problems) formulas.
 *   NEQ in >= 1; FCN the right-hand side; FCNJ the Jacobian (called only
 *   with MITER = 1; layout by MTYPE, see ZOLM_FCNJ); X in/out; XEND in;
 *   TOL in > 0: the local error of each step, in the norm PARAM(10) (see
 *   F_DIVPRK), is kept at most TOL;
 *   A in: the matrix A, read only when IATYPE = PARAM(19) is 1 or 2; it is
 *     stored like FCNJ's matrix with the leading dimension LDA = PARAM(20):
 *     MTYPE 0, 2 A(LDA, NEQ), LDA >= NEQ; MTYPE 1 A(LDA, NEQ) with A(I, J)
 *     in row I-J+NUC+1, LDA >= NLC+NUC+1; MTYPE 3 upper band, LDA >= NUC+1;
 *     with IATYPE = 0 pass any address (A = identity);
 *   PARAM in/out: 36 doubles (zero them before IDO = 1);
 *   Y in/out: Y(NEQ).
 * Options PARAM(1..20), read at IDO = 1; 0 selects the default, negative
 * values are refused, integer options are rounded to the nearest integer:
 *    1 HINIT  first trial step (default 0.001*(XEND - X)); sign from XEND-X
 *    2 HMIN   smallest step size (default 0)
 *    3 HMAX   largest step size (default DMACH(2))
 *    4 MXSTEP accepted steps allowed in the whole run (default 500)
 *    5 MXFCN  FCN evaluations allowed in the whole run (default no limit)
 *    6 MAXORD largest order (default 12; BDF uses at most 5)
 *    7 INTRP1 positive: return with IDO = 4 before every step
 *    8 INTRP2 positive: return with IDO = 5 after every accepted step and
 *             IDO = 6 after every failed one
 *    9 -      not read
 *   10 INORM  norm 0..3 as for F_DIVPRK (default 0)
 *   11 FLOOR  floor of norm 2 (default 1)
 *   12 METH   1 Adams (default), 2 BDF
 *   13 MITER  0 functional iteration (default), 1 Newton with FCNJ, 2
 *             Newton with a difference Jacobian, 3 diagonal approximation
 *   14 MTYPE  the matrix type of the iteration matrix and of A (MITER 1, 2):
 *             0 full (default), 1 band, 2 symmetric positive definite, 3
 *             symmetric band; MITER 0 and 3 need MTYPE = IATYPE = 0
 *   15 NLC    lower codiagonals (MTYPE 1), 0 <= NLC < NEQ
 *   16 NUC    upper codiagonals (MTYPE 1, 3), 0 <= NUC < NEQ
 *   17 -      not read
 *   18 EPSJ   relative increment of the difference Jacobian (default
 *             sqrt(DMACH(4)))
 *   19 IATYPE 0 no A (default), 1 constant A, 2 A depending on x (IDO = 7)
 *   20 LDA    leading dimension of A (default NEQ for MTYPE 0 and 2,
 *             NLC+NUC+1 for 1, NUC+1 for 3)
 * Results, written on every return: PARAM(31) size of the last accepted
 * step (the step size in force after a failure), 32 smallest and 33 largest
 * step size allowed now, 34 accepted steps, 35 FCN evaluations, 36
 * iteration-matrix evaluations (Jacobians), all since IDO = 1.
 * Host loop:
 *   int32_t ido = 1;  double param[36] = {0};
 *   param[12-1] = 2; param[13-1] = 1;          (BDF, Jacobian from FCNJ)
 *   for (each output point xout) {
 *     double xend = xout;
 *     F_DIVPAG(&ido, &neq, fcn, fcnj, a, &x, &xend, &tol, param, y);
 *     while (ido >= 4 && FC_IERCD(&one) < 4) {
 *       (4 before a step, 5 after an accepted step, 6 after a failed step
 *        (the next call cuts the step by 10); X, Y are the point reached.
 *        7: store A(X) into A for the X returned; the host's own X comes
 *        back on the next return.  Pass the same value back.)
 *       F_DIVPAG(&ido, &neq, fcn, fcnj, a, &x, &xend, &tol, param, y);
 *     }
 *     if (FC_IERCD(&one) >= 4) break;
 *     (ido is 2: X == XEND, Y the solution there, interpolated)
 *   }
 *   ido = 3;  F_DIVPAG(&ido, &neq, fcn, fcnj, a, &x, &xend, &tol, param, y);
 * IDO = 2 needs X as returned and an XEND different from the last one.
 * After type 4 codes 1 and 5 X, Y are the last accepted point; after codes
 * 2, 3, 6, 7 they are as the return before left them (the integrator may
 * have gone further); IDO is unchanged (1 after a failed first call:
 * passing 1 back is refused, type 5 code 5, the run's storage being held).
 * Codes: type 4: 1 repeated error-test failures, 2 MXFCN reached, 3 MXSTEP
 * reached (the problem may be stiff: use BDF), 4 X+H = X (TOL too small or
 * stiff; posted on every later return of the run), 5 TOL too small for the
 * precision, 6 error test failed at a step cut by 1e10, 7 corrector failed
 * at a step cut by 1e10, 8 A singular.  Type 5: 1 NEQ, 2 negative PARAM,
 * 3 METH, 4 MITER/MTYPE, 5 storage (a second start without IDO = 3), 6
 * IATYPE, 7 IDO range, 8 INORM, 9 TOL, 10 NLC, 11 NUC, 12, 13, 16 LDA, 14 X
 * changed, 15 XEND unchanged, 17, 18 MITER 0 or 3 with MTYPE or IATYPE, 19
 * start while a run is open, 20 no run open, 21..24 X, XEND, TOL or PARAM
 * not finite, 25 NEQ changed, 26 IDO does not answer the last return.
 * A value from FCN or FCNJ that is not finite fails the step; a run that
 * cannot get past it ends with type 4 code 7. */
ZOLM_API void ZOLM_CALL F_DIVPAG(int32_t *ido, const int32_t *neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
                                 const double *a, double *x, const double *xend,
                                 const double *tol, double *param, double *y);
/* F_DMOLCH(IDO, FCNPDE, FCNBND, NPDES, T, TEND, NX, XBREAK, TOL, HINIT, Y,
 * LDY) and F_DM2LCH(the same, WK, IWK): the method of lines for NPDES
 * equations (u_K)_t = f_K(x, t, u, u_x, u_xx) on XBREAK(1) <= x <= XBREAK(NX)
 * with ALPHA*u + BETA*u_x = g(t) at each end (FCNBND), by cubic Hermite
 * collocation at the two Gauss points of every mesh interval and BDF in t.
 *   IDO in/out: as for F_DIVPAG (1 start, 2 continue to a new TEND, 3 end;
 *     4..7 only when PARAM(7), PARAM(8) ask for them);
 *   NPDES in >= 1; NX in >= 2; XBREAK in: XBREAK(NX), strictly increasing;
 *   T in/out: the time, TEND on a successful return; TEND in;
 *   TOL in > 0: the local error of each step in norm PARAM(10);
 *   HINIT in >= 0: the first trial step (0: 0.001*(TEND - T));
 *   Y in/out: Y(LDY, NX), Y(K, J) = u_K(XBREAK(J)); with PARAM(17) non-zero
 *     Y(LDY, 2*NX) and Y(K, NX+J) = (u_K)_x(XBREAK(J)), given at the start
 *     and returned; with PARAM(17) = 0 the slopes come from the not-a-knot
 *     spline through Y(K, 1..NX).  Give the slopes where an end condition
 *     involves u_x (BETA not 0): the spline's slope there does not meet it
 *     and the run starts from it (u_t = u_xx, u(0) = 0, u_x(1) = 0 on 21
 *     points, TOL 1e-6: error in u 3.7e-6 with the host's slopes, 1.3e-4
 *     with the spline's);
 *   LDY in >= NPDES;
 *   WK (F_DM2LCH, in/out, kept by the host from IDO = 1 to IDO = 3):
 *     2*NX*NPDES*(24*NPDES + 8) + 5*NPDES doubles;
 *   IWK (F_DM2LCH, in/out, likewise): 2*NX*NPDES 32-bit integers.
 * F_DMOLCH holds its own work arrays from IDO = 1 to IDO = 3 and after the
 * IDO = 3 call puts back the first 30 option values as they were at its
 * start; F_DM2LCH leaves the option as the run set it.
 * The 50 option values: option 11 of chapter 5 of "KALO", read with
 * F_DUMAG (see there) before IDO = 1 and changed there; PARAM(I) below is
 * value I (mol[I-1] in C).  The run reads it at IDO = 1 and writes it back,
 * with PARAM(1) = HINIT, PARAM(15) = PARAM(16) = 3*NPDES-1 and the
 * statistics, on every return of the run.  Built-in values and meanings
 * (as for F_DIVPAG, without its checks):
 *    1 HINIT  0       set from the argument HINIT at each start
 *    2 HMIN   0       smallest step size
 *    3 HMAX   DMACH(2) largest step size
 *    4 MXSTEP 500     kept, not tested
 *    5 MXFCN  0       evaluations of F allowed (0 no limit; type 4 code 6)
 *    6 MAXORD 5       largest BDF order (at most 5)
 *    7 INTRP1 0       positive: IDO = 4 before every step
 *    8 INTRP2 0       positive: IDO = 5/6 after every step
 *    9 -      1       not read
 *   10 INORM  3       norm 0..3 as for F_DIVPRK
 *   11 FLOOR  1       floor of norm 2
 *   12 METH   2       BDF
 *   13 MITER  2       2 banded difference Jacobian; 1 the iteration matrix
 *                     is A (no Jacobian); others are refused (type 5 code 11)
 *   14 MTYPE  1       1 band or 3 symmetric band (others refused, code 14)
 *   15 NLC    NaN     set to 3*NPDES-1 at each start
 *   16 NUC    NaN     set to 3*NPDES-1 at each start
 *   17 slopes 0       non-zero: the host gives the slopes in Y(K, NX+J)
 *   18 EPSJ   sqrt(DMACH(4))  relative increment of the difference Jacobian
 *   19 IATYPE 1       A constant: leave it at 1
 *   20 LDA    0       leading dimension of A in WK: leave 0 (= 6*NPDES-1)
 *   21..30    NaN     not read
 *   31..36    NaN     statistics of the last run: step used, smallest and
 *                     largest step size allowed, accepted steps, evaluations
 *                     of F (each calls FCNPDE 2*NX times and FCNBND twice),
 *                     iteration-matrix evaluations
 *   37..50    NaN     not read
 * FCNBND is called at XBREAK(1) and XBREAK(NX): ALPHA and BETA of the
 * start build A; on later calls they only decide which end rows take GAMMA
 * (those with ALPHA or BETA not 0).  FCNPDE and FCNBND must not call
 * F_DIVPAG, F_DMOLCH or F_DM2LCH.
 * Host loop (F_DM2LCH; F_DMOLCH without WK and IWK):
 *   double *wk = malloc(sizeof(double) *
 *                       (2*(size_t)nx*npdes*(24*npdes + 8) + 5*npdes));
 *   int32_t *iwk = malloc(sizeof(int32_t) * 2*(size_t)nx*npdes);
 *   int32_t ido = 1;
 *   for (each output time tout) {
 *     double tend = tout;
 *     F_DM2LCH(&ido, fcnpde, fcnbnd, &npdes, &t, &tend, &nx, xbreak, &tol,
 *              &hinit, y, &ldy, wk, iwk);
 *     if (FC_IERCD(&one) >= 4) break;  (type 4: Y the last accepted solution)
 *   }
 *   ido = 3;  F_DM2LCH(&ido, ..., wk, iwk);   then free WK and IWK.
 * IDO = 2 needs T as returned and a new TEND.
 * Codes: type 4: 1 repeated error-test failures, 2 T+H = T, 3 TOL too
 * small for the precision, 4 error test and 5 corrector failed at a step
 * cut by 1e10, 6 MXFCN reached; a value from FCNPDE or FCNBND that is not
 * finite fails the step and ends with code 5 when the run cannot get past
 * it.  Type 5 (F_DM2LCH; F_DMOLCH refuses NPDES, NX and IDO with codes 1,
 * 2, 4 and storage with 3): 1 NPDES, 2 NX < 2, 4 IDO range, 5 TOL, 6
 * HINIT, 7 LDY, 8 XBREAK not increasing, 9 start while a run is open, 10
 * no run open, 11 MITER, 12 T or TEND not finite, 13 XBREAK not finite, 14
 * MTYPE, 15 LDA, 17 IDO does not answer the last return. */
ZOLM_API void ZOLM_CALL F_DMOLCH(int32_t *ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
                                 const int32_t *npdes, double *t, const double *tend,
                                 const int32_t *nx, const double *xbreak, const double *tol,
                                 const double *hinit, double *y, const int32_t *ldy);
ZOLM_API void ZOLM_CALL F_DM2LCH(int32_t *ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
                                 const int32_t *npdes, double *t, const double *tend,
                                 const int32_t *nx, const double *xbreak, const double *tol,
                                 const double *hinit, double *y, const int32_t *ldy, double *wk,
                                 int32_t *iwk);
/* @exports-diffeq */

/* ---- Poisson and Helmholtz solvers ----
 * Both solvers, on the host functions and the nodes:
 *   the spacings (B-A)/(N-1) of the directions, as computed in double,
 *     must agree to DMACH(4) relative to the larger, else code 11 (2-D) or
 *     15, 16 (3-D);
 *   RHSFN is called at every node, and with IORDER = 4 also at the centre
 *     of every mesh cell (each coordinate half a step above a node);
 *   BCFN is called at every node of each side that is not periodic, edges
 *     and corners included; a node on two Dirichlet sides takes the mean of
 *     their two values (F_DFPS2H) or the value of the side last in the
 *     order 2, 4, 3, 1, 5, 6 (F_DFPS3H: z sides over x sides over y
 *     sides); a Dirichlet value wins over a Neumann side's;
 *   a periodic direction has the period B - A: the last node line of U
 *     repeats the first;
 *   with no Dirichlet side and |HCOEF| < DMACH(4) u is fixed only up to a
 *     constant: U is returned with zero mean over the nodes solved for (the
 *     last line of a periodic direction left out), with no error, and the
 *     data's compatibility (the integral of RHSFN against the Neumann
 *     fluxes) is not checked. */
/* F_DFPS2H(RHSFN, BCFN, HCOEF, NX, NY, AX, BX, AY, BY, IBCTY, IORDER, U,
 * LDU): u_xx + u_yy + HCOEF*u = RHSFN(x, y) on [AX, BX] x [AY, BY] (BX > AX,
 * BY > AY) with NX by NY nodes (NX, NY >= 4) of one spacing
 * (BX-AX)/(NX-1) = (BY-AY)/(NY-1).
 *   IBCTY(4) in, for the sides 1 x = BX, 2 y = AY, 3 x = AX, 4 y = BY:
 *     1 Dirichlet (BCFN(KSIDE, x, y) gives u), 2 Neumann (BCFN gives the
 *     derivative along the increasing coordinate), 3 periodic (on both
 *     sides of a pair; BCFN is not called for them);
 *   IORDER in: 2 or 4 (the order of the difference scheme);
 *   U out: U(LDU, NY), LDU >= NX: U(I, J) = u(AX + (I-1)h, AY + (J-1)h) at
 *     every node, boundary nodes included.
 * Refusals are type 5 (U not written, no host function called): 1 NX, 2
 * NY, 3 IORDER, 4 storage, 5 LDU, 6 IBCTY value, 7, 8 periodic on one side
 * of a pair only, 9 BX <= AX, 10 BY <= AY, 11 unequal spacing, 13 HCOEF or
 * a bound not finite, 14 a spacing not finite.  A value from RHSFN or BCFN
 * that is not finite: type 4 code 15 (RHSFN) or 16 (BCFN) naming the first
 * such value and its node; U holds the solution computed from the values
 * returned. */
ZOLM_API void ZOLM_CALL F_DFPS2H(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, const double *hcoef,
                                 const int32_t *nx, const int32_t *ny, const double *ax,
                                 const double *bx, const double *ay, const double *by,
                                 const int32_t *ibcty, const int32_t *iorder, double *u,
                                 const int32_t *ldu);
/* F_DFPS3H(RHSFN, BCFN, HCOEF, NX, NY, NZ, AX, BX, AY, BY, AZ, BZ, IBCTY,
 * IORDER, U, LDU, MDU): u_xx + u_yy + u_zz + HCOEF*u = RHSFN(x, y, z) on the
 * box [AX, BX] x [AY, BY] x [AZ, BZ] with NX by NY by NZ nodes (each >= 4)
 * of one spacing h = (BX-AX)/(NX-1) in all three directions, to order
 * IORDER 2 or 4.
 *   IBCTY(6) in, for the sides 1 x = BX, 2 y = AY, 3 x = AX, 4 y = BY,
 *     5 z = BZ, 6 z = AZ: 1 Dirichlet (BCFN gives u), 2 Neumann (BCFN gives
 *     the derivative along the increasing coordinate), 3 periodic (opposite
 *     sides; BCFN not called);
 *   U out: U(LDU, MDU, NZ), LDU >= NX, MDU >= NY: U(I, J, K) the solution at
 *     node (AX + (I-1)h, AY + (J-1)h, AZ + (K-1)h).
 * Refusals are type 5 (U not written, no host function called): 1..3 NX,
 * NY, NZ, 4 IORDER, 5 storage, 6 LDU, 7 MDU, 8 IBCTY value, 9..11 periodic
 * on one side only, 12..14 an upper bound not above the lower, 15, 16
 * unequal spacing, 17 HCOEF or a bound not finite, 18 a spacing not
 * finite.  A value from RHSFN or BCFN that is not finite: type 4 code 19
 * (RHSFN) or 20 (BCFN) naming the first such value and its node; U holds
 * the solution computed from the values returned. */
ZOLM_API void ZOLM_CALL F_DFPS3H(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, const double *hcoef,
                                 const int32_t *nx, const int32_t *ny, const int32_t *nz,
                                 const double *ax, const double *bx, const double *ay,
                                 const double *by, const double *az, const double *bz,
                                 const int32_t *ibcty, const int32_t *iorder, double *u,
                                 const int32_t *ldu, const int32_t *mdu);
/* @exports-transforms */

#ifdef __cplusplus
}
#endif

#endif /* ZOLM32_H */
