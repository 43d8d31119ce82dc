// Routine-name stack, posting, queries, user-call switch and actions.
#include "frame/errstate.h"

#include <algorithm>
#include <cstring>

#include "frame/errors.h"
#include "frame/frame_state.h"

namespace zolm {
namespace frame {

namespace {

// Fills the state in place with level 1 as the host's own level, named USER. The field pending
// stays as it is, because a LazyRoutine scope registers itself there before anything may have
// built the state; clearing it here would lose those scopes.
void build(ErrorState& s) {
  s.built = true;
  s.msgsav.clear();
  s.argbuf.clear();
  for (int l = 1; l <= kMaxLevel + 1; ++l) set_name(s, l, "");
  set_name(s, 1, "USER");
  s.usrflg.fill(0);
  // Level 2 is the first one pushed above USER, so a routine there counts as called by the host
  // until set_user_mark says otherwise. The mark is -1 or 0, and readers test its lowest bit.
  s.usrflg[2] = -1;
  s.level = 1;
  s.ertype.fill(-1);
  s.ercode.fill(-1);
  s.ertype[1] = 0;
  s.ercode[1] = 0;
  s.iprtab = kDefPrt;
  s.isttab = kDefStp;
  s.pend6 = s.pend7 = 0;
}

}  // namespace

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

ErrorState& raw_state() { return frame_state.errors; }

ErrorState& state() {
  ErrorState& s = frame_state.errors;
  if (!s.built) build(s);
  return s;
}

namespace {
// The name cut to 32 characters, without trailing blanks.
std::string_view stack_name(std::string_view name) {
  if (name.size() > static_cast<size_t>(kNameLen)) name = name.substr(0, kNameLen);
  return trim_right(name);
}
}  // namespace

// Trimming and cutting come first, so at most 32 characters are copied and they fit the level's
// row in rtcopy. The stored view then points into the state itself, so the state must stay where
// it is in memory.
void set_name(ErrorState& s, int level, std::string_view name, bool stable) {
  const std::string_view n = stack_name(name);
  if (stable) {
    s.rtname[level] = n;
  } else {
    std::memcpy(s.rtcopy[level].data(), n.data(), n.size());
    s.rtname[level] = std::string_view(s.rtcopy[level].data(), n.size());
  }
}

// Equal address and length settle the usual case without reading the text. Otherwise the name is
// trimmed and cut as the stored one was, so "ERSET  " matches a stored "ERSET".
bool same_name(const ErrorState& s, int level, std::string_view name) {
  const std::string_view stored = s.rtname[level];
  if (stored.data() == name.data() && stored.size() == name.size()) return true;
  const std::string_view n = stack_name(name);
  return n == stored;
}

void write_direct(std::string_view msg) {
  ErrorState& s = state();
  s.msgsav.assign(msg);
  e1writ();
}

}  // namespace frame

using frame::ErrorState;
using frame::state;

void e1psh(std::string_view name) { frame::push(name, false); }

namespace {
[[gnu::noinline]] void push_slow(std::string_view name, bool stable);
}

void frame::push(std::string_view name, bool stable) {
  // Fast path of a guard's literal name: referenced as it stands.
  ErrorState& s = frame::raw_state();
  // The name tests admit just those names that stack_name would return unchanged, so the view can
  // be stored untrimmed. The empty test must precede back(), which is undefined on an empty view.
  if (stable && s.built && s.level < frame::kMaxLevel && !name.empty() &&
      name.size() <= static_cast<size_t>(frame::kNameLen) && name.back() != ' ') {
    const int l = ++s.level;
    s.pushed = true;
    s.rtname[l] = name;
    s.ertype[l] = 0;
    s.ercode[l] = 0;
    return;
  }
  push_slow(name, stable);
}

namespace {
// Takes the pushes the fast path declines: state not built yet, a name to copy, cut or trim, or a
// full stack.
void push_slow(std::string_view name, bool stable) {
  ErrorState& s = state();
  if (s.level >= frame::kMaxLevel) {
    post({5, 1, "Error condition in E1PSH.  Push would cause stack level to exceed %(I1). "},
         I{frame::kMaxLevel});
    stop_process();
  }
  s.pushed = true;
  ++s.level;
  frame::set_name(s, s.level, name, stable);
  s.ertype[s.level] = 0;
  s.ercode[s.level] = 0;
}
}  // namespace

namespace {
// A stop decided at a pop happens before the level is left.
void pop_actions(ErrorState& s) {
  const int t = s.ertype[s.level];
  const bool from_host = (s.usrflg[s.level] & 1) != 0;
  // Types 2 to 7 pass to the caller's level with their code; a note (type 1) stays behind. A fatal
  // error raised two routines deep thus travels down pop by pop until it reaches the level marked
  // as entered from the host, where types 1 to 4 are printed and may stop.
  if (t >= 2 && t <= 7) {
    s.ertype[s.level - 1] = t;
    s.ercode[s.level - 1] = s.ercode[s.level];
  }
  if (t >= 1 && t <= 4) {
    if (s.iprtab[t] == 1 && from_host) e1writ();
    if (s.isttab[t] == 1 && from_host) stop_process();
  } else if (t >= 5 && t <= 7) {
    if (s.iprtab[t] == 1) e1writ();
    if (t == 5) {
      if (s.isttab[5] == 1) stop_process();
    } else if (from_host) {
      int stop = 0;  // deferred stop decision of types 6 and 7
      // If both are pending, type 7 is looked at last and its action decides: with the default
      // table 6 gives 0, then 7 gives 1, and the process stops.
      if (s.pend6 > 0) {
        stop = s.isttab[6];
        s.pend6 = 0;
      }
      if (s.pend7 > 0) {
        stop = s.isttab[7];
        s.pend7 = 0;
      }
      if (stop != 0) stop_process();
    }
  }
}
}  // namespace

namespace {
[[gnu::noinline]] void pop_slow(std::string_view name);
}

void e1pop(std::string_view name) {
  // Fast path: the guard's own name on top and no error at its level.
  ErrorState& s = frame::raw_state();
  const int l = s.level;
  // A copied name lives in rtcopy and so fails the address test; pop_slow then compares it by
  // text. A nonzero type also goes there, as it needs pop_actions.
  if (s.built && l > 1 && l < frame::kMaxLevel && s.ertype[l] == 0 &&
      s.rtname[l].data() == name.data() && s.rtname[l].size() == name.size()) {
    s.ertype[l + 1] = -1;
    s.ercode[l + 1] = -1;
    s.level = l - 1;
    return;
  }
  pop_slow(name);
}

namespace {
void pop_slow(std::string_view name) {
  ErrorState& s = state();
  if (s.level <= 1) {
    // Gives the report a level of its own above the host's.
    e1psh("E1POP");
    post({5, 1, "Error condition in E1POP.  Cannot pop from %(L1) because stack is empty."},
         L{name});
    stop_process();
  }
  if (!frame::same_name(s, s.level, name)) {
    post({5, 2, "Error condition in E1POP.  %(L1) does not match the name %(L2) in the stack."},
         L{name}, L{s.name(s.level)});
    stop_process();
  }
  if (s.ertype[s.level] != 0) pop_actions(s);
  // The level being left keeps its type and code, which the caller reads as n1rty(1) and n1rcd(1);
  // just the one above it is reset. At level 50 there is nothing to reset, as no push reaches 51.
  if (s.level < frame::kMaxLevel) {
    s.ertype[s.level + 1] = -1;
    s.ercode[s.level + 1] = -1;
  }
  --s.level;
}
}  // namespace

// Type -1 keeps the level's present type and a negative code keeps its code. Type 0 or code 0
// drops the pending text and arguments.
void e1mes(int type, int code, std::string_view text) {
  ErrorState& s = state();
  if (type != -1) s.ertype[s.level] = type;
  if (type < -1 || type > 7) {
    frame::write_direct(".  Error from E1MES.  Illegal error type specified.");
    stop_process();
  }
  if (code >= 0) s.ercode[s.level] = code;
  if (type == 0 || code == 0) {
    s.msgsav.clear();
    s.argbuf.clear();
    return;
  }
  // An empty or single-blank text leaves the pending message as it was. Expansion has to run
  // before argbuf is cleared, since the placeholders are filled from it.
  if (!(text.empty() || text == " ")) frame::expand_message(text.substr(0, frame::kMsgMax));
  // Read back from the level, because the type argument may have been -1. Types 5 to 7 print here
  // at once, whoever called; types 1 to 4 wait for the pop.
  const int t = s.ertype[s.level];
  if (t == 6) s.pend6 = 1;
  if (t == 7) s.pend7 = 1;
  if (t >= 5 && t <= 7 && s.iprtab[t] == 1) e1writ();
  s.argbuf.clear();
}

namespace {
int query(const std::array<int, frame::kMaxLevel + 2>& tab, int which, std::string_view who) {
  ErrorState& s = frame::raw_state();
  if (which == 0 || which == 1) {
    // Before the host's first call of a routine that pushes a name, both
    // readings are 0 (the initial table still holds -1 at level 2).
    if (!s.built || !s.pushed) return 0;
    return tab[s.level + which];
  }
  // A bad selector is recorded directly at the current level as type 5, code 1, and ends the
  // process whatever the action tables say.
  ErrorState& b = state();
  b.ertype[b.level] = 5;
  b.ercode[b.level] = 1;
  frame::write_direct(std::string(".  The argument passed to ") + std::string(who) +
                      " must be 0 or 1.");
  stop_process();
}
}  // namespace

int n1rty(int which) { return query(frame::raw_state().ertype, which, "N1RTY"); }
int n1rcd(int which) { return query(frame::raw_state().ercode, which, "N1RCD"); }

// A callee that left type 3 with code 12 gives 12; types 0 and 5 to 7 give 0.
int iercd() {
  const int t = n1rty(1);
  return (t >= 1 && t <= 4) ? n1rcd(1) : 0;
}

void frame::set_user_mark_slow(bool on) {
  // The state must be built before the mark is set, as build resets the whole of usrflg.
  ErrorState& s = state();
  s.usrflg[s.level + 1] = on ? -1 : 0;
}

// Trailing blanks are ignored, but mixed case such as "On" is rejected with a type 5 message.
void e1usr(std::string_view sw) {
  const std::string_view v = frame::trim_right(sw);
  if (v == "ON" || v == "on") return frame::set_user_mark(true);
  if (v == "OFF" || v == "off") return frame::set_user_mark(false);
  post({5, 1,
        "Invalid value for SWITCH in call to E1USR.  SWITCH must be set to 'ON' or 'OFF'.  "
        "SWITCH = '%(L1)' "},
       L{sw});
}

namespace {
constexpr Message kErsetMessages[] = {
    {5, 1, "Invalid error severity level indicator.  IERSVR must be 0 to 5.  IERSVR = %(I1)"},
    {5, 2, "Invalid value specified for printing action.  IPACT must be -1 to 2.  IPACT = %(I1)"},
    {5, 3, "Invalid value specified for stopping action.  ISACT must be -1 to 2.  ISACT = %(I1)"},
};
constexpr Message kE1tablPrint = {
    5, 1,
    "Invalid value specified for print table attribute.  IPATT must be -1, 0, 1, or 2.  IPATT = %(I1)"};
constexpr Message kE1tablStop = {
    5, 1,
    "Invalid value specified for stop table attribute.  ISATT must be -1, 0, 1, or 2.  ISATT = %(I1)"};

bool action_ok(int a) { return a >= -1 && a <= 2; }

// Action -1 matches neither test and so leaves the entries unchanged; 2 restores the defaults.
void set_action(std::array<int, 8>& tab, const std::array<int, 8>& def, int lo, int hi, int act) {
  for (int t = lo; t <= hi; ++t) {
    if (act == 0 || act == 1) tab[t] = act;
    if (act == 2) tab[t] = def[t];
  }
}
}  // namespace

// All three arguments are checked before returning, and the tables change only if none failed.
// Types 6 and 7 follow the settings of 3 and 4; severity 0 already covers 1 to 7, so erset(0, -1,
// 0) turns off every stop and leaves printing alone.
void erset(int iersvr, int ipact, int isact) {
  Routine guard("ERSET");
  if (iersvr < 0 || iersvr > 5) post(kErsetMessages[0], I{iersvr});
  if (!action_ok(ipact)) post(kErsetMessages[1], I{ipact});
  if (!action_ok(isact)) post(kErsetMessages[2], I{isact});
  if (n1rty(0) != 0) return;
  e1tabl(iersvr, ipact, isact);
  if (iersvr == 3) e1tabl(6, ipact, isact);
  if (iersvr == 4) e1tabl(7, ipact, isact);
}

// Severity 0 to 7 sets the tables and -1 to -7 reads the entries of type 1 to 7 back through the
// two references. It pushes no name, so its messages fall under the caller's.
void e1tabl(int severity, int& ipatt, int& isatt) {
  ErrorState& s = state();
  // A reading call skips the checks because its arguments are outputs. When setting, both are
  // checked before either table is touched, so a bad stop action cannot leave the print action
  // half applied.
  if (severity >= 0) {
    bool bad = false;
    if (!action_ok(ipatt)) {
      post(kE1tablPrint, I{ipatt});
      bad = true;
    }
    if (!action_ok(isatt)) {
      post(kE1tablStop, I{isatt});
      bad = true;
    }
    if (bad) return;
  }
  if (severity == 0) {
    set_action(s.iprtab, frame::kDefPrt, 1, 7, ipatt);
    set_action(s.isttab, frame::kDefStp, 1, 7, isatt);
  } else if (severity >= 1 && severity <= 7) {
    set_action(s.iprtab, frame::kDefPrt, severity, severity, ipatt);
    set_action(s.isttab, frame::kDefStp, severity, severity, isatt);
  } else if (severity >= -7 && severity <= -1) {
    ipatt = s.iprtab[-severity];
    isatt = s.isttab[-severity];
  }
}

}  // namespace zolm
