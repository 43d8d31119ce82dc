// The error frame: routine-name stack, error queries, the user-call switch
// and the print/stop actions; posting a message with its arguments is in
// frame/message.h.
//
// Calling order of every routine: push its name (a Routine guard), check its
// arguments (post, with its arguments, the message of each check that
// fails), test n1rty(0) and
// return early if a check failed, compute, and pop on every exit (the guard's
// destructor).
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/frame_state.h"
#include "frame/message.h"

namespace zolm {

// Error types.
enum ErrType : int { kNone = 0, kNote = 1, kAlert = 2, kWarning = 3, kFatal = 4, kTerminal = 5 };

void e1psh(std::string_view name);
void e1pop(std::string_view name);
int n1rty(int which);  // type at LEVEL+which (0: own level, 1: last callee's)
int n1rcd(int which);  // code at LEVEL+which
int iercd();           // n1rcd(1) when 1 <= n1rty(1) <= 4, else 0
void e1usr(std::string_view sw);  // "ON"/"on" or "OFF"/"off"
void erset(int iersvr, int ipact, int isact);
void e1tabl(int severity, int& ipatt, int& isatt);
void e1writ();  // writes the pending message and its traceback

namespace frame {
void push(std::string_view name, bool stable);  // E1PSH; a stable name is referenced, not copied
void enter_pending();  // pushes the names of the LazyRoutine scopes still pending
[[gnu::noinline]] void set_user_mark_slow(bool on);
// e1usr("ON") / e1usr("OFF") without the text test.
inline void set_user_mark(bool on) {
  ErrorState& s = frame_state.errors;
  if (!s.built) return set_user_mark_slow(on);
  s.usrflg[s.level + 1] = on ? -1 : 0;
}
}  // namespace frame

// Pushes a routine name for the lifetime of the guard and pops it on every
// exit path.  The name (normally a literal) must outlive the guard: the
// stack refers to it instead of copying it.  Enclosing LazyRoutine scopes
// that have not pushed yet push first, so the stack keeps its order.
class Routine {
 public:
  explicit Routine(std::string_view name) : name_(name) {
    if (frame::frame_state.errors.pending) frame::enter_pending();
    frame::push(name_, true);
  }
  ~Routine() { e1pop(name_); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // True when this routine's own level holds an error (type > 0).
  bool failed() const { return n1rty(0) > 0; }

 private:
  std::string_view name_;
};

// A routine name that is pushed only when the routine posts: most calls post
// nothing, and then a push and pop change nothing anyone can observe.  On a
// post the scope pushes the names of the enclosing scopes still pending,
// outermost first, then its own, so that at that moment the stack, the
// traceback and the hand-on of errors are what they would be had every
// routine pushed on entry; the destructor pops whatever was pushed.
//
// kOutcome marks a routine whose own level records the outcome of the call
// when it is the outermost scope (the special functions: what FC_IERCD(1)
// reads after a call the host made).  Such a scope that posts nothing makes,
// on exit, only the stores of a push and a pop that decide what the error
// queries read: its level's type and code 0.  The rest of a push and pop
// changes nothing observable: a pop sets the level above it to -1, which
// every level two above the top already holds (each pop leaves it so), and
// nothing reads a name above the top of the stack.
// kOnPost scopes leave the state untouched unless they post: their name
// appears only in a report (the kernels' and transforms' argument checks,
// the machine constants' range check).
//
// The name (a literal) must outlive the scope.
class LazyRoutine {
 public:
  enum Kind { kOnPost, kOutcome };
  explicit LazyRoutine(std::string_view name, Kind kind = kOnPost)
      : name_(name.data()), len_(static_cast<uint32_t>(name.size())), kind_(kind) {
    frame::ErrorState& s = frame::frame_state.errors;
    outer_ = s.pending;
    s.pending = this;
  }
  ~LazyRoutine() {
    frame::ErrorState& s = frame::frame_state.errors;
    if (pushed_) {
      e1pop(name());
    } else if (kind_ == kOutcome && outer_ == nullptr) {
      if (s.built && s.level < frame::kMaxLevel - 1) {
        const int l = s.level + 1;
        s.pushed = true;
        s.ertype[l] = 0;
        s.ercode[l] = 0;
      } else {  // a push or pop off its plain path (state not built, stack near full)
        enter_slow();
        e1pop(name());
      }
    }
    s.pending = outer_;
  }
  LazyRoutine(const LazyRoutine&) = delete;
  LazyRoutine& operator=(const LazyRoutine&) = delete;

  // Pushes this name (and the pending outer names) now.
  void enter() {
    if (!pushed_) enter_slow();
  }
  // Pushes if needed, then stores the arguments and posts the message.
  template <class... Args>
  void post(const Message& m, Args... args) {
    enter();
    zolm::post(m, args...);
  }

 private:
  friend void frame::enter_pending();
  [[gnu::noinline]] void enter_slow();
  std::string_view name() const { return {name_, len_}; }
  // Kept small: a scope costs a few stores when it posts nothing.
  const char* name_;
  LazyRoutine* outer_;
  uint32_t len_;
  uint8_t kind_;
  bool pushed_ = false;
};

// Posts a message with its arguments under a routine's name pushed only for
// that post.
template <class... Args>
void post_as(std::string_view name, const Message& m, Args... args) {
  LazyRoutine(name).post(m, args...);
}

// Brackets a call of a host function with the user-call switch, so that a
// library routine the host function calls counts as entered from host code.
class UserCall {
 public:
  UserCall() { frame::set_user_mark(true); }
  ~UserCall() { frame::set_user_mark(false); }
  UserCall(const UserCall&) = delete;
  UserCall& operator=(const UserCall&) = delete;
};

// Ends the process after a stop: closes the log (keeping it), exit code 1.
[[noreturn]] void stop_process();

}  // namespace zolm
