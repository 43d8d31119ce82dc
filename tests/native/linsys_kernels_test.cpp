// Matrix-vector kernels: argument checks and their messages, quick returns,
// and results against plain sums for every option combination, with
// positive and negative increments.
#include <functional>
#include <limits>

#include "linsys/kernels.h"
#include "linsys_support.h"

namespace {

// As filler it marks places a kernel must not read, because it would spread into the result. It
// compares unequal even to itself, so tests for it go through isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Array holding the logical vector v with increment inc (the gaps hold
// `gap`): element i at 1 + (i-1) inc, or 1 + (n-i) |inc| for inc < 0.
std::vector<double> store(const std::vector<double>& v, int inc, double gap) {
  // n elements span (n - 1) |inc| + 1 places; an empty vector still gets one place. With three
  // elements and inc = -2 the size is 5, and elements 0, 1, 2 land at 4, 2, 0.
  const int n = static_cast<int>(v.size());
  const int ai = std::abs(inc);
  std::vector<double> a(n == 0 ? 1 : (n - 1) * ai + 1, gap);
  for (int i = 0; i < n; ++i) a[inc > 0 ? i * ai : (n - 1 - i) * ai] = v[i];
  return a;
}
// Inverse of store: the same index rule picks the n logical elements back out and skips the gaps.
// inc must be the one the array was stored with.
std::vector<double> load(const std::vector<double>& a, int n, int inc) {
  const int ai = std::abs(inc);
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = a[inc > 0 ? i * ai : (n - 1 - i) * ai];
  return v;
}
// The gaps between the elements are left as they were.
bool gaps_kept(const std::vector<double>& a, int inc, double gap) {
  // Elements sit at multiples of |inc|, so the other positions are gaps; with |inc| = 1 there are
  // none and the answer is true. A NaN filler needs the isnan branch because == fails on it.
  const int ai = std::abs(inc);
  for (size_t p = 0; p < a.size(); ++p)
    if (p % ai != 0 && !(a[p] == gap || (std::isnan(a[p]) && std::isnan(gap)))) return false;
  return true;
}

// Dense m by n matrix (leading dimension m) as the operand op(A).
double elem(const Matrix& a, int m, int i, int j) { return a[i + j * m]; }

std::vector<double> ref_mv(const Matrix& a, int m, int n, bool trans, double alpha,
                           const std::vector<double>& x, double beta,
                           const std::vector<double>& y) {
  const int rows = trans ? n : m, cols = trans ? m : n;
  std::vector<double> r(rows);
  for (int i = 0; i < rows; ++i) {
    long double s = 0;
    for (int j = 0; j < cols; ++j) s += (long double)(trans ? elem(a, m, j, i) : elem(a, m, i, j)) * x[j];
    // With beta = 0 y is left unread, since 0 times a NaN in y would still be NaN. The sum stays
    // in long double until the one rounding to double.
    r[i] = static_cast<double>(alpha * s + (beta == 0 ? 0.0L : (long double)beta * y[i]));
  }
  return r;
}

void expect_close(const std::vector<double>& got, const std::vector<double>& want, double scale) {
  // ASSERT ends this helper only, not the calling test; it keeps the loop from indexing past a
  // shorter vector. The tolerance is absolute: scale 8 allows 8e-14.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-14 * scale) << "element " << i + 1;
}

// Covers both signs, with and without gaps: -1 only reverses the order, 2 only spaces the elements
// out and -3 does both.
const int kIncs[] = {1, 2, -1, -3};

}  // namespace

using KernelTest = LinsysTest;

TEST_F(KernelTest, OptionLettersCountByTheirFirstCharacterInEitherCase) {
  EXPECT_TRUE(zolm::lopteq("n", 'N'));
  EXPECT_TRUE(zolm::lopteq("Transpose", 'T'));
  EXPECT_TRUE(zolm::lopteq("c", 'C'));
  EXPECT_FALSE(zolm::lopteq("X", 'N'));
  EXPECT_FALSE(zolm::lopteq("", 'N'));
  // '{' lies 32 above '[' in ASCII, the same distance as 'a' above 'A', so folding case by
  // subtracting 32 from any character would match here.
  EXPECT_FALSE(zolm::lopteq("{", '['));  // only a..z are mapped
}

// One refused call. The label starts with the kernel's name, which the test compares with the name
// in the error state. The call receives y as its output array: the matrix for DGER, the vector
// solved in place for DTRSV and DTBSV.
struct CheckCase {
  const char* what;
  std::function<void(double* y)> call;  // writes (if at all) into y
  Outcome want;
};

TEST_F(KernelTest, EveryArgumentCheckPostsItsMessageAndWritesNothing) {
  const Matrix a(64, 1.0);
  const std::vector<double> x(16, 1.0);
  using zolm::dgemv, zolm::dsymv, zolm::dgbmv, zolm::dsbmv, zolm::dger, zolm::dtrsv, zolm::dtbsv;
  const double* A = a.data();
  const double* X = x.data();
  // A row meets the checks with lower codes and breaks the one it names. Where a later rule is
  // broken too, the earlier one must win: "DGER LDA before INCX" has LDA = 1 below M = 2 and also
  // INCX = 0, and expects code 3. A zero size does not excuse a zero LDA, as the DGEMV row with M
  // = 0 shows.
  const CheckCase cases[] = {
      {"DGEMV M", [&](double* y) { dgemv("N", -1, 2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 1, "M must be greater than or equal to zero while -1 is given."}},
      {"DGEMV N", [&](double* y) { dgemv("N", 2, -2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 2, "N must be greater than or equal to zero while -2 is given."}},
      {"DGEMV LDA", [&](double* y) { dgemv("N", 3, 2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 3, "LDA must be greater than or equal to M and greater than zero while LDA = 2 and M = 3 are given."}},
      {"DGEMV LDA=0,M=0", [&](double* y) { dgemv("N", 0, 2, 1, A, 0, X, 1, 0, y, 1); },
       {5, 3, "LDA must be greater than or equal to M and greater than zero while LDA = 0 and M = 0 are given."}},
      {"DGEMV INCX", [&](double* y) { dgemv("N", 2, 2, 1, A, 2, X, 0, 0, y, 1); },
       {5, 4, "INCX must not be equal to zero while 0 is given."}},
      {"DGEMV INCY", [&](double* y) { dgemv("N", 2, 2, 1, A, 2, X, 1, 0, y, 0); },
       {5, 5, "INCY must not be equal to zero while 0 is given."}},
      {"DGEMV TRANS", [&](double* y) { dgemv("X", 2, 2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 6, "TRANS must be set equal to N or T or C while X is given."}},
      {"DGEMV TRANS long", [&](double* y) { dgemv("Qt", 2, 2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 6, "TRANS must be set equal to N or T or C while Q is given."}},
      {"DSYMV N", [&](double* y) { dsymv("U", -1, 1, A, 2, X, 1, 0, y, 1); },
       {5, 1, "N must be greater than or equal to zero while -1 is given."}},
      {"DSYMV LDA", [&](double* y) { dsymv("U", 3, 1, A, 2, X, 1, 0, y, 1); },
       {5, 2, "LDA must be greater than or equal to N and greater than zero while LDA = 2 and N = 3 are given."}},
      {"DSYMV INCX", [&](double* y) { dsymv("U", 2, 1, A, 2, X, 0, 0, y, 1); },
       {5, 3, "INCX must not be equal to zero while 0 is given."}},
      {"DSYMV INCY", [&](double* y) { dsymv("U", 2, 1, A, 2, X, 1, 0, y, 0); },
       {5, 4, "INCY must not be equal to zero while 0 is given."}},
      {"DSYMV UPLO", [&](double* y) { dsymv("x", 2, 1, A, 2, X, 1, 0, y, 1); },
       {5, 5, "UPLO must be set equal to U or L while x is given."}},
      {"DGBMV M", [&](double* y) { dgbmv("N", -1, 2, 0, 0, 1, A, 1, X, 1, 0, y, 1); },
       {5, 1, "M must be greater than or equal to zero while -1 is given."}},
      {"DGBMV N", [&](double* y) { dgbmv("N", 2, -1, 0, 0, 1, A, 1, X, 1, 0, y, 1); },
       {5, 2, "N must be greater than or equal to zero while -1 is given."}},
      {"DGBMV NLCA", [&](double* y) { dgbmv("N", 1, 1, 1, 0, 1, A, 2, X, 1, 0, y, 1); },
       {5, 3, "NLCA must be greater than or equal to zero and less than M while NLCA = 1 and M = 1 are given."}},
      {"DGBMV NLCA<0", [&](double* y) { dgbmv("N", 3, 3, -1, 0, 1, A, 2, X, 1, 0, y, 1); },
       {5, 3, "NLCA must be greater than or equal to zero and less than M while NLCA = -1 and M = 3 are given."}},
      {"DGBMV NUCA", [&](double* y) { dgbmv("N", 3, 3, 0, 3, 1, A, 4, X, 1, 0, y, 1); },
       {5, 4, "NUCA must be greater than or equal to zero and less than N while NUCA = 3 and N = 3 are given."}},
      {"DGBMV LDA", [&](double* y) { dgbmv("N", 3, 3, 1, 1, 1, A, 2, X, 1, 0, y, 1); },
       {5, 5, "LDA must be greater than NLCA + NUCA while LDA = 2, NLCA = 1, and NUCA = 1 are given."}},
      {"DGBMV INCX", [&](double* y) { dgbmv("N", 3, 3, 1, 1, 1, A, 3, X, 0, 0, y, 1); },
       {5, 6, "INCX must not be equal to zero while 0 is given."}},
      {"DGBMV INCY", [&](double* y) { dgbmv("N", 3, 3, 1, 1, 1, A, 3, X, 1, 0, y, 0); },
       {5, 7, "INCY must not be equal to zero while 0 is given."}},
      {"DGBMV TRANS", [&](double* y) { dgbmv("?", 3, 3, 1, 1, 1, A, 3, X, 1, 0, y, 1); },
       {5, 8, "TRANS must be set equal to N or T or C while ? is given."}},
      {"DSBMV N", [&](double* y) { dsbmv("U", -3, 0, 1, A, 1, X, 1, 0, y, 1); },
       {5, 1, "N must be greater than or equal to zero while -3 is given."}},
      {"DSBMV NCODA", [&](double* y) { dsbmv("U", 3, 3, 1, A, 4, X, 1, 0, y, 1); },
       {5, 2, "NCODA must be greater than or equal to zero and less than N while NCODA = 3 and N = 3 are given."}},
      {"DSBMV LDA", [&](double* y) { dsbmv("U", 3, 1, 1, A, 1, X, 1, 0, y, 1); },
       {5, 3, "LDA must be greater than NCODA while LDA = 1 and NCODA = 1 are given."}},
      {"DSBMV INCX", [&](double* y) { dsbmv("U", 3, 1, 1, A, 2, X, 0, 0, y, 1); },
       {5, 4, "INCX must not be equal to zero while 0 is given."}},
      {"DSBMV INCY", [&](double* y) { dsbmv("U", 3, 1, 1, A, 2, X, 1, 0, y, 0); },
       {5, 5, "INCY must not be equal to zero while 0 is given."}},
      {"DSBMV UPLO", [&](double* y) { dsbmv("B", 3, 1, 1, A, 2, X, 1, 0, y, 1); },
       {5, 6, "UPLO must be set equal to U or L while B is given."}},
      {"DGER M", [&](double* y) { dger(-1, 2, 1, X, 1, X, 1, y, 2); },
       {5, 1, "M must be greater than or equal to zero while -1 is given."}},
      {"DGER N", [&](double* y) { dger(2, -1, 1, X, 1, X, 1, y, 2); },
       {5, 2, "N must be greater than or equal to zero while -1 is given."}},
      {"DGER LDA before INCX", [&](double* y) { dger(2, 2, 1, X, 0, X, 1, y, 1); },
       {5, 3, "LDA must be greater than or equal to M and greater than zero while LDA = 1 and M = 2 are given."}},
      {"DGER INCX", [&](double* y) { dger(2, 2, 1, X, 0, X, 1, y, 2); },
       {5, 4, "INCX must not be equal to zero while 0 is given."}},
      {"DGER INCY", [&](double* y) { dger(2, 2, 1, X, 1, X, 0, y, 2); },
       {5, 5, "INCY must not be equal to zero while 0 is given."}},
      {"DTRSV N", [&](double* y) { dtrsv("U", "N", "N", -1, A, 1, y, 1); },
       {5, 1, "N must be greater than or equal to zero while -1 is given."}},
      {"DTRSV LDA", [&](double* y) { dtrsv("U", "N", "N", 2, A, 1, y, 1); },
       {5, 2, "LDA must be greater than or equal to N and greater than zero while LDA = 1 and N = 2 are given."}},
      {"DTRSV INCX", [&](double* y) { dtrsv("U", "N", "N", 2, A, 2, y, 0); },
       {5, 3, "INCX must not be equal to zero while 0 is given."}},
      {"DTRSV TRANS", [&](double* y) { dtrsv("U", "Z", "N", 2, A, 2, y, 1); },
       {5, 4, "TRANS must be set equal to N or T or C while Z is given."}},
      {"DTRSV UPLO", [&](double* y) { dtrsv("N", "N", "N", 2, A, 2, y, 1); },
       {5, 5, "UPLO must be set equal to U or L while N is given."}},
      {"DTRSV DIAG", [&](double* y) { dtrsv("L", "T", "T", 2, A, 2, y, 1); },
       {5, 6, "DIAG must be set equal to U or N while T is given."}},
      {"DTBSV N", [&](double* y) { dtbsv("U", "N", "N", -1, 0, A, 1, y, 1); },
       {5, 1, "N must be greater than or equal to zero while -1 is given."}},
      {"DTBSV NCODA", [&](double* y) { dtbsv("U", "N", "N", 2, -1, A, 1, y, 1); },
       {5, 2, "NCODA must be greater than or equal to zero while -1 is given."}},
      {"DTBSV LDA", [&](double* y) { dtbsv("U", "N", "N", 2, 1, A, 1, y, 1); },
       {5, 3, "LDA must be greater than NCODA while LDA = 1 and NCODA = 1 are given."}},
      {"DTBSV INCX", [&](double* y) { dtbsv("U", "N", "N", 2, 1, A, 2, y, 0); },
       {5, 4, "INCX must not be equal to zero while 0 is given."}},
      {"DTBSV TRANS", [&](double* y) { dtbsv("U", "a", "N", 2, 1, A, 2, y, 1); },
       {5, 5, "TRANS must be set equal to N or T or C while a is given."}},
      {"DTBSV UPLO", [&](double* y) { dtbsv("1", "c", "N", 2, 1, A, 2, y, 1); },
       {5, 6, "UPLO must be set equal to U or L while 1 is given."}},
      {"DTBSV DIAG", [&](double* y) { dtbsv("l", "c", "X", 2, 1, A, 2, y, 1); },
       {5, 7, "DIAG must be set equal to U or N while X is given."}},
  };
  const char* names[] = {"DGEMV", "DSYMV", "DGBMV", "DSBMV", "DGER", "DTRSV", "DTBSV"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    std::vector<double> y(16, 7.0);
    c.call(y.data());
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(level(), 1);
    // The report is posted under the kernel's own name.
    const std::string top(zolm::frame::state().rtname[2]);
    // rfind(n, 0) == 0 tests whether a string starts with n. Label and recorded name must start
    // with the same kernel name; comparing beginnings allows for further characters, such as the
    // argument in the label.
    EXPECT_TRUE(std::any_of(std::begin(names), std::end(names), [&](const char* n) {
      return std::string(c.what).rfind(n, 0) == 0 && top.rfind(n, 0) == 0;
    })) << top;
    EXPECT_EQ(y, std::vector<double>(16, 7.0));
  }
}

TEST_F(KernelTest, UppercaseLowercaseAndLongOptionWordsAreAccepted) {
  // Stored by columns, A is [[1, 3], [2, 4]]. With x all ones, A x gives the row sums 4 and 6 and
  // A'x the column sums 3 and 7, so the result tells which form was used.
  const Matrix a = {1, 2, 3, 4};
  const std::vector<double> x = {1, 1};
  for (const char* t : {"n", "No transpose", "t", "TRANSPOSE", "c", "Conjugate"}) {
    std::vector<double> y(2, 0.0);
    clear();
    zolm::dgemv(t, 2, 2, 1.0, a.data(), 2, x.data(), 1, 0.0, y.data(), 1);
    EXPECT_EQ(zolm::frame::state().msgsav, "") << t;
    const bool tr = t[0] != 'n' && t[0] != 'N';
    EXPECT_EQ(y, tr ? std::vector<double>({3, 7}) : std::vector<double>({4, 6})) << t;
  }
}

TEST_F(KernelTest, QuickReturnsAndBetaHandling) {
  const Matrix a = {1, 2, 3, 4};
  const std::vector<double> x = {1, 2};
  // M = 0 with LDA = 1 returns without touching y.
  std::vector<double> y = {kNaN, 5.0};
  // LDA has to be positive even with no rows, hence 1. The NaN in y[0] must survive, although beta
  // = 0 overwrites it once there are rows to compute.
  zolm::dgemv("N", 0, 2, 1.0, a.data(), 1, x.data(), 1, 0.0, y.data(), 1);
  EXPECT_TRUE(std::isnan(y[0]));
  EXPECT_EQ(y[1], 5.0);
  // alpha = 0, beta = 1: nothing done.
  zolm::dgemv("N", 2, 2, 0.0, a.data(), 2, x.data(), 1, 1.0, y.data(), 1);
  EXPECT_TRUE(std::isnan(y[0]));
  // beta = 0 clears NaNs: y = A x.
  zolm::dgemv("N", 2, 2, 1.0, a.data(), 2, x.data(), 1, 0.0, y.data(), 1);
  // 1 * 1 + 3 * 2 = 7 and 2 * 1 + 4 * 2 = 10. y[0] was NaN before the call, so a product beta * y
  // would have kept it NaN.
  EXPECT_EQ(y, std::vector<double>({7, 10}));
  // alpha = beta = 0: zeros, whatever A holds.
  const Matrix bad = {kNaN, kNaN, kNaN, kNaN};
  y = {kNaN, 3.0};
  zolm::dgemv("T", 2, 2, 0.0, bad.data(), 2, x.data(), 1, 0.0, y.data(), 1);
  EXPECT_EQ(y, std::vector<double>({0, 0}));
  // DGBMV: M = 0 accepts any NLCA that passes the LDA test, N = 0 any NUCA.
  zolm::dgbmv("N", 0, 3, -5, 1, 1.0, a.data(), 1, x.data(), 1, 0.0, y.data(), 1);
  // NLCA + NUCA = 8 is below LDA = 9, so the check on LDA passes. In the call before, M = 0 lets
  // NLCA = -5 through, while the message table refuses -1 with M = 3.
  zolm::dgbmv("N", 3, 0, 1, 7, 1.0, a.data(), 9, x.data(), 1, 0.0, y.data(), 1);
  EXPECT_EQ(zolm::frame::state().msgsav, "");
  EXPECT_EQ(y, std::vector<double>({0, 0}));
  // DTBSV accepts NCODA >= N.
  std::vector<double> b = {2.0, 4.0};
  const Matrix band = {0, 0, 0, 2, 0, 0, 1, 2};  // LDA 4, NCODA 3: a11 = 2, a12 = 1, a22 = 2
  // With NCODA = 3 the diagonal sits in row 3, the last of each column, and a12 one row above it.
  // Back substitution gives x2 = 4 / 2 = 2, then x1 = (2 - 1 * 2) / 2 = 0.
  zolm::dtbsv("U", "N", "N", 2, 3, band.data(), 4, b.data(), 1);
  EXPECT_EQ(zolm::frame::state().msgsav, "");
  EXPECT_EQ(b, std::vector<double>({0.0, 2.0}));
}

TEST_F(KernelTest, ASuccessfulCallLeavesTheErrorStateAlone) {
  const Matrix a = {1, 2, 3, 4};
  std::vector<double> x = {1, 2}, y(2), c(4);
  zolm::dgemv("N", -1, 2, 1, a.data(), 2, x.data(), 1, 0, y.data(), 1);  // a report first
  // The state is captured after a real report, so a kernel that cleared it on success would be
  // noticed. Starting from an empty state, such a reset could not be seen.
  const auto before = last();
  const auto names = zolm::frame::state().rtname;
  zolm::dgemv("N", 2, 2, 1, a.data(), 2, x.data(), 1, 0, y.data(), 1);
  zolm::dsymv("L", 2, 1, a.data(), 2, x.data(), 1, 0, y.data(), 1);
  zolm::dgbmv("T", 2, 2, 1, 0, 1, a.data(), 2, x.data(), 1, 0, y.data(), 1);
  zolm::dsbmv("U", 2, 1, 1, a.data(), 2, x.data(), 1, 0, y.data(), 1);
  zolm::dger(2, 2, 1, x.data(), 1, y.data(), 1, c.data(), 2);
  zolm::dtrsv("U", "N", "N", 2, a.data(), 2, x.data(), 1);
  zolm::dtbsv("L", "T", "N", 2, 1, a.data(), 2, x.data(), 1);
  EXPECT_EQ(last(), before);
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(zolm::frame::state().rtname, names);
}

TEST_F(KernelTest, TriangularSolvesWithAZeroDiagonal) {
  // Band solve skips an x element that is exactly 0; the dense solve divides 0 by 0.
  const Matrix band = {0, 1, 1, 0};  // NCODA 1, LDA 2: a11 = 1, a12 = 1, a22 = 0
  // Back substitution starts with x2 = 0, which is skipped before the division by a22 = 0; x1 = 1
  // / 1 then stays 1.
  std::vector<double> x = {1, 0};
  zolm::dtbsv("U", "N", "N", 2, 1, band.data(), 2, x.data(), 1);
  EXPECT_EQ(x, std::vector<double>({1, 0}));
  const Matrix dense = {1, 0, 1, 0};
  // The same system in dense form: x2 = 0 / 0 is NaN, and x1 = 1 - 1 * NaN becomes NaN as well.
  // Adding the band solve's zero test to the dense solve would fail here.
  x = {1, 0};
  zolm::dtrsv("U", "N", "N", 2, dense.data(), 2, x.data(), 1);
  EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]));
}

// y = alpha op(A) x + beta y for the general, symmetric and band kernels,
// against sums in extended precision; a negative increment gives the same
// bits as the positive one on the same logical vectors.
TEST_F(KernelTest, MatrixVectorProductsMatchPlainSumsForEveryIncrement) {
  const int m = 7, n = 5;
  const Matrix g = random_vector(m * n, 11);  // 7 by 5
  const Matrix s = random_vector(n * n, 12);  // its upper or lower triangle is used
  const double alpha = 0.75, beta = -1.5;
  // Builds the full symmetric matrix from one triangle of s. s itself is not symmetric, so the two
  // triangles give different matrices, and a kernel that reads the wrong one misses the reference.
  const auto symmetric = [&](bool upper) {
    Matrix f(n * n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const bool in = upper ? i <= j : i >= j;
        f[i + j * n] = in ? s[i + j * n] : s[j + i * n];
      }
    return f;
  };
  const int nl = 2, nu = 1;  // band of the 7 by 5 matrix
  Matrix gb(m * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i)
      if (i - j <= nl && j - i <= nu) gb[i + j * m] = g[i + j * m];
  // The band needs nl + nu + 1 = 4 rows; the fifth stays NaN and checks that columns are stepped
  // by LDA rather than by the band height.
  const int ldb = nl + nu + 2;
  Matrix gband(ldb * n, kNaN);  // positions outside the matrix are never read
  // Entry (i, j) goes to row nu + i - j of column j, so the diagonal is in row 1 and entry (3, 1)
  // in row 3. The bounds on i keep to both the matrix and the band.
  for (int j = 0; j < n; ++j)
    for (int i = std::max(0, j - nu); i <= std::min(m - 1, j + nl); ++i)
      gband[nu + i - j + j * ldb] = g[i + j * m];

  for (int incx : kIncs)
    for (int incy : kIncs)
      for (int variant = 0; variant < 8; ++variant) {
        // The lowest bit picks the transposed or upper form and the rest the kernel: variant 5 is
        // kind 2 with trans set, the transposed DGBMV.
        const bool trans = variant & 1;
        const int kind = variant >> 1;  // 0 dgemv, 1 dsymv, 2 dgbmv, 3 dsbmv
        const bool upper = trans;       // for the symmetric ones
        const int rows = kind % 2 == 0 ? (trans ? n : m) : n;
        const int cols = kind % 2 == 0 ? (trans ? m : n) : n;
        // The seeds depend on the variant alone, so a variant sees the same logical vectors under
        // each pair of increments.
        const auto xv = random_vector(cols, 100 + variant);
        const auto yv = random_vector(rows, 200 + variant);
        std::vector<double> want;
        // Gaps in x are NaN to expose a read; gaps in y are a finite -9 to expose a write by exact
        // comparison.
        auto xa = store(xv, incx, kNaN);
        auto ya = store(yv, incy, -9.0);
        // Runs the kernel of the current variant on the given arrays and increments. It is called
        // twice, on the stored arrays and on the unit-increment ones, and keeps the other
        // arguments identical between the two.
        const auto run = [&](std::vector<double>& yarr, const std::vector<double>& xarr, int ix,
                             int iy) {
          switch (kind) {
            case 0:
              zolm::dgemv(trans ? "T" : "N", m, n, alpha, g.data(), m, xarr.data(), ix, beta,
                          yarr.data(), iy);
              break;
            case 1:
              zolm::dsymv(upper ? "U" : "L", n, alpha, s.data(), n, xarr.data(), ix, beta,
                          yarr.data(), iy);
              break;
            case 2:
              zolm::dgbmv(trans ? "C" : "N", m, n, nl, nu, alpha, gband.data(), ldb, xarr.data(),
                          ix, beta, yarr.data(), iy);
              break;
            default: {
              // symmetric band with 2 codiagonals from the symmetric matrix
              const int k = 2, lds = k + 1;
              // Upper storage puts the diagonal in row k = 2, lower storage in row 0. Places
              // outside the band remain NaN, so a kernel that uses them spoils y.
              Matrix sb(lds * n, kNaN);
              const Matrix f = symmetric(upper);
              for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                  if (upper ? (i <= j && j - i <= k) : (i >= j && i - j <= k))
                    sb[(upper ? k + i - j : i - j) + j * lds] = f[i + j * n];
              zolm::dsbmv(upper ? "U" : "L", n, k, alpha, sb.data(), lds, xarr.data(), ix, beta,
                          yarr.data(), iy);
            }
          }
        };
        switch (kind) {
          case 0: want = ref_mv(g, m, n, trans, alpha, xv, beta, yv); break;
          case 1: want = ref_mv(symmetric(upper), n, n, false, alpha, xv, beta, yv); break;
          case 2: want = ref_mv(gb, m, n, trans, alpha, xv, beta, yv); break;
          default: {
            Matrix f = symmetric(upper);
            // Cuts the matrix to the same 2 codiagonals that run stores, so the two numbers have
            // to be changed together.
            for (int j = 0; j < n; ++j)
              for (int i = 0; i < n; ++i)
                if (std::abs(i - j) > 2) f[i + j * n] = 0.0;
            want = ref_mv(f, n, n, false, alpha, xv, beta, yv);
          }
        }
        SCOPED_TRACE(testing::Message() << "kind " << kind << " trans/upper " << trans
                                        << " incx " << incx << " incy " << incy);
        run(ya, xa, incx, incy);
        expect_close(load(ya, rows, incy), want, 8.0);
        EXPECT_TRUE(gaps_kept(ya, incy, -9.0));
        // Same logical vectors with unit increments: the same bits.
        auto y1 = yv;
        run(y1, xv, 1, 1);
        // Exact equality needs the kernel to do its operations in the same order for these
        // increments; a separate unit-increment loop that sums differently could break it.
        EXPECT_EQ(load(ya, rows, incy), y1);
      }
}

TEST_F(KernelTest, RankOneUpdateWithAnyIncrements) {
  const int m = 4, n = 3;
  const auto a0 = random_vector(m * n, 5);
  const auto xv = random_vector(m, 6), yv = random_vector(n, 7);
  for (int incx : kIncs)
    for (int incy : kIncs) {
      auto a = a0;
      // The vectors made by store are temporaries that live until the end of this full expression,
      // long enough for the pointers from data().
      zolm::dger(m, n, 2.0, store(xv, incx, kNaN).data(), incx, store(yv, incy, kNaN).data(), incy,
                 a.data(), m);
      // Compared exactly, so the order of rounding is part of the check: alpha times y first, then
      // times x, then the old entry added.
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i)
          EXPECT_EQ(a[i + j * m], (2.0 * yv[j]) * xv[i] + a0[i + j * m]);
    }
}

// Triangular solves, full and band, every UPLO/TRANS/DIAG combination and
// increment: op(A) x reproduces b.
TEST_F(KernelTest, TriangularSolvesReproduceTheRightHandSide) {
  const int n = 9;
  for (int k : {0, 1, 3, 8, 12}) {  // codiagonals of the band solve (12 > n - 1 is allowed)
    for (int combo = 0; combo < 8; ++combo) {
      const bool upper = combo & 1, trans = combo & 2, unit = combo & 4;
      // The matrix has at most 8 codiagonals, so k = 12 gives 8 here, while the band storage below
      // keeps the full 12.
      const int kk = std::min(k, n - 1);
      // Dense triangle with a lifted diagonal, zero outside the band.
      Matrix t(n * n, 0.0);
      const auto r = random_vector(n * n, 40 + combo);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const bool in = upper ? (i <= j && j - i <= kk) : (i >= j && i - j <= kk);
          if (in) t[i + j * n] = i == j ? (unit ? 1.0 : 3.0 + r[i + j * n]) : 0.5 * r[i + j * n];
        }
      // One row more than the k + 1 used, left NaN. With upper storage and k = 12 the diagonal is
      // in row 12 and entry (0, 8) in row 4, so rows 0 to 3 hold no matrix entry and stay NaN too.
      const int lda = k + 2;
      Matrix band(lda * n, kNaN);
      // DTRSV gets dense, and the residual uses t. They differ only for a unit diagonal, where t
      // keeps the 1 the solve assumes and dense gets NaN.
      Matrix dense = t;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const bool in = upper ? (i <= j && j - i <= k) : (i >= j && i - j <= k);
          if (in) band[(upper ? k + i - j : i - j) + j * lda] = t[i + j * n];
          if (unit && i == j) {
            band[(upper ? k : 0) + j * lda] = kNaN;  // a unit diagonal is not read
            dense[i + j * n] = kNaN;
          }
        }
      const auto b = random_vector(n, 60 + combo);
      for (int inc : kIncs) {
        SCOPED_TRACE(testing::Message() << "k " << k << " combo " << combo << " inc " << inc);
        const char* ul = upper ? "U" : "L";
        const char* tr = trans ? "T" : "N";
        const char* dg = unit ? "U" : "N";
        auto xb = store(b, inc, kNaN);
        zolm::dtbsv(ul, tr, dg, n, k, band.data(), lda, xb.data(), inc);
        auto xd = store(b, inc, kNaN);
        zolm::dtrsv(ul, tr, dg, n, dense.data(), n, xd.data(), inc);
        // Band and dense solves face the same test against the same t; with trans set the residual
        // is that of t'x = b.
        for (const auto* xa : {&xb, &xd}) {
          const auto x = load(*xa, n, inc);
          EXPECT_LT(residual_ulps(t, n, x, b, trans), 4.0 * n);
          EXPECT_TRUE(gaps_kept(*xa, inc, kNaN));
        }
      }
    }
  }
}
