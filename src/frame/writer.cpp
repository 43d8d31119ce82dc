// The message writer: a blank line, a first line with the type word, code
// and routine name, continuation lines of at most 64 characters, and a
// traceback when the stack holds more than two levels.
#include <cstdio>
#include <string>

#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame/msglog.h"

namespace zolm {
namespace frame {
namespace {

constexpr int kFirstRoom = 59;  // characters after " ERROR" on the first line
constexpr int kContRoom = 64;   // characters after the 14-character lead

const char* type_word(int t) {
  static const char* const words[] = {"NOTE    ", "ALERT   ", "WARNING ", "FATAL   ",
                                      "TERMINAL", "WARNING ", "FATAL   "};
  return (t >= 1 && t <= 7) ? words[t - 1] : "UNKNOWN ";
}

// "dM2LCH" is written "DM2LCH"; "divmrk" and "DQDAG" stay as they are.
std::string display_name(std::string_view name) {
  std::string n(name);
  if (n.size() >= 2 && n[0] >= 'a' && n[0] <= 'z' && n[1] >= 'A' && n[1] <= 'Z') n[0] -= 32;
  return n;
}

std::string right(int v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  return buf;
}

// Position (1-based) of "%/" starting in [from, to], with the "/" inside
// the message; 0 when there is none.
int find_break(const std::string& m, int from, int to) {
  const int len = static_cast<int>(m.size());
  for (int p = from; p <= to && p + 1 <= len; ++p)
    if (m[p - 1] == '%' && m[p] == '/') return p;
  return 0;
}

// Last blank at positions hi down to lo (1-based), 0 when there is none.
int last_blank(const std::string& m, int hi, int lo) {
  for (int p = hi; p >= lo; --p)
    if (m[p - 1] == ' ') return p;
  return 0;
}

void write_traceback(ErrorState& s, int unit) {
  write_line(unit, "     Here is a traceback of subprogram calls in reverse order:");
  // Headings in columns 6-17, 38-47 and 50-59.
  write_line(unit, "     Routine name" + std::string(20, ' ') + "Error type  Error code");
  write_line(unit, "     " + std::string(12, '-') + std::string(20, ' ') + std::string(10, '-') + "  " +
                       std::string(10, '-'));
  for (int l = s.level; l >= 1; --l) {
    std::string line = "     " + display_name(s.name(l)) + right(s.ertype[l], 6) + "      " +
                       right(s.ercode[l], 6);
    if (l > 1 && (s.usrflg[l] & 1) == 0) line += "    (Called internally)";
    write_line(unit, line);
  }
}

}  // namespace
}  // namespace frame

void e1writ() {
  using namespace frame;
  ErrorState& s = state();
  if (s.msglen() <= 0) return;
  const int unit = umach(3);
  const std::string& m = s.msgsav;
  const int len = s.msglen();

  std::string_view name = s.rtname[s.level];
  name = name.substr(0, name.find(' '));
  std::string head(" ");
  head += std::to_string(s.ercode[s.level]);
  head += " from ";
  head += display_name(name);
  int room = 0;
  if (m.compare(0, 3, ".  ") != 0) {
    head += ".  ";
    room = kFirstRoom - static_cast<int>(head.size()) - 3;
  } else {
    room = kFirstRoom - static_cast<int>(head.size());
  }

  // First line: a forced break before R, all of it, or the last blank.
  int brk;          // position of the previous break (1-based)
  bool forced = false;
  bool done = false;
  std::string first;
  const int p = find_break(m, 1, len);
  if (p > 0 && p < room) {
    first = m.substr(0, p - 1);
    brk = p + 1;
    forced = true;
  } else if (len <= room) {
    first = m;
    brk = len;
    done = true;
  } else {
    const int b = last_blank(m, room, 2);
    first = m.substr(0, b - 1);
    brk = b;
  }
  write_line(unit, "");
  write_line(unit, std::string(" *** ") + type_word(s.ertype[s.level]) + " ERROR" + head + first);

  while (!done && brk < len) {
    int start = brk + 1;
    if (!forced && m[start - 1] == ' ') ++start;
    std::string text;
    const int f = find_break(m, brk + 1, brk + kContRoom);
    if (f > 0) {
      text = m.substr(start - 1, f - start);
      brk = f + 1;
      forced = true;
    } else if (brk + kContRoom >= len) {
      text = m.substr(start - 1);
      done = true;
    } else {
      const int b = last_blank(m, brk + kContRoom, start + 1);
      if (b > 0) {
        text = m.substr(start - 1, b - start + 1);
        brk = b;
      } else {
        text = m.substr(start - 1, brk + kContRoom - start + 1);
        brk = brk + kContRoom;
      }
      forced = false;
    }
    write_line(unit, " ***          " + text);
  }

  s.msgsav.clear();
  s.argbuf.clear();
  if (s.level > 2) write_traceback(s, unit);
}

}  // namespace zolm
