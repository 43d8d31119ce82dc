// Cholesky factorisation, full and banded: A = R'R for random positive
// definite matrices, small residuals of the solves, the column named when a
// matrix is not positive definite, the triangular solve and the messages.
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "linsys/cholesky.h"
#include "zolm32.h"
#include "linsys_support.h"

namespace {

// Smallest normal double. The band solve test puts it on the diagonal of R as a value still
// accepted; half of it, a subnormal, is reported as singular.
constexpr double kSmall = 2.2250738585072014e-308;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// M'M + n I restricted to a band of k codiagonals (still positive definite
// thanks to the lifted diagonal).
Matrix random_spd(int n, int k, unsigned seed) {
  const Matrix m = random_vector(n * n, seed);
  Matrix a(n * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (std::abs(i - j) > k) continue;
      double s = 0;
      for (int p = 0; p < n; ++p) s += m[p + i * n] * m[p + j * n];
      a[i + j * n] = s + (i == j ? n : 0.0);
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i) a[j + i * n] = a[i + j * n];  // exactly symmetric
  return a;
}

// max |R'R - A| with R the upper triangle of a dense n by n array.
double rtr_error(const Matrix& r, const Matrix& a, int n) {
  double e = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      long double s = 0;
      // R is zero below its diagonal, so the sum can stop at min(i, j), and the strict lower part
      // of r is not read. For i = 2, j = 1 only rows 0 and 1 count.
      for (int p = 0; p <= std::min(i, j); ++p) s += (long double)r[p + i * n] * r[p + j * n];
      e = std::max(e, std::fabs(static_cast<double>(s) - a[i + j * n]));
    }
  return e;
}

// Fills fac with -7 first, so an entry the factorisation leaves alone can be told from a computed
// one, then returns the recorded report. Type 0 in it stands for success; a and fac share the
// leading dimension n.
Outcome chol(const Matrix& a, int n, Matrix& fac) {
  fac.assign(n * n, -7.0);
  zolm::dlftds(n, a.data(), n, fac.data(), n);
  return LinsysTest::last();
}

const char* kNotPd = "The leading %d by %d submatrix of the input matrix is not positive definite.";
// A failure at column k names the leading k by k block, so k fills both places of the format.
std::string not_pd(int k) {
  char buf[128];
  std::snprintf(buf, sizeof buf, kNotPd, k, k);
  return buf;
}

}  // namespace

using CholTest = LinsysTest;

TEST_F(CholTest, FullFactorRebuildsTheMatrixAndSolves) {
  for (int n : {1, 2, 5, 16, 41}) {
    SCOPED_TRACE(n);
    const Matrix a = random_spd(n, n, 10 + n);
    // Only the upper triangle is read.
    Matrix upper = a;
    // NaN spreads through arithmetic, so a read below the diagonal would show up in the factor and
    // fail the checks that follow.
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) upper[i + j * n] = kNaN;
    Matrix fac;
    EXPECT_EQ(chol(upper, n, fac).type, 0);
    Matrix r = fac;
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) {
        EXPECT_EQ(fac[i + j * n], fac[j + i * n]);  // R' mirrored below
        r[i + j * n] = 0.0;
      }
    for (int j = 0; j < n; ++j) EXPECT_GT(fac[j + j * n], 0.0);
    EXPECT_LT(rtr_error(r, a, n), 4.0 * n * 2.22e-16 * norm_inf(a, n));
    const auto b = random_vector(n, 3);
    std::vector<double> x(n);
    zolm::dlfsds(n, fac.data(), n, b.data(), x.data());
    EXPECT_EQ(last().type, 0);
    EXPECT_LT(residual_ulps(a, n, x, b), 2.0 * n);
    // The solve over its own input must give the same bits as the solve into a separate x, so b
    // and x may be one array.
    auto inplace = b;
    zolm::dlfsds(n, fac.data(), n, inplace.data(), inplace.data());
    EXPECT_EQ(inplace, x);
  }
}

TEST_F(CholTest, NotPositiveDefiniteNamesTheColumn) {
  Matrix fac;
  EXPECT_EQ(chol({0.0}, 1, fac), (Outcome{4, 2, not_pd(1)}));
  EXPECT_EQ(fac, Matrix{0.0});
  // R11 = 1 and R12 = 2, so the second pivot is 1 - 2 * 2 = -3. The check after it expects that
  // reduced value on the diagonal, with no root taken.
  EXPECT_EQ(chol({1, 2, 2, 1}, 2, fac), (Outcome{4, 2, not_pd(2)}));
  EXPECT_EQ(fac, (Matrix{1, 2, 2, -3}));
  EXPECT_EQ(chol({4, 0, 0, 0, 9, 0, 0, 0, -1}, 3, fac), (Outcome{4, 2, not_pd(3)}));
  EXPECT_EQ(fac, (Matrix{2, 0, 0, 0, 3, 0, 0, 0, -1}));
  // A positive definite matrix with a perturbed trailing entry fails there.
  const int n = 12;
  Matrix a = random_spd(n, n, 5);
  // The leading n - 1 columns are unchanged and still factor; the last pivot is -1 minus a sum of
  // squares, so it is negative whatever the rest holds.
  a[(n - 1) + (n - 1) * n] = -1.0;
  EXPECT_EQ(chol(a, n, fac), (Outcome{4, 2, not_pd(n)}));
}

TEST_F(CholTest, FactorChecksAreEachReportedInOrder) {
  // Messages of type 5 are written when posted: a log in a fresh folder
  // shows all three.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zolm-linsys-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  // The log is opened by its bare name, so the working directory decides where it is found. The
  // old one is kept here and put back before the fresh folder is removed.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  F_INITZOLM();
  const int32_t t5 = 5, on = 1, off = 0;
  F_ERSET(&t5, &on, &off);
  Matrix fac(4, -7.0);
  const Matrix a(4, 1.0);
  // N = 0 breaks the first check, and since 0 is still greater than -1, both leading dimensions
  // fail too. With 0 in their place the order would not exceed them.
  zolm::dlftds(0, a.data(), -1, fac.data(), -1);
  F_FREEZOLM();
  std::ifstream in("ZolmErr.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  // The text is copied out before the folder goes, and the clean-up comes ahead of the first
  // ASSERT, which would leave the test early.
  const std::string log = ss.str();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  const auto p1 = log.find("ERROR 1 from DLFTDS");
  const auto p2 = log.find("ERROR 2 from DLFTDS");
  const auto p3 = log.find("ERROR 3 from DLFTDS");
  // A text that is not found gives npos, the largest value, which would make the order comparisons
  // below meaningless.
  ASSERT_NE(p1, std::string::npos) << log;
  ASSERT_NE(p2, std::string::npos) << log;
  ASSERT_NE(p3, std::string::npos) << log;
  EXPECT_LT(p1, p2);
  EXPECT_LT(p2, p3);
  EXPECT_EQ(fac, Matrix(4, -7.0));
}

TEST_F(CholTest, FactorAndSolveArgumentMessages) {
  Matrix fac(9, -7.0);
  const Matrix a(9, 1.0);
  // Only LDA is too small here, and only LDFAC in the next call, so codes 2 and 3 tell the two
  // apart although the wording is shared.
  zolm::dlftds(3, a.data(), 2, fac.data(), 3);
  EXPECT_EQ(last(), (Outcome{5, 2,
                             "The order of the matrix must be less than or equal to its leading "
                             "dimension while N = 3 and LDA = 2 are given."}));
  clear();
  zolm::dlftds(3, a.data(), 3, fac.data(), 1);
  EXPECT_EQ(last(), (Outcome{5, 3,
                             "The order of the matrix must be less than or equal to its leading "
                             "dimension while N = 3 and LDFAC = 1 are given."}));
  EXPECT_EQ(fac, Matrix(9, -7.0));
  std::vector<double> x(3, -7.0);
  const std::vector<double> b = {1, 2, 3};
  clear();
  zolm::dlfsds(-1, a.data(), 3, b.data(), x.data());
  EXPECT_EQ(last(), (Outcome{5, 1, "The number of equations must be positive while N = -1 is given."}));
  clear();
  zolm::dlfsds(3, a.data(), 2, b.data(), x.data());
  EXPECT_EQ(last(), (Outcome{5, 3,
                             "The order of the matrix must be less than or equal to its leading "
                             "dimension while N = 3 and LDFAC = 2 are given."}));
  EXPECT_EQ(x, std::vector<double>(3, -7.0));
  // A zero diagonal in R: the triangular solve refuses it and its error is
  // handed to the solve's level; x is not written.
  clear();
  // Read column by column, the diagonal is 2, 0, 3, so the first zero sits at index 2, counted
  // from 1.
  const Matrix r = {2, 1, 0, 1, 0, 1, 0, 1, 3};
  zolm::dlfsds(3, r.data(), 3, b.data(), x.data());
  EXPECT_EQ(last(), (Outcome{5, 3,
                             "The input triangular matrix is singular.  The index of the first zero "
                             "diagonal element is equal to 2."}));
  EXPECT_EQ(x, std::vector<double>(3, -7.0));
}

TEST_F(CholTest, TriangularSolveByPath) {
  const int n = 7;
  Matrix a = random_vector(n * n, 17);
  for (int j = 0; j < n; ++j) a[j + j * n] += 4.0;
  const auto b = random_vector(n, 18);
  for (int ipath = 1; ipath <= 4; ++ipath) {
    // The triangle of the path, dense.
    const bool lower = ipath % 2 == 1, trans = ipath >= 3;
    // Path 1 is lower, 2 upper, 3 lower transposed and 4 upper transposed. The solve is handed the
    // full array a while the residual is taken against t, so use of the other triangle would show.
    Matrix t(n * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        if (lower ? i >= j : i <= j) t[i + j * n] = a[i + j * n];
    std::vector<double> x(n);
    clear();
    zolm::dlslrt(n, a.data(), n, b.data(), ipath, x.data());
    EXPECT_EQ(last().type, 0);
    EXPECT_LT(residual_ulps(t, n, x, b, trans), 2.0 * n) << ipath;
  }
  // Bad path after the copy; a zero diagonal is reported before the path.
  std::vector<double> x(n, -7.0);
  clear();
  zolm::dlslrt(n, a.data(), n, b.data(), 5, x.data());
  EXPECT_EQ(last(), (Outcome{5, 4, "IPATH must be either 1, 2, 3 or 4 while a value of 5 is given."}));
  EXPECT_EQ(x, b);
  Matrix z = a;
  // Index 1 + 1 * n is the second diagonal element, which the message counts as 2. Path 7 is
  // invalid as well, yet code 3 is expected and x keeps its -7.
  z[1 + 1 * n] = 0.0;
  x.assign(n, -7.0);
  clear();
  zolm::dlslrt(n, z.data(), n, b.data(), 7, x.data());
  EXPECT_EQ(last().code, 3);
  EXPECT_EQ(last().text,
            "The input triangular matrix is singular.  The index of the first zero diagonal element "
            "is equal to 2.");
  EXPECT_EQ(x, std::vector<double>(n, -7.0));
  z = a;
  z[0] = 0.0;
  z[2 + 2 * n] = 0.0;
  clear();
  zolm::dlslrt(n, z.data(), n, b.data(), 1, x.data());
  EXPECT_EQ(last().text.back(), '.');
  EXPECT_NE(last().text.find("equal to 1."), std::string::npos);
  clear();
  zolm::dlslrt(0, a.data(), n, b.data(), 1, x.data());
  EXPECT_EQ(last(), (Outcome{5, 1, "The number of equations must be positive while N = 0 is given."}));
  clear();
  zolm::dlslrt(n, a.data(), n - 1, b.data(), 1, x.data());
  EXPECT_EQ(last(), (Outcome{5, 2,
                             "The order of the matrix must be less than or equal to its leading "
                             "dimension while N = 7 and LDA = 6 are given."}));
}

TEST_F(CholTest, BandFactorRebuildsTheMatrixMatchesTheFullOneAndSolves) {
  for (int n : {1, 2, 6, 25}) {
    // n - 1 is the full band. For small n it repeats an earlier value (n = 2 runs k = 1 twice),
    // and a larger k is skipped because the band must be narrower than the matrix.
    for (int k : {0, 1, 3, n - 1}) {
      if (k > n - 1 || k < 0) continue;
      SCOPED_TRACE(testing::Message() << "n " << n << " ncoda " << k);
      const Matrix a = random_spd(n, k, 3 * n + k);
      // fac gets two rows more than the band needs, so a write below the band would overwrite the
      // -7 filler.
      const int lda = k + 1, ldfac = k + 3;
      // Upper band storage; positions outside the matrix hold NaN (not read).
      const Matrix ab = to_band(a, n, 0, k, lda, 0, kNaN);
      Matrix fac(ldfac * n, -7.0);
      zolm::dlftqs(n, ab.data(), lda, k, fac.data(), ldfac);
      ASSERT_EQ(last().type, 0);
      Matrix r(n * n, 0.0);
      for (int j = 0; j < n; ++j)
        for (int row = 0; row < ldfac; ++row) {
          const double v = fac[row + j * ldfac];
          // Row k of the band holds the diagonal. With k = 1, row 0 of column 3 is entry (2, 3),
          // while row 0 of column 0 gives i = -1, outside the matrix.
          const int i = j + row - k;
          if (row > k) {
            EXPECT_EQ(v, -7.0);  // rows below NCODA + 1 are not touched
          } else if (i < 0) {
            EXPECT_EQ(v, 0.0);  // outside the matrix
          } else {
            r[i + j * n] = v;
          }
        }
      EXPECT_LT(rtr_error(r, a, n), 4.0 * (k + 1) * 2.22e-16 * norm_inf(a, n));
      // A Cholesky factor with a positive diagonal is unique, so the band and full routines must
      // agree up to rounding. The tolerance uses the square root of the norm because R scales like
      // the root of A.
      Matrix full;
      chol(a, n, full);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i)
          EXPECT_NEAR(r[i + j * n], full[i + j * n], 1e-13 * std::sqrt(norm_inf(a, n)));
      const auto b = random_vector(n, 41);
      std::vector<double> x(n);
      zolm::dlfsqs(n, fac.data(), ldfac, k, b.data(), x.data());
      EXPECT_EQ(last().type, 0);
      EXPECT_LT(residual_ulps(a, n, x, b), 2.0 * (k + 1));
    }
  }
}

TEST_F(CholTest, BandFactorWithoutCodiagonalsTakesSquareRoots) {
  const Matrix a = {4, 9, 2};
  Matrix fac(3);
  zolm::dlftqs(3, a.data(), 1, 0, fac.data(), 1);
  EXPECT_EQ(fac, (Matrix{2, 3, std::sqrt(2.0)}));
}

TEST_F(CholTest, BandNotPositiveDefinite) {
  // diag(4, 9, -1): column 3 keeps its input value.
  Matrix fac(3);
  zolm::dlftqs(3, std::vector<double>{4, 9, -1}.data(), 1, 0, fac.data(), 1);
  EXPECT_EQ(last(), (Outcome{4, 2, not_pd(3)}));
  EXPECT_EQ(fac, (Matrix{2, 3, -1}));
  // [[1, 2], [2, 1]] in band storage: fails at column 2.
  const Matrix ab = {0, 1, 2, 1};  // NCODA 1
  Matrix f2(4);
  clear();
  // R12 = 2 / 1 = 2 leaves 1 - 2 * 2 = -3 as the pivot. Here the diagonal keeps its input 1,
  // whereas the full factorisation leaves the -3.
  zolm::dlftqs(2, ab.data(), 2, 1, f2.data(), 2);
  EXPECT_EQ(last(), (Outcome{4, 2, not_pd(2)}));
  EXPECT_EQ(f2, (Matrix{0, 1, 2, 1}));  // off-diagonal solved (2 / 1), diagonal kept
  clear();
  zolm::dlftqs(1, std::vector<double>{0.0}.data(), 1, 0, fac.data(), 1);
  EXPECT_EQ(last(), (Outcome{4, 2, not_pd(1)}));
  EXPECT_EQ(fac[0], 0.0);
}

TEST_F(CholTest, BandSolveThresholdAndMessages) {
  const std::vector<double> b = {1, 1};
  for (double d : {kSmall, kSmall / 2}) {
    const Matrix fac = {1, d};  // R = diag(1, d), NCODA 0
    std::vector<double> x(2, -7.0);
    clear();
    zolm::dlfsqs(2, fac.data(), 1, 0, b.data(), x.data());
    if (d == kSmall) {
      EXPECT_EQ(last().type, 0);
    } else {
      EXPECT_EQ(last(), (Outcome{4, 1, "The factored matrix is singular.  It has a diagonal element near zero."}));
      // The right-hand side has already been copied to x when the small diagonal is reported.
      EXPECT_EQ(x, b);
    }
  }
  const Matrix fac(16, 1.0);
  // A row passes the checks numbered below its own code: NCODA = 4 needs 5 rows and LDFAC = 6 has
  // them, so the comparison with N is the one left to fail.
  struct Case {
    int n, ldfac, k;
    Outcome want;
  } cases[] = {
      {0, 2, 1, {5, 1, "The number of equations must be positive while N = 0 is given."}},
      {4, 2, 2,
       {5, 2,
        "The number of rows of a matrix must be less than or equal to its leading dimension while "
        "NCODA + 1 = 3 and LDFAC = 2 are given."}},
      {4, 6, 4,
       {5, 3,
        "The number of lower or upper codiagonals must be greater than or equal to zero and less "
        "than N while NCODA = 4 and N = 4 are given."}},
  };
  for (const auto& c : cases) {
    std::vector<double> x(4, -7.0);
    clear();
    zolm::dlfsqs(c.n, fac.data(), c.ldfac, c.k, std::vector<double>(4, 1.0).data(), x.data());
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(x, std::vector<double>(4, -7.0));
  }
}

TEST_F(CholTest, BandFactorArgumentMessages) {
  const Matrix a(16, 1.0);
  // NCODA = -1 asks for 0 rows, which fits both leading dimensions, so the codiagonal check is the
  // one that reports. The leading dimension of 1 in rows two and three is one less than NCODA + 1
  // = 2.
  struct Case {
    int n, lda, k, ldfac;
    Outcome want;
  } cases[] = {
      {0, 2, 1, 2, {5, 1, "The order of the matrix must be positive while N = 0 is given."}},
      {4, 1, 1, 2,
       {5, 2,
        "The number of rows of a matrix must be less than or equal to its leading dimension while "
        "NCODA + 1 = 2 and LDA = 1 are given."}},
      {4, 2, 1, 1,
       {5, 3,
        "The number of rows of a matrix must be less than or equal to its leading dimension while "
        "NCODA + 1 = 2 and LDFAC = 1 are given."}},
      {4, 2, -1, 2,
       {5, 4,
        "The number of lower or upper codiagonals must be greater than or equal to zero and less "
        "than N while NCODA = -1 and N = 4 are given."}},
  };
  for (const auto& c : cases) {
    Matrix fac(16, -7.0);
    clear();
    zolm::dlftqs(c.n, a.data(), c.lda, c.k, fac.data(), c.ldfac);
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(fac, Matrix(16, -7.0));
  }
}
