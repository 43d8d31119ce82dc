// Interpolation at a set of points through the export: the reference
// spline, the caller's orders, repeated points, and refused input with no
// write outside the caller's arrays.
#include <sys/sysinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "frame/workspace.h"
#include "functions/spline.h"
#include "functions_spline_fixture.h"

namespace {

constexpr double kGuard = -12345.0;

// VALUE with guard cells on both sides.
struct Guarded {
  std::vector<double> cells;
  int n;
  explicit Guarded(int n_, double fill = kGuard) : cells(n_ + 8, kGuard), n(n_) {
    std::fill(cells.begin() + 4, cells.begin() + 4 + n, fill);
  }
  double* data() { return cells.data() + 4; }
  double operator[](int i) const { return cells[4 + i]; }
  bool guards_intact() const {
    for (int i = 0; i < 4; ++i)
      if (cells[i] != kGuard || cells[4 + n + i] != kGuard) return false;
    return true;
  }
  bool untouched(double fill) const {
    for (int i = 0; i < n; ++i)
      if (cells[4 + i] != fill) return false;
    return guards_intact();
  }
};

void call(int32_t ndata, const double* x, const double* f, int32_t n, const double* xvec,
          double* value) {
  F_DCSIEZ(&ndata, x, f, &n, xvec, value);
}

}  // namespace

TEST_F(SplineTest, InterpolationAgreesWithIndependentSpline) {
  const SplineReference ref = SplineReference::load();
  const int nd = static_cast<int>(ref.x.size()), n = static_cast<int>(ref.t.size());
  const std::vector<double> xvec = ref.t;
  Guarded value(n);
  call(nd, ref.x.data(), ref.f.data(), n, xvec.data(), value.data());
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(xvec, ref.t);
  EXPECT_TRUE(value.guards_intact());
  for (int i = 0; i < n; ++i) EXPECT_LE(rel_err(value[i], ref.v[i]), 1e-13) << "x=" << ref.t[i];
}

// At the data points the data come back: exactly, except at the last point,
// which the last piece reaches at its far end.
TEST_F(SplineTest, InterpolationReturnsTheData) {
  const SplineReference ref = SplineReference::load();
  const int nd = static_cast<int>(ref.x.size());
  Guarded value(nd);
  call(nd, ref.x.data(), ref.f.data(), nd, ref.x.data(), value.data());
  EXPECT_EQ(type(), 0);
  const double last = *std::max_element(ref.x.begin(), ref.x.end());
  for (int i = 0; i < nd; ++i) {
    if (ref.x[i] == last) EXPECT_LE(rel_err(value[i], ref.f[i]), 1e-14);
    else EXPECT_EQ(value[i], ref.f[i]) << i;
  }
}

// The caller's orders of data and points do not matter: each value belongs
// to its own point, bit for bit; two and three points give the line and the
// parabola.
TEST_F(SplineTest, InterpolationInAnyOrder) {
  {
    const double x[3] = {0, 1, 2}, f[3] = {1, 3, 2};  // parabola 1 + 3.5 x - 1.5 x^2
    const double xrev[3] = {2, 1, 0}, frev[3] = {2, 3, 1};
    const double xvec[5] = {3, 1, 2, -1, 0.5};
    double a[5], b[5];
    call(3, x, f, 5, xvec, a);
    call(3, xrev, frev, 5, xvec, b);
    for (int i = 0; i < 5; ++i) {
      const double t = xvec[i];
      EXPECT_NEAR(a[i], 1 + 3.5 * t - 1.5 * t * t, 1e-14 * (1 + std::fabs(a[i])));
      EXPECT_EQ(a[i], b[i]);
    }
    EXPECT_EQ(xvec[0], 3);
    EXPECT_EQ(xvec[1], 1);
    EXPECT_EQ(xvec[2], 2);
  }
  {
    const double x[2] = {4, 2}, f[2] = {1, 2};
    const double xvec[3] = {5, 3, 0};
    double v[3];
    call(2, x, f, 3, xvec, v);
    EXPECT_EQ(type(), 0);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[1], 1.5);
    EXPECT_DOUBLE_EQ(v[2], 3.0);
  }
  {
    // Scrambled points against the same points sorted.
    const SplineReference ref = SplineReference::load();
    const int nd = static_cast<int>(ref.x.size());
    std::vector<double> pts = ref.t;
    std::vector<double> sorted = pts;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> vs(pts.size()), vp(pts.size());
    const int n = static_cast<int>(pts.size());
    call(nd, ref.x.data(), ref.f.data(), n, sorted.data(), vs.data());
    call(nd, ref.x.data(), ref.f.data(), n, pts.data(), vp.data());
    for (int i = 0; i < n; ++i) {
      const size_t j = std::lower_bound(sorted.begin(), sorted.end(), pts[i]) - sorted.begin();
      EXPECT_EQ(vp[i], vs[j]);
    }
  }
}

// Repeated points are no error: every copy gets the value of its point.
TEST_F(SplineTest, RepeatedPointsShareTheirValue) {
  const double x[5] = {0, 1, 2, 3, 4}, f[5] = {0, 1, 0, 2, 1};
  const double once[3] = {2.5, 0.25, 4};
  double v_once[3];
  call(5, x, f, 3, once, v_once);
  const double xvec[9] = {2.5, 0.25, 2.5, 4, 0.25, 2.5, 4, 4, 0.25};
  Guarded v(9);
  call(5, x, f, 9, xvec, v.data());
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(log_text(), "");
  for (int i = 0; i < 9; ++i) {
    const double want = xvec[i] == 2.5 ? v_once[0] : xvec[i] == 0.25 ? v_once[1] : v_once[2];
    EXPECT_EQ(v[i], want) << i;
  }
  EXPECT_TRUE(v.guards_intact());
  // All points the same.
  const double same[4] = {1.5, 1.5, 1.5, 1.5};
  Guarded w(4);
  call(5, x, f, 4, same, w.data());
  EXPECT_EQ(type(), 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(w[i], w[0]);
}

// Refused input: the message, VALUE as it came, and nothing written beside
// the arrays.
TEST_F(SplineTest, InterpolationRefusesBadInput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> x, f, xvec;
    int32_t ndata, n;
    int code;
    const char* routine;
    const char* text;
  } cases[] = {
      {{1}, {1}, {0.5}, 1, 1, 1, "DCSIEZ",
       "The number of data points must be 2 or more while NDATA = 1 is given."},
      {{0, 1}, {1, 2}, {0.5}, 2, 0, 2, "DCSIEZ",
       "The length of XVEC must be at least one while N = 0 is given."},
      {{0, 1}, {1, 2}, {0.5}, 2, -3, 2, "DCSIEZ",
       "The length of XVEC must be at least one while N = -3 is given."},
      {{3, 1, 2, 1}, {1, 2, 3, 4}, {0.5, 1.5}, 4, 2, 2, "DC1SOR",
       "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(2) = "
       "XDATA(4) = 1.000000000000000D+00."},
      {{0, 1, 1}, {1, 2, 3}, {0.5, 1.5}, 3, 2, 2, "DC1SOR",
       "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(2) = "
       "XDATA(3) = 1.000000000000000D+00."},
      {{0, 1, nan}, {1, 2, 3}, {0.5, 1.5}, 3, 2, 3, "DC1SOR",
       "Points in the data point abscissas array, XDATA, must be numbers, but XDATA(3) is NaN."},
      {{0, 1, 2}, {nan, 2, 3}, {0.5, 1.5}, 3, 2, 4, "DC1SOR",
       "Values in the data point values array, FDATA, must be numbers, but FDATA(1) is NaN."},
      {{0, 1, 2}, {1, 2, 3}, {0.5, nan}, 3, 2, 3, "DC2IEZ",
       "The evaluation points, XVEC, must be numbers, but XVEC(2) is NaN."},
  };
  for (const Case& c : cases) {
    F_CLEARZOLMERR();
    const int len = std::max<int>(static_cast<int>(c.xvec.size()), 0);
    Guarded v(len, 99.0);
    call(c.ndata, c.x.data(), c.f.data(), c.n, c.xvec.data(), v.data());
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(std::string("from ") + c.routine + ".  " + c.text)) << flat_log();
    EXPECT_TRUE(v.untouched(99.0));
  }
}

// A request that no heap can meet: the storage message, nothing computed.
TEST_F(SplineTest, InterpolationReportsStorageThatCannotBeObtained) {
  // NDATA = 2^31 - 1 asks for some 80 GiB of doubles; run only where such a
  // request is sure to fail rather than be granted lazily.
  struct sysinfo si;
  std::ifstream oc("/proc/sys/vm/overcommit_memory");
  int mode = 1;
  oc >> mode;
  if (sysinfo(&si) != 0 || mode == 1 ||
      static_cast<double>(si.totalram + si.totalswap) * si.mem_unit > 60e9)
    GTEST_SKIP() << "the machine could grant the request";
  const int32_t big = std::numeric_limits<int32_t>::max();
  const double x[2] = {0, 1}, f[2] = {0, 1}, xvec[1] = {0.5};
  double v[1] = {99.0};
  call(big, x, f, 1, xvec, v);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("from DCSIEZ.  The required storage cannot be allocated.  Workspace "
                     "allocation is based on NDATA = 2147483647 and N = 1."))
      << flat_log();
  EXPECT_EQ(v[0], 99.0);
}

// A refused work-array request: the same message, VALUE and XVEC untouched.
TEST_F(SplineTest, InterpolationReportsARefusedRequest) {
  const double x[3] = {0, 1, 2}, f[3] = {0, 1, 4}, xvec[2] = {0.5, 1.5};
  Guarded v(2, 99.0);
  zolm::frame::fail_work_request(1);
  call(3, x, f, 2, xvec, v.data());
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  EXPECT_TRUE(logged("from DCSIEZ.  The required storage cannot be allocated.  Workspace "
                     "allocation is based on NDATA = 3 and N = 2."))
      << flat_log();
  EXPECT_TRUE(v.untouched(99.0));
  EXPECT_EQ(xvec[0], 0.5);
  EXPECT_EQ(xvec[1], 1.5);
  call(3, x, f, 2, xvec, v.data());  // the next request is granted
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(v[0], 0.25);
  EXPECT_EQ(v[1], 2.25);
}

// The work arrays of the sizes the driver documents suffice, exactly.
TEST_F(SplineTest, DriverWorksInItsWorkArrays) {
  const SplineReference ref = SplineReference::load();
  const int nd = static_cast<int>(ref.x.size());
  for (int n : {3, nd, 200}) {
    std::vector<double> xvec(ref.t.begin(), ref.t.begin() + n);
    const int ni = std::max(nd, n) + n;
    std::vector<int32_t> iwk(ni + 2, -77);
    std::vector<double> wk(5 * nd + 2, kGuard), wk2(2 * n + 2, kGuard);
    Guarded v(n);
    zolm::dc2iez(nd, ref.x.data(), ref.f.data(), n, xvec.data(), v.data(), iwk.data(), wk.data(),
                 wk2.data());
    EXPECT_EQ(type(), 0);
    EXPECT_EQ(iwk[ni], -77);
    EXPECT_EQ(wk[5 * nd], kGuard);
    EXPECT_EQ(wk2[2 * n], kGuard);
    EXPECT_TRUE(v.guards_intact());
    for (int i = 0; i < n; ++i) EXPECT_LE(rel_err(v[i], ref.v[i]), 1e-13);
  }
}

// The variant with the caller's work arrays makes the same size checks at
// its own level, both in one call, and then touches no array.
TEST_F(SplineTest, DriverChecksItsSizes) {
  const double x[2] = {0, 1}, f[2] = {0, 1}, xvec[1] = {0.5};
  int32_t iwk[4] = {-77, -77, -77, -77};
  double wk[10], wk2[2] = {kGuard, kGuard};
  std::fill(std::begin(wk), std::end(wk), kGuard);
  Guarded v(1, 99.0);
  zolm::dc2iez(1, x, f, 0, xvec, v.data(), iwk, wk, wk2);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 2);  // the later of the two checks
  EXPECT_TRUE(logged("from DC2IEZ.  The number of data points must be 2 or more while NDATA = 1 "
                     "is given."))
      << flat_log();
  EXPECT_TRUE(logged("from DC2IEZ.  The length of XVEC must be at least one while N = 0 is "
                     "given."))
      << flat_log();
  EXPECT_TRUE(v.untouched(99.0));
  for (int32_t e : iwk) EXPECT_EQ(e, -77);
  for (double e : wk) EXPECT_EQ(e, kGuard);
  for (double e : wk2) EXPECT_EQ(e, kGuard);
}
