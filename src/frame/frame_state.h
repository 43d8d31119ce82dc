// Process-wide state of the frame, in one place: the error state, the message
// log with its unit table, the two option managers and the work-array
// service's test hook.  Each part is reached through its own accessor
// (state(), the log routines, the options routines); nothing outside the
// frame touches this struct directly.
#pragma once

#include <array>
#include <cstdint>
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

struct WorkspaceState {
  // When > 0, the request that brings it to 0 fails (counted down by every
  // request): lets tests exercise every storage message.
  int32_t fail_countdown = 0;
};

struct FrameState {
  ErrorState errors;
  LogState log;
  OptionsState options;
  WorkspaceState work;
};

inline FrameState frame_state;

}  // namespace zolm::frame
