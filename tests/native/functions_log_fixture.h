// Base of the special-function and spline fixtures: the outcome of the last
// call and the log's text with its line leads removed and every run of
// blanks and line ends made one blank, so that a message can be looked for
// whatever its wrapping.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/errors.h"
#include "frame_fixture.h"

class FunctionsLogTest : public FrameTest {
 protected:
  // Type and code that the last called routine left at its level.
  static int type() { return zolm::n1rty(1); }
  static int code() { return zolm::n1rcd(1); }
  // The log with each lead in turn replaced by one blank, then flattened.
  static std::string flat_log_without(std::initializer_list<std::string_view> leads) {
    std::string s = log_text();
    for (const std::string_view lead : leads)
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
  static bool found(const std::string& flat, const std::string& text) {
    return flat.find(flatten(text)) != std::string::npos;
  }
};
