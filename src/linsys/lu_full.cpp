// dL2TRG and DLFSRG: LU factorisation with scaled partial pivoting and solve.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "frame/errors.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/checks.h"
#include "linsys/kernels.h"
#include "linsys/lu.h"
#include "linsys/small.h"

namespace zolm {

namespace {

namespace text = linsys::text;

// dL2TRG writes the placeholders of its checks' texts in lower case.
constexpr LowerKinds kOrderPositiveLower{text::kOrderPositive};
constexpr LowerKinds kOrderLdaLower{text::kOrderLda};
constexpr LowerKinds kOrderLdfacLower{text::kOrderLdfac};

constexpr Message kFactorMsg[] = {
    {5, 1, kOrderPositiveLower},
    {5, 2, kOrderLdaLower},
    {5, 3, kOrderLdfacLower},
    {4, 2, text::kSingular},
};
constexpr Message kSolveMsg[] = {
    {5, 1, text::kEquationsPositive},
    {5, 2, text::kOrderLdfac},
    {5, 3, text::kSingular},
    {5, 4, text::kSingular},
    {5, 5, text::kIpath},
};

// Pivot columns handled together.  A later column receives the steps of a
// group in one pass: the rows that the group's interchanges touch (the
// group's own rows and its pivot rows) are taken through the steps one by
// one, which gives each step's multiplier of the column; every other row
// below the group then receives the steps' updates in one sweep.  Each
// element gets the same updates, in the same order and with the same
// roundings, as in the plain column-by-column elimination.
constexpr int kGroup = 8;

// Step k of the elimination applied to column j (j > k): the interchange,
// then column j += FAC(k, j) * (multipliers of column k).
inline void apply_step(const Mat1<double>& F, int n, int k, int l, int j) {
  double* cj = F.col(j);
  const double* ck = F.col(k);
  if (l != k) std::swap(cj[l - 1], cj[k - 1]);
  const double t = cj[k - 1];
  for (int i = k; i < n; ++i) cj[i] = cj[i] + t * ck[i];
}

// The steps of one group, as they reach a later column.
struct GroupSteps {
  int nk = 0;                    // eliminated steps of the group
  int k[kGroup];                 // their pivot columns
  const double* mult[kGroup];    // their multiplier columns
  int nrows = 0;                 // rows touched by the interchanges
  int row[2 * kGroup];
  int at_k[kGroup], at_l[kGroup];  // positions of rows k and IPVT(k) in row[]
  int last_row;                  // rows below it are swept
};

GroupSteps group_steps(const Mat1<double>& F, const Vec1<int>& P, int k0, int k1,
                       const bool* done) {
  GroupSteps g;
  for (int r = k0; r <= k1; ++r) g.row[g.nrows++] = r;
  for (int k = k0; k <= k1; ++k) {
    if (!done[k - k0]) continue;
    const int l = P(k);
    int pos = l - k0;
    if (l > k1) {
      pos = static_cast<int>(std::find(g.row + (k1 - k0 + 1), g.row + g.nrows, l) - g.row);
      if (pos == g.nrows) g.row[g.nrows++] = l;
    }
    g.k[g.nk] = k;
    g.mult[g.nk] = F.col(k);
    g.at_k[g.nk] = k - k0;
    g.at_l[g.nk] = pos;
    ++g.nk;
  }
  g.last_row = k1;
  return g;
}

// Rows below the group, every row of c updated by the NK steps in order;
// two rows per pass (element-wise vector arithmetic rounds as the scalar).
template <int NK>
void sweep(double* c, const GroupSteps& g, const double* t, int from, int n) {
  typedef double Pair __attribute__((vector_size(16)));
  const double* m[NK];
  Pair tp[NK];
  for (int q = 0; q < NK; ++q) {
    m[q] = g.mult[q];
    tp[q] = Pair{t[q], t[q]};
  }
  int i = from;
  // Four independent pairs per pass, so the additions of one row's chain
  // overlap those of the others.
  for (; i + 7 < n; i += 8) {
    Pair x0, x1, x2, x3;
    std::memcpy(&x0, c + i, sizeof x0);
    std::memcpy(&x1, c + i + 2, sizeof x1);
    std::memcpy(&x2, c + i + 4, sizeof x2);
    std::memcpy(&x3, c + i + 6, sizeof x3);
    for (int q = 0; q < NK; ++q) {
      Pair y0, y1, y2, y3;
      std::memcpy(&y0, m[q] + i, sizeof y0);
      std::memcpy(&y1, m[q] + i + 2, sizeof y1);
      std::memcpy(&y2, m[q] + i + 4, sizeof y2);
      std::memcpy(&y3, m[q] + i + 6, sizeof y3);
      x0 = x0 + tp[q] * y0;
      x1 = x1 + tp[q] * y1;
      x2 = x2 + tp[q] * y2;
      x3 = x3 + tp[q] * y3;
    }
    std::memcpy(c + i, &x0, sizeof x0);
    std::memcpy(c + i + 2, &x1, sizeof x1);
    std::memcpy(c + i + 4, &x2, sizeof x2);
    std::memcpy(c + i + 6, &x3, sizeof x3);
  }
  for (; i < n; ++i) {
    double x = c[i];
    for (int q = 0; q < NK; ++q) x = x + t[q] * m[q][i];
    c[i] = x;
  }
}

void apply_group(const GroupSteps& g, double* c, int n) {
  if (g.nk == 0) return;
  // The touched rows, step by step.
  double v[2 * kGroup];
  double t[kGroup];
  for (int s = 0; s < g.nrows; ++s) v[s] = c[g.row[s] - 1];
  for (int q = 0; q < g.nk; ++q) {
    std::swap(v[g.at_k[q]], v[g.at_l[q]]);
    t[q] = v[g.at_k[q]];
    for (int s = 0; s < g.nrows; ++s)
      if (g.row[s] > g.k[q]) v[s] = v[s] + t[q] * g.mult[q][g.row[s] - 1];
  }
  // All rows below the group (the touched ones are written back after).
  switch (g.nk) {
    case 8: sweep<8>(c, g, t, g.last_row, n); break;
    case 7: sweep<7>(c, g, t, g.last_row, n); break;
    case 6: sweep<6>(c, g, t, g.last_row, n); break;
    case 5: sweep<5>(c, g, t, g.last_row, n); break;
    case 4: sweep<4>(c, g, t, g.last_row, n); break;
    case 3: sweep<3>(c, g, t, g.last_row, n); break;
    case 2: sweep<2>(c, g, t, g.last_row, n); break;
    default: sweep<1>(c, g, t, g.last_row, n); break;
  }
  for (int s = 0; s < g.nrows; ++s) c[g.row[s] - 1] = v[s];
}

}  // namespace

void dl2trg(int n, const double* a, int lda, double* fac, int ldfac, int* ipvt, double* fwk) {
  Routine guard("dL2TRG");
  if (!linsys::order_positive(kFactorMsg[0], n) || !linsys::rows_fit(kFactorMsg[1], n, lda) ||
      !linsys::rows_fit(kFactorMsg[2], n, ldfac))
    return;
  dcrgrg(n, a, lda, fac, ldfac);
  const double small = linsys::small_threshold();
  const Mat1<double> F(fac, ldfac);
  const Vec1<double> W(fwk);
  const Vec1<int> P(ipvt);

  for (int i = 1; i <= n; ++i) {
    const double s = std::fabs(F(i, idamax(n, F.ptr(i, 1), ldfac)));
    W(i) = s < small ? 1.0 : 1.0 / s;
  }

  int info = 0;
  bool done[kGroup];  // step k of the group eliminated (pivot above the threshold)
  for (int k0 = 1; k0 <= n - 1; k0 += kGroup) {
    const int k1 = std::min(k0 + kGroup - 1, n - 1);
    // The group's own columns, step by step.
    for (int k = k0; k <= k1; ++k) {
      int p = 1;
      idamxp(n - k + 1, F.ptr(k, k), W.ptr(k), p);
      const int l = k - 1 + p;
      P(k) = l;
      done[k - k0] = std::fabs(F(l, k)) > small;
      if (!done[k - k0]) {
        info = k;
        continue;
      }
      std::swap(W(l), W(k));
      std::swap(F(l, k), F(k, k));
      dscal(n - k, -1.0 / F(k, k), F.ptr(k + 1, k), 1);
      for (int j = k + 1; j <= k1; ++j) apply_step(F, n, k, l, j);
    }
    // Every later column receives the group's steps.
    const GroupSteps g = group_steps(F, P, k0, k1, done);
    for (int j = k1 + 1; j <= n; ++j) apply_group(g, F.col(j), n);
  }
  P(n) = n;
  if (std::fabs(F(n, n)) <= small) info = n;
  if (info != 0) post(kFactorMsg[3]);
}

void dlfsrg(int n, const double* fac, int ldfac, const int* ipvt, const double* b, int ipath,
            double* x) {
  Routine guard("DLFSRG");
  if (!linsys::order_positive(kSolveMsg[0], n) || !linsys::rows_fit(kSolveMsg[1], n, ldfac))
    return;
  dcopy(n, b, 1, x, 1);
  const double small = linsys::small_threshold();
  const Mat1<const double> F(fac, ldfac);
  const Vec1<const int> P(ipvt);
  const Vec1<double> X(x);

  if (ipath == 1) {
    // y = L^-1 P b
    for (int k = 1; k <= n - 1; ++k) {
      const int l = P(k);
      const double t = X(l);
      if (l != k) {
        X(l) = X(k);
        X(k) = t;
      }
      daxpy(n - k, t, F.ptr(k + 1, k), 1, X.ptr(k + 1), 1);
    }
    for (int k = n; k >= 1; --k)
      if (std::fabs(F(k, k)) <= small) return post(kSolveMsg[2]);
    dtrsv("U", "N", "N", n, fac, ldfac, x, 1);
  } else if (ipath == 2) {
    for (int k = 1; k <= n; ++k)
      if (std::fabs(F(k, k)) <= small) return post(kSolveMsg[3]);
    dtrsv("U", "T", "N", n, fac, ldfac, x, 1);
    for (int k = n - 1; k >= 1; --k) {
      X(k) = X(k) + ddot(n - k, F.ptr(k + 1, k), 1, X.ptr(k + 1), 1);
      const int l = P(k);
      if (l != k) std::swap(X(l), X(k));
    }
  } else {
    post(kSolveMsg[4], I{ipath});
  }
}

}  // namespace zolm
