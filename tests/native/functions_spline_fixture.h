// Shared helpers of the spline tests: a fresh error state and log per test
// (stop actions off), the outcome of the last call, the log's text with its
// line wrapping undone, and the reference data set.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/errors.h"
#include "functions_log_fixture.h"
#include "zolm32.h"

class SplineTest : public FunctionsLogTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // stop actions off, log in this test's directory
  }
  // The log with its continuation leads removed.
  static std::string flat_log() { return flat_log_without({"\r\n ***          "}); }
  static bool logged(const std::string& text) { return found(flat_log(), text); }
};

// The reference not-a-knot spline of tests/data: data in the order given,
// and values with first and second derivatives at points.
struct SplineReference {
  std::vector<double> x, f;                  // data
  std::vector<double> t, v, d1, d2;          // points and results
  static SplineReference load() {
    SplineReference r;
    std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/functions_spline_notaknot.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::string tag;
      ls >> tag;
      if (tag == "d") {
        double a, b;
        ls >> a >> b;
        r.x.push_back(a);
        r.f.push_back(b);
      } else if (tag == "e") {
        double a, b, c, d;
        ls >> a >> b >> c >> d;
        r.t.push_back(a);
        r.v.push_back(b);
        r.d1.push_back(c);
        r.d2.push_back(d);
      }
    }
    return r;
  }
};

inline double rel_err(double got, double want) {
  return std::fabs(got - want) / std::fabs(want);
}
