// The spline interpolation export called as a 32-bit host calls it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host.h"

namespace {

using host::last_type;

double cubic(double x) { return 1.25 - 0.5 * x + 0.75 * x * x - 0.125 * x * x * x; }

// F_IERCD gives codes of types 1 to 4 only; a type 5 shows its code in the
// log.
bool has(const std::string& log, const char* text) { return log.find(text) != std::string::npos; }

}  // namespace

// A cubic through scrambled data, at scrambled and repeated points: the
// cubic itself, XVEC as it came, and the same bits native and under wine.
HOST_TEST(functions_dcsiez_cubic_any_order) {
  host::fresh_log();
  const int32_t ndata = 9, n = 12;
  const double x[9] = {2.0, -1.5, 0.25, 3.75, -0.5, 1.0, 5.0, 2.75, -3.0};
  double f[9];
  for (int i = 0; i < 9; ++i) f[i] = cubic(x[i]);
  const double xvec[12] = {4.5, -4.0, 0.25, 1.7, 4.5, 6.0, -0.1, 1.7, 3.3, -2.2, 0.0, 4.5};
  double xcopy[12];
  for (int i = 0; i < 12; ++i) xcopy[i] = xvec[i];
  double value[13];
  value[12] = -7.0;
  ZFN(F_DCSIEZ)(&ndata, x, f, &n, xcopy, value);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(ZFN(F_IERCD)(), 0);
  HCHECK(value[12] == -7.0);
  for (int i = 0; i < 12; ++i) {
    HCHECK(xcopy[i] == xvec[i]);
    HCHECK_NEAR(value[i], cubic(xvec[i]), 1e-13 * (1.0 + std::fabs(cubic(xvec[i]))));
    char key[40];
    std::snprintf(key, sizeof key, "functions.dcsiez.cubic.%d", i);
    host::record(key, value[i]);
  }
  HCHECK(value[0] == value[4] && value[0] == value[11]);
  HCHECK(value[3] == value[7]);
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

// Nontrivial data through the export: the values are recorded bit for bit.
HOST_TEST(functions_dcsiez_records) {
  host::fresh_log();
  const int32_t ndata = 25, n = 60;
  double x[25], f[25], xvec[60], value[60];
  for (int i = 0; i < 25; ++i) {
    const int k = (11 * i) % 25;  // scrambled order
    x[i] = k + 0.3 * std::sin(1.3 * k);
    f[i] = 2.0 + std::cos(0.7 * x[i]);
  }
  for (int j = 0; j < 60; ++j) xvec[j] = -2.0 + 0.47 * ((37 * j) % 60);
  ZFN(F_DCSIEZ)(&ndata, x, f, &n, xvec, value);
  HCHECK_EQ(last_type(), 0);
  for (int j = 0; j < 60; ++j) {
    char key[40];
    std::snprintf(key, sizeof key, "functions.dcsiez.cos.%d", j);
    // The data come from the platforms' own sin and cos.
    host::record(key, value[j], 1e-13);
  }
}

HOST_TEST(functions_dcsiez_repeated_abscissas) {
  host::fresh_log();
  const int32_t ndata = 4, n = 2;
  const double x[4] = {3.0, 1.0, 2.0, 1.0}, f[4] = {1, 2, 3, 4}, xvec[2] = {1.5, 2.5};
  double value[2] = {99.0, 99.0};
  ZFN(F_DCSIEZ)(&ndata, x, f, &n, xvec, value);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(ZFN(F_IERCD)(), 0);
  HCHECK(value[0] == 99.0 && value[1] == 99.0);
  ZFN(F_FREEZOLM)();
  const std::string log = host::read_file("ZolmErr.txt");
  // Up to the host's own level, whose entry keeps the error of an earlier
  // case.
  HCHECK(log.rfind("     USER") != std::string::npos);
  HCHECK(log.substr(0, log.rfind("     USER")) ==
         "\r\n"
         " *** TERMINAL ERROR 2 from DC1SOR.  Points in the data point abscissas array,\r\n"
         " ***          XDATA, must be distinct, but XDATA(2) = XDATA(4) = \r\n"
         " ***          1.000000000000000D+00.\r\n"
         "     Here is a traceback of subprogram calls in reverse order:\r\n"
         "     Routine name                    Error type  Error code\r\n"
         "     ------------                    ----------  ----------\r\n"
         "     DC1SOR                               5           2    (Called internally)\r\n"
         "     DC2DEC                               0           0    (Called internally)\r\n"
         "     DC2INT                               0           0    (Called internally)\r\n"
         "     DC2IEZ                               0           0    (Called internally)\r\n"
         "     DCSIEZ                               0           0\r\n");
}

HOST_TEST(functions_dcsiez_sizes_and_nan) {
  host::fresh_log();
  const double x[3] = {0, 1, 2}, f[3] = {1, 0, 1}, xvec[2] = {0.5, NAN};
  double value[2] = {99.0, 99.0};
  const int32_t one = 1, two = 2, three = 3, zero = 0;
  ZFN(F_DCSIEZ)(&one, x, f, &two, xvec, value);
  HCHECK_EQ(last_type(), 5);
  ZFN(F_DCSIEZ)(&three, x, f, &zero, xvec, value);
  HCHECK_EQ(last_type(), 5);
  ZFN(F_DCSIEZ)(&three, x, f, &two, xvec, value);
  HCHECK_EQ(last_type(), 5);
  HCHECK(value[0] == 99.0 && value[1] == 99.0);
  const std::string log = host::read_file("ZolmErr.txt");
  HCHECK(has(log, " *** TERMINAL ERROR 1 from DCSIEZ.  The number of data points must be 2 or"));
  HCHECK(has(log, "more while NDATA = 1 is given."));
  HCHECK(has(log, " *** TERMINAL ERROR 2 from DCSIEZ.  The length of XVEC must be at least one"));
  HCHECK(has(log, "while N = 0 is given."));
  HCHECK(has(log, " *** TERMINAL ERROR 3 from DC2IEZ.  The evaluation points, XVEC, must be"));
  HCHECK(has(log, "XVEC(2) is NaN."));
}

// On a 32-bit host, NDATA = 2^31 - 1 needs more than the address space.
HOST_TEST(functions_dcsiez_storage) {
  if (sizeof(void*) != 4) return;
  host::fresh_log();
  const int32_t big = 2147483647, one = 1;
  const double x[2] = {0, 1}, f[2] = {0, 1}, xvec[1] = {0.5};
  double value[1] = {99.0};
  ZFN(F_DCSIEZ)(&big, x, f, &one, xvec, value);
  HCHECK_EQ(last_type(), 5);
  HCHECK(value[0] == 99.0);
  const std::string log = host::read_file("ZolmErr.txt");
  HCHECK(has(log, " *** TERMINAL ERROR 5 from DCSIEZ.  The required storage cannot be"));
  HCHECK(has(log, "NDATA = 2147483647 and N = 1."));
}

// Before F_INITZOLM the stop action of type 5 is on: refused data end the
// process.
HOST_CHILD(functions_child_dcsiez_stops) {
  const int32_t ndata = 1, n = 1;
  const double x[1] = {0}, f[1] = {0}, xvec[1] = {0};
  double value[1];
  ZFN(F_DCSIEZ)(&ndata, x, f, &n, xvec, value);
}

HOST_TEST(functions_dcsiez_stop_by_default) {
  host::fresh_log();
  HCHECK_EQ(host::run_child("functions_child_dcsiez_stops"), 1);
}
