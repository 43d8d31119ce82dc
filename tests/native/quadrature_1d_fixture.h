// Shared pieces of the one-dimensional quadrature tests: a fixture with a
// fresh error state and an open log (stops off), counting integrands, the
// reference integrals of tests/data, and log matching that ignores the
// writer's line breaks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/errstate.h"
#include "frame_fixture.h"
#include "zolm32.h"

namespace q1d {

// Calls of the counting integrands since the last reset, and their
// arguments in order.
inline int g_calls = 0;
inline std::vector<double> g_xs;
inline bool g_record = false;
inline bool g_switch_seen_off = false;  // a call ran with the user-call switch off

inline void note_call(double x) {
  ++g_calls;
  if (g_record) g_xs.push_back(x);
  const auto& s = zolm::frame::raw_state();
  // The rule runs one level above the caller of e1usr's mark.
  if (s.usrflg[s.level + 1] == 0) g_switch_seen_off = true;
}
inline void reset_calls() {
  g_calls = 0;
  g_xs.clear();
  g_switch_seen_off = false;
}

inline std::map<std::string, double> reference_integrals() {
  std::map<std::string, double> m;
  std::ifstream in(std::string(ZOLM_TEST_DATA_DIR) + "/quadrature_1d_integrals.txt");
  std::string name;
  while (in >> name) {
    if (name[0] == '#') {
      std::getline(in, name);
      continue;
    }
    std::string value;
    in >> value;
    m[name] = std::stod(value);
  }
  return m;
}

// Collapses runs of blanks and the continuation prefixes of the log, so a
// message text can be found whatever the writer's line breaks.
inline std::string squeeze(const std::string& s) {
  std::string t;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "\r\n") == 0) {
      i += 1;
      if (s.compare(i + 1, 4, " ***") == 0) i += 4;
      t += ' ';
      continue;
    }
    t += s[i];
  }
  std::string u;
  for (char c : t) {
    if (c == ' ' && !u.empty() && u.back() == ' ') continue;
    u += c;
  }
  return u;
}

}  // namespace q1d

class Quad1dTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // log in the test's directory, every stop action off
    q1d::reset_calls();
  }
  // Type and code the last top-level call left.
  static int last_type() { return zolm::frame::raw_state().ertype[2]; }
  static int last_code() { return zolm::frame::raw_state().ercode[2]; }
  // True when the log holds the message (type word, code, routine, text).
  static bool logged(const std::string& head, const std::string& text) {
    const std::string log = q1d::squeeze(log_text());
    return log.find(q1d::squeeze(head + text)) != std::string::npos;
  }
};
