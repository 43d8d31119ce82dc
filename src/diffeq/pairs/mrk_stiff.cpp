// Stiffness test of the Runge-Kutta pair suite: MRKSTF (when to test),
// MRKSTE (power iteration on hbar times the Jacobian), MRKSTD (one product
// by a difference of derivatives), MRKRAT (Rayleigh-quotient convergence),
// MRKQRT (roots of a quadratic) and the weighted dot product MRKDOT.
#include <algorithm>
#include <cmath>
#include <complex>

#include "diffeq/pairs/mrk_messages.h"
#include "diffeq/pairs/mrk_suite.h"

namespace zolm::mrk {

namespace {

using Root = std::complex<double>;

// MRKDOT: sum of (u(i)/w(i)) * (v(i)/w(i)).
double mrkdot(const double* u, const double* v, const double* w, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += (u[i] / w[i]) * (v[i] / w[i]);
  return sum;
}

// MRKSTD: q = hbar (f(T, Y + s' p) - Y') / s' with s' = s / sqrt(p.p); one
// evaluation (at the perturbed point in ytmp), counted with the step's.
void mrkstd(MrkState& s, const ode::OdeSystem& sys, const double* p, double pp, double size,
            double* q, double* ytmp) {
  const double* y = s.block(kBlkY);
  const double* yp = s.block(kBlkYp);
  const double sp = size / std::sqrt(pp);
  for (int i = 0; i < s.n; ++i) ytmp[i] = y[i] + sp * p[i];
  mrk_fcn(s, sys, s.t, ytmp, q);
  for (int i = 0; i < s.n; ++i) q[i] = s.hbar * (q[i] - yp[i]) / sp;
}

// MRKRAT: the ratio r = p.q/p.p and its convergence (the residual of q
// against r p small and r settled); a converged r is the real root.
void mrkrat(double qq, double pq, double pp, double& rold, double& rho, Root& root1, Root& root2,
            bool& converged) {
  const double r = pq / pp;
  rho = std::fabs(r);
  const double res = pp * qq - pq * pq;
  converged = res == 0.0 || (qq * 1.0e-6 >= std::fabs(res / pp) && std::fabs(r - rold) <= 0.001 * rho);
  if (converged) {
    root1 = Root(r, 0.0);
    root2 = Root(0.0, 0.0);
  }
  rold = r;
}

// MRKQRT: roots of z^2 + a1 z + a0, root 1 the one of larger modulus.
void mrkqrt(double a1, double a0, Root& root1, Root& root2) {
  const double p = a1 / 2.0;
  const double q = p * p - a0;
  if (q == 0.0) {
    root1 = root2 = Root(-p, 0.0);
  } else if (q < 0.0) {
    const double im = std::sqrt(-q);
    root1 = Root(-p, im);
    root2 = Root(-p, -im);
  } else {
    const double r1 = p > 0.0 ? -p - std::sqrt(q) : -p + std::sqrt(q);
    root1 = Root(r1, 0.0);
    root2 = Root(a0 / r1, 0.0);
  }
}

// MRKSTE: estimates the dominant eigenvalue of hbar J by power iteration
// with quadratic fits (a complex pair shows as two roots).  Stiff when the
// average step is held within 0.9 of the stability radius by an eigenvalue
// near the negative real axis.  Undecided: no sure answer.
void mrkste(MrkState& s, const ode::OdeSystem& sys, bool& stiff, bool& undecided) {
  const MrkPair& pr = s.pair;
  const int n = s.n;
  stiff = false;
  undecided = false;
  const double ratio = std::fabs(s.h / s.hbar);
  if (ratio > 5.0 || ratio < 0.2) return;  // the step size is not steady
  if (kMrkMaxFcn >= std::fabs((s.tend - s.t) / s.hbar) * pr.cost) return;  // cheap to finish
  undecided = true;
  const double* wt = s.block(kBlkWeights);
  const double* y = s.block(kBlkY);
  // Vectors: p0 in the error-estimate block, the perturbed Y in scratch,
  // p1..p3 in the first three stage vectors (every pair has at least 3).
  double* p0 = s.block(kBlkErrEst);
  double* ytmp = s.block(kBlkScratch);
  double* p1 = s.block(kBlkStages);
  double* p2 = s.block(kBlkStages + 1);
  double* p3 = s.block(kBlkStages + 2);
  double size = std::sqrt(mrkdot(y, y, wt, n)) * s.sqrrmc;
  if (size == 0.0) size = std::sqrt(mrkdot(p0, p0, wt, n)) * s.sqrrmc;
  if (size == 0.0) return;
  double norm0 = std::sqrt(mrkdot(p0, p0, wt, n));
  if (norm0 == 0.0) {
    std::fill(p0, p0 + n, 1.0);
    norm0 = std::sqrt(mrkdot(p0, p0, wt, n));
  }
  for (int i = 0; i < n; ++i) p0[i] /= norm0;

  double rho = 0.0;
  Root root1, root2;
  bool converged = false;
  for (int iter = 1;; ++iter) {
    const double p00 = 1.0;
    mrkstd(s, sys, p0, p00, size, p1, ytmp);
    const double p11 = mrkdot(p1, p1, wt, n);
    if (std::sqrt(p11) > 1.0e10) return;  // unsure
    const double p01 = mrkdot(p0, p1, wt, n);
    if (iter == 1) {
      const double r = p01 / p00;
      s.stiff_rold = r;
      if (std::fabs(r) < s.cubrmc) {  // no significant eigenvalue
        undecided = false;
        return;
      }
    } else {
      mrkrat(p11, p01, p00, s.stiff_rold, rho, root1, root2, converged);
      if (converged) break;
    }
    mrkstd(s, sys, p1, p11, size, p2, ytmp);
    const double p22 = mrkdot(p2, p2, wt, n);
    const double p12 = mrkdot(p1, p2, wt, n);
    mrkrat(p22, p12, p11, s.stiff_rold, rho, root1, root2, converged);
    if (converged) break;
    const double p02 = mrkdot(p0, p2, wt, n);
    const double det = p00 * p11 - p01 * p01;
    const double c1 = (p01 * p02 - p00 * p12) / det;
    const double c0 = (p01 * p12 - p11 * p02) / det;

    mrkstd(s, sys, p2, p22, size, p3, ytmp);
    const double p33 = mrkdot(p3, p3, wt, n);
    const double p23 = mrkdot(p2, p3, wt, n);
    mrkrat(p33, p23, p22, s.stiff_rold, rho, root1, root2, converged);
    if (converged) break;
    const double p13 = mrkdot(p1, p3, wt, n);
    const double detd = p22 * p11 - p12 * p12;
    const double d0 = (p23 * p12 - p22 * p13) / detd;
    const double d1 = (p12 * p13 - p23 * p11) / detd;
    const double resid = p11 * d0 * d0 + p33 + p22 * d1 * d1 + 2.0 * d1 * p23 + 2.0 * d0 * p13 +
                         2.0 * d0 * d1 * p12;
    if (std::fabs(resid) <= 1.0e-6 * p33) {
      Root f1, f2;
      mrkqrt(c1, c0, f1, f2);
      mrkqrt(d1, d0, root1, root2);
      rho = std::abs(root1);
      converged = std::abs(root1 - f1) <= 0.001 * rho || std::abs(root1 - f2) <= 0.001 * rho;
      if (converged) break;
    }
    if (iter >= pr.max_iter) return;  // unsure
    const double norm3 = std::sqrt(p33);
    for (int i = 0; i < n; ++i) p0[i] = p3[i] / norm3;
  }
  // Decision on the dominant root (and its partner).
  if (root1.real() > 0.0) {
    undecided = false;
  } else if (root2.real() > 0.0 && std::abs(root2) >= 0.9 * rho) {
    undecided = false;
  } else if (std::fabs(root1.imag()) > pr.stability_tan * std::fabs(root1.real())) {
    // unsure: far from the real axis
  } else {
    stiff = rho >= 0.9 * pr.stability_radius;
    undecided = false;
  }
}

}  // namespace

bool mrkstf(MrkState& s, const ode::OdeSystem& sys, bool toomch) {
  bool many = false;
  if (s.okstp >= 10 && (s.okstp - 10) % 40 == 0) {
    many = s.stiff_fails >= 10;
    s.stiff_fails = 0;
  }
  if (!many && !toomch) return false;
  double* wt = s.block(kBlkWeights);
  const double* y = s.block(kBlkY);
  const double* yold = s.block(kBlkYold);
  const double* thres = s.block(kBlkThres);
  for (int i = 0; i < s.n; ++i)
    wt[i] = std::max((std::fabs(y[i]) + std::fabs(yold[i])) / 2.0, thres[i]);
  bool stiff = false, undecided = false;
  mrkste(s, sys, stiff, undecided);
  if (!stiff || undecided) return false;
  const double spent = static_cast<double>(s.nfcn) + s.nfcn_acc;
  post(mrk_msg::kStiff, D{std::fabs((s.tend - s.t) / s.hbar) * s.pair.cost / spent});
  return true;
}

}  // namespace zolm::mrk
