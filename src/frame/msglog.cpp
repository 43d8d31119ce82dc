// Message log: lines end in CR LF and are flushed one by one, since a stop
// may follow any line.  An existing log keeps its content until the first
// line after an open, which replaces it.
#include "frame/msglog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/errors.h"
#include "frame/frame_state.h"

namespace zolm {
namespace frame {

namespace {
constexpr const char* kLogName = "ZolmErr.txt";
}  // namespace

bool log_is_open() { return frame_state.log.file != nullptr; }

bool log_open() {
  if (frame_state.log.file) return true;
  // "ab" creates a missing file and keeps an existing one; it fails when the
  // file exists but cannot be written.  On Windows fopen shares read access.
  std::FILE* f = std::fopen(kLogName, "ab");
  if (!f) return false;
  frame_state.log.file = f;
  frame_state.log.fresh = true;
  return true;
}

void log_close_keep() {
  if (!frame_state.log.file) return;
  std::fclose(frame_state.log.file);
  frame_state.log.file = nullptr;
  frame_state.log.fresh = false;
}

void log_close_delete() {
  if (!frame_state.log.file) return;
  log_close_keep();
  std::remove(kLogName);
}

void write_line(int unit, std::string_view line) {
  if (unit == 6 && frame_state.log.file) {
    if (frame_state.log.fresh) {
      std::FILE* f = std::freopen(kLogName, "wb", frame_state.log.file);
      frame_state.log.fresh = false;
      frame_state.log.file = f;
      if (!f) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        return;
      }
    }
    std::fwrite(line.data(), 1, line.size(), frame_state.log.file);
    std::fwrite("\r\n", 1, 2, frame_state.log.file);
    std::fflush(frame_state.log.file);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace frame

namespace {
// Misuse of the unit table: five lines on the message unit, then a stop.
[[noreturn]] void umach_misuse(int n) {
  const int a = n < 0 ? -n : n;
  char num[32];
  std::snprintf(num, sizeof num, "%6d", a);
  const int u = frame::frame_state.log.unit[3];
  frame::write_line(u, "");
  frame::write_line(u, " *** TERMINAL ERROR 5 from UMACH.  The absolute");
  frame::write_line(u, " ***          value of the index variable must be");
  frame::write_line(u, std::string(" ***          1, 2, or 3.  IABS(N) = ") + num + ".");
  frame::write_line(u, "");
  stop_process();
}
}  // namespace

int umach(int n, int unit) {
  if (n >= 1 && n <= 3) return frame::frame_state.log.unit[n];
  if (n >= -3 && n <= -1) return frame::frame_state.log.unit[-n] = unit;
  umach_misuse(n);
}

// A stop ends the process because of an error, so its exit status is 1: a
// status of 0 would tell the shell or the parent process that it succeeded.
[[noreturn]] void stop_process() {
  frame::log_close_keep();
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace zolm
