/* ZOLM32: the exported interface of ZOLM32.dll (and libZOLM32.so).
 *
 * Every argument is passed by address, scalars included, except the length
 * of the library name of F_DUMAG, which is passed by value right after the
 * name.  Arrays are column-major and counted from 1.  No computing function
 * returns a status: the host reads the outcome of its last call with
 * FC_IERCD(1) (type) and F_IERCD() (code); messages go to ZolmErr.txt.
 *
 * Complex results are written to the address passed as the explicit first
 * parameter (the hidden first argument of the standard-call convention). */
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

/* ---- Host-function forms (all arguments by address, standard call) ---- */
typedef double (ZOLM_CALL *ZOLM_F1)(const double *x);                 /* F(X) */
typedef double (ZOLM_CALL *ZOLM_FN)(const int32_t *n, const double *x);  /* F(N, X) */
typedef double (ZOLM_CALL *ZOLM_F2)(const double *x, const double *y);   /* F(X, Y) */
/* FCN(N, X, Y, YPRIME): writes YPRIME(1..N) */
typedef void (ZOLM_CALL *ZOLM_FCN)(const int32_t *n, const double *x, const double *y,
                                   double *yprime);
/* FCNJ(N, X, Y, PD): writes the Jacobian df/dy into PD (zeroed before the call),
 * laid out by the solver's matrix type */
typedef void (ZOLM_CALL *ZOLM_FCNJ)(const int32_t *n, const double *x, const double *y,
                                    double *pd);
/* FCNPDE(NPDES, X, T, U, UX, UXX, UT): writes u_t of the NPDES equations at X */
typedef void (ZOLM_CALL *ZOLM_FCNPDE)(const int32_t *npdes, const double *x, const double *t,
                                      const double *u, const double *ux, const double *uxx,
                                      double *ut);
/* FCNBND(NPDES, X, T, ALPHA, BETA, GAMMA): the end condition ALPHA*u + BETA*u_x = g(t)
 * at X, with GAMMA = dg/dt */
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
ZOLM_API int32_t ZOLM_CALL F_INITZOLM(void);
ZOLM_API void ZOLM_CALL F_FREEZOLM(void);
ZOLM_API void ZOLM_CALL F_CLEARZOLMERR(void);
ZOLM_API int32_t ZOLM_CALL F_IERCD(void);
ZOLM_API int32_t ZOLM_CALL FC_IERCD(const int32_t *i);
ZOLM_API void ZOLM_CALL F_ERSET(const int32_t *iersvr, const int32_t *ipact, const int32_t *isact);
ZOLM_API double ZOLM_CALL F_DMACH(const int32_t *n);
ZOLM_API int32_t ZOLM_CALL F_DIFNAN(const double *x);
/* F_DUMAG(PRODNM, length of PRODNM by value, ICHP, IACT, NUMOPT, IOPTS, DVALS):
 * gets (IACT 1) or puts (IACT 2) double options of library "KALO"/"VEDU". */
ZOLM_API void ZOLM_CALL F_DUMAG(const char *prodnm, int32_t prodnm_len, const int32_t *ichp,
                                const int32_t *iact, const int32_t *numopt, const int32_t *iopts,
                                double *dvals);
/* @exports-frame */

/* ---- Quadrature and differentiation ---- */
/* Derivative of order *korder (1..3) of f at *x from the step *bgstep. */
ZOLM_API double ZOLM_CALL F_DDERIV(ZOLM_F1 f, const int32_t *korder, const double *x,
                                   const double *bgstep, const double *tol);
/* Integral of f(x, y) over a <= x <= b (or b <= x <= a), g(x) <= y <= h(x). */
ZOLM_API void ZOLM_CALL F_DTWODQ(ZOLM_F2 f, const double *a, const double *b, ZOLM_F1 g,
                                 ZOLM_F1 h, const double *errabs, const double *errrel,
                                 const int32_t *irule, double *result, double *esterr);
/* Integral of f(n, x) over the box a(i) <= x(i) <= b(i), i = 1..*n (1..20). */
ZOLM_API void ZOLM_CALL F_DQAND(ZOLM_FN f, const int32_t *n, const double *a, const double *b,
                                const double *errabs, const double *errrel,
                                const int32_t *maxfcn, double *result, double *esterr);
/* One-dimensional adaptive quadrature: F(X) integrated over (A, B), with a
 * rule of choice (IRULE 1..6: 15..61 points), over an infinite range
 * (INTERV 1: (BOUND, +inf), -1: (-inf, BOUND), 2: the whole line) and with
 * NPTS break points BRKPTS in any order. */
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
/* Not-a-knot cubic spline through (XDATA(i), FDATA(i)), i = 1..NDATA, data
 * in any order, evaluated at XVEC(1..N), points in any order (XVEC is not
 * written): VALUE(i) is the spline at XVEC(i). */
ZOLM_API void ZOLM_CALL F_DCSIEZ(const int32_t *ndata, const double *xdata, const double *fdata,
                                 const int32_t *n, const double *xvec, double *value);
/* Special functions.  Complex results are written to *result. */
ZOLM_API void ZOLM_CALL F_ZARG(zolm_dcomplex *result, const zolm_dcomplex *z);   /* (arg z, 0) */
ZOLM_API double ZOLM_CALL F_DCBRT(const double *x);
ZOLM_API void ZOLM_CALL F_ZCBRT(zolm_dcomplex *result, const zolm_dcomplex *z);
ZOLM_API double ZOLM_CALL F_DEXPRL(const double *x);                              /* (e^x - 1)/x */
ZOLM_API void ZOLM_CALL F_CEXPRL(zolm_complex *result, const zolm_complex *z);
ZOLM_API void ZOLM_CALL F_ZLOG10(zolm_dcomplex *result, const zolm_dcomplex *z);
ZOLM_API double ZOLM_CALL F_DLNREL(const double *x);                              /* ln(1 + x) */
ZOLM_API void ZOLM_CALL F_CLNREL(zolm_complex *result, const zolm_complex *z);
ZOLM_API double ZOLM_CALL F_DSI(const double *x);                                 /* Si(x) */
ZOLM_API double ZOLM_CALL F_DEI(const double *x);                                 /* Ei(x) */
ZOLM_API double ZOLM_CALL F_DERF(const double *x);
/* @exports-functions */

/* ---- Differential equations ---- */
/* Runge-Kutta-Verner solver of orders 5 and 6, by reverse communication:
 * IDO 1 start, 2 continue to a new XEND, 3 end; 4 (before a step) and
 * 5/6 (accept/reject a trial step) answer the consultations that PARAM(7)
 * and PARAM(8) ask for.  PARAM: at least 35 doubles. */
ZOLM_API void ZOLM_CALL F_DIVPRK(int32_t *ido, const int32_t *neq, ZOLM_FCN fcn, double *x,
                                 const double *xend, const double *tol, double *param,
                                 double *y);
/* Runge-Kutta pair of orders 8 and 7 at the relative tolerance sqrt(DMACH(4)),
 * with stiffness detection, by reverse communication: IDO 1 start and
 * integrate to TEND; 2 or 4 a new set-up at the current (T, Y) towards a new
 * TEND; 5 go on towards TEND without a new set-up (step size, counters and
 * stiffness history kept); 6 options and set-up anew; 3 end.  Every return
 * after an integration has IDO = 2, T the point reached, Y and YPRIME there. */
ZOLM_API void ZOLM_CALL F_DIVMRK(int32_t *ido, const int32_t *n, ZOLM_FCN fcn, double *t,
                                 const double *tend, double *y, double *yprime);
/* Adams (PARAM(12) = 1) or backward-differentiation (2) solver of A y' = f(x, y),
 * by reverse communication: IDO 1 start, 2 continue to a new XEND, 3 end;
 * 4 (before a step), 5/6 (after an accepted/failed step) answer the
 * consultations of PARAM(7) and PARAM(8); 7 answers a request for A(X)
 * (PARAM(19) = 2; A must hold A(X) at the start too).  FCNJ is called for
 * PARAM(13) = 1.  PARAM: at least 36 doubles (options 1..20, results 31..36). */
ZOLM_API void ZOLM_CALL F_DIVPAG(int32_t *ido, const int32_t *neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
                                 const double *a, double *x, const double *xend,
                                 const double *tol, double *param, double *y);
/* Method of lines for NPDES equations u_t = f(x, t, u, u_x, u_xx) on the mesh
 * XBREAK(1..NX), with ALPHA*u + BETA*u_x = g(t) at each end; IDO as for
 * F_DIVPAG.  Y(k, j) = u_k(XBREAK(j)), leading dimension LDY; with a non-zero
 * option value PARAM(17) the host gives (u_k)_x in Y(k, NX + j).  The
 * options are double option 11 of chapter 5 of "KALO" (F_DUMAG).
 * F_DM2LCH takes the work arrays WK and IWK (2*NX*NPDES integers). */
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

/* ---- Poisson and Helmholtz solvers ---- */
/* u_xx + u_yy + HCOEF u = RHSFN(x, y) on [AX, BX] x [AY, BY] with NX by NY
 * nodes of equal spacing in x and y.  IBCTY(1..4) for the sides x = BX,
 * y = AY, x = AX, y = BY: 1 Dirichlet (BCFN gives u), 2 Neumann (BCFN gives
 * the derivative along the increasing coordinate), 3 periodic (on both sides
 * of a pair; BCFN is not called).  IORDER 2 or 4.  U(LDU, NY) gets the
 * solution at every node. */
ZOLM_API void ZOLM_CALL F_DFPS2H(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, const double *hcoef,
                                 const int32_t *nx, const int32_t *ny, const double *ax,
                                 const double *bx, const double *ay, const double *by,
                                 const int32_t *ibcty, const int32_t *iorder, double *u,
                                 const int32_t *ldu);
/* Helmholtz equation u_xx + u_yy + u_zz + HCOEF u = f on the box
 * [AX, BX] x [AY, BY] x [AZ, BZ] with one mesh spacing h = (BX-AX)/(NX-1) in
 * all three directions, to order IORDER 2 or 4.  IBCTY(1..6) for the sides
 * 1 x = BX, 2 y = AY, 3 x = AX, 4 y = BY, 5 z = BZ, 6 z = AZ: 1 Dirichlet
 * (BCFN gives u), 2 Neumann (BCFN gives the derivative along the increasing
 * coordinate), 3 periodic (opposite sides; BCFN not called).  U(LDU, MDU,
 * NZ) receives the solution at every node. */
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
