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
#include "frame_fixture.h"
#include "zolm32.h"

class SplineTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // stop actions off, log in this test's directory
  }
  // Type and code that the last called routine left at its level.
  static int type() { return zolm::n1rty(1); }
  static int code() { return zolm::n1rcd(1); }
  // The log with its continuation leads removed and every run of blanks and
  // line ends made one blank, so a message can be looked for whatever its
  // wrapping.
  static std::string flat_log() {
    std::string s = log_text();
    const std::string lead = "\r\n ***          ";
    for (size_t p; (p = s.find(lead)) != std::string::npos;) s.replace(p, lead.size(), " ");
    return flatten(s);
  }
  static std::string flatten(const std::string& s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
      if (c == ' ' || c == '\r' || c == '\n') {
        blank = true;
        continue;
      }
      if (blank && !out.empty()) out += ' ';
      blank = false;
      out += c;
    }
    return out;
  }
  static bool logged(const std::string& text) {
    return flat_log().find(flatten(text)) != std::string::npos;
  }
};

// The reference not-a-knot spline of tests/data: data in the order given,
// and values with first and second derivatives at points.
struct SplineReference {
  std::vector<double> x, f;                  // data
  std::vector<double> t, v, d1, d2;          // points and results
  static SplineReference load() {
    SplineReference r;
    std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/specfun_spline_notaknot.txt");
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
