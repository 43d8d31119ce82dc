// Helpers of the derivative, iterated and box quadrature tests: the outcome
// of the last call as the host reads it, the log with its layout squashed
// away, and a check that a host function runs with the user-call switch on.
#pragma once

#include <cctype>
#include <string>

#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame_fixture.h"

namespace qm {

inline int last_type() {
  const int32_t one = 1;
  return FC_IERCD(&one);
}
// Code of the last call (F_IERCD reports it only for types 1 to 4).
inline int last_code() { return zolm::n1rcd(1); }

// Text without blanks, line breaks and " ***" prefixes, so a message can be
// found whatever the writer's line breaks.
inline std::string squash(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 4, " ***") == 0) {
      i += 3;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(s[i]))) out += s[i];
  }
  return out;
}

// True when the log holds the message (any line breaks).
inline bool log_has(const std::string& log, const std::string& text) {
  return squash(log).find(squash(text)) != std::string::npos;
}

// The user-call switch of the level a host function was called from.
inline bool user_call_on() {
  const auto& s = zolm::frame::raw_state();
  return (s.usrflg[s.level + 1] & 1) != 0;
}

}  // namespace qm
