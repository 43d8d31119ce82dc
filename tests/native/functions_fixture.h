// Shared helpers of the special-function tests: a fresh error state and log
// per test with every print action on and every stop action off, the log as
// one line, and the reference table.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "functions_log_fixture.h"
#include "zolm32.h"

class FunctionsTest : public FunctionsLogTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // stop actions off, log in this test's directory
    const int32_t all = 0, on = 1, keep = -1;
    F_ERSET(&all, &on, &keep);  // print every type, so alerts and warnings show
  }
  // The log with its line leads (first and continuation) removed.
  static std::string flat_log() { return flat_log_without({"\r\n ***          ", "\r\n *** "}); }
  static bool logged(const std::string& text) { return found(flat_log(), text); }
};

// A complex-valued export called as a host calls it: the result goes to the
// address passed first.
template <class Z>
Z call_complex(void (ZOLM_CALL* f)(Z*, const Z*), Z z) {
  Z r;
  f(&r, &z);
  return r;
}

// One line of tests/data/functions_reference.txt: function, argument, value
// (value parts in extended precision, so errors below one unit show).
struct ReferenceCase {
  std::string name;
  double re, im;
  long double vre, vim;
};

inline std::vector<ReferenceCase> load_reference() {
  std::vector<ReferenceCase> out;
  std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/functions_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string name, a, b, c, d;
    ls >> name >> a >> b >> c >> d;
    out.push_back({name, std::strtod(a.c_str(), nullptr), std::strtod(b.c_str(), nullptr),
                   std::strtold(c.c_str(), nullptr), std::strtold(d.c_str(), nullptr)});
  }
  return out;
}

// Unit in the last place of a double / single of magnitude |v|.
inline long double ulp_double(long double v) {
  v = std::fabs(v);
  if (v < 0x1p-1022L) return 0x1p-1074L;
  return std::ldexp(1.0L, std::ilogb(v) - 52);
}
inline long double ulp_single(long double v) {
  v = std::fabs(v);
  if (v < 0x1p-126L) return 0x1p-149L;
  return std::ldexp(1.0L, std::ilogb(v) - 23);
}
