// Process-wide state of the frame, in one place: the error state, the message
// log with its unit table, and the two option managers.  Each part is reached
// through its own accessor (state(), the log routines, the options routines);
// nothing outside the frame touches this struct directly.
#pragma once

#include <array>
#include <cstdio>
#include <vector>

#include "frame/errstate.h"

namespace zolm::frame {

struct LogState {
  std::FILE* file = nullptr;
  bool fresh = false;                      // opened, nothing written yet: the first line truncates
  std::array<int, 4> unit = {0, 5, 6, 6};  // UNITAB(1..3): input, output, message
};

// Current values of one option manager's two tables (by library), filled
// with the built-in values on first use.
template <class T>
struct OptionTables {
  std::vector<T> cur[2];
};

struct OptionsState {
  OptionTables<double> dbl;
  OptionTables<int> itg;
};

struct FrameState {
  ErrorState errors;
  LogState log;
  OptionsState options;
};

inline FrameState frame_state;

}  // namespace zolm::frame
