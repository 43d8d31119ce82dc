// The process-wide error state: the routine-name stack with a type, code and
// entered-from-host mark per level, the pending message, the stored message
// arguments and the print/stop actions.  Arrays are indexed from 1 as the
// levels and types are numbered.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zolm {
class LazyRoutine;
}

namespace zolm::frame {

inline constexpr int kMaxLevel = 50;
inline constexpr int kMsgMax = 1024;
inline constexpr int kArgMax = 300;
inline constexpr int kNameLen = 32;

struct ErrorState {
  bool built = false;
  bool pushed = false;                             // a name was pushed at least once
  std::string msgsav;                              // MSGSAV(1..MSGLEN)
  std::string argbuf;                              // ARGBUF(1..ARGLEN); empty: ARGLEN = 1
  // RTNAME(1..51): the name of each level, cut to 32 characters and without
  // trailing blanks.  A name pushed by a Routine guard is referenced where it
  // stands (it outlives the guard); any other push copies it into rtcopy.
  std::array<std::string_view, kMaxLevel + 2> rtname{};
  std::array<std::array<char, kNameLen>, kMaxLevel + 2> rtcopy{};
  std::array<int, kMaxLevel + 3> usrflg{};         // USRFLG(1..52)
  int level = 1;
  std::array<int, kMaxLevel + 2> ertype{};         // ERTYPE(1..51)
  std::array<int, kMaxLevel + 2> ercode{};         // ERCODE(1..51)
  std::array<int, 8> iprtab{};                     // IPRTAB(1..7)
  std::array<int, 8> isttab{};                     // ISTTAB(1..7)
  int pend6 = 0;
  int pend7 = 0;
  LazyRoutine* pending = nullptr;                  // innermost LazyRoutine scope

  // RTNAME(level) blank-padded to 32 characters.
  std::string name(int level) const {
    std::string n(rtname[level]);
    n.resize(kNameLen, ' ');
    return n;
  }
  int msglen() const { return static_cast<int>(msgsav.size()); }
  int arglen() const { return argbuf.empty() ? 1 : static_cast<int>(argbuf.size()); }
};

inline constexpr std::array<int, 8> kDefPrt = {0, 0, 0, 1, 1, 1, 1, 1};
inline constexpr std::array<int, 8> kDefStp = {0, 0, 0, 0, 1, 1, 0, 1};

ErrorState& state();      // the state, built with its initial values on first use
ErrorState& raw_state();  // the state as it is (maybe not built yet)

std::string_view trim_right(std::string_view s);

// Stores a routine name at a level (copied unless `stable`).
void set_name(ErrorState& s, int level, std::string_view name, bool stable = false);
// True when name, blank-padded or cut to 32, equals the one stored at level.
bool same_name(const ErrorState& s, int level, std::string_view name);

// Appends one argument record (kind letter, index, text) to ARGBUF.
void e1args(char kind, int index, std::string_view text);
// MSGSAV = ".  " + text with its placeholders filled from ARGBUF.
void expand_message(std::string_view text);
// Text that the setters store for a double / single real.
std::string format_double(double v);
std::string format_single(float v);

// A message that bypasses the print actions: sets MSGSAV, writes it.
void write_direct(std::string_view msg);

}  // namespace zolm::frame
