// The error frame: routine-name stack, message posting, argument setters,
// error queries, the user-call switch and the print/stop actions.
//
// Calling order of every routine: push its name (a Routine guard), check its
// arguments (store arguments with the setters, then post), test n1rty(0) and
// return early if a check failed, compute, and pop on every exit (the guard's
// destructor).
#pragma once

#include <complex>
#include <initializer_list>
#include <string_view>

namespace zolm {

// Error types.
enum ErrType : int { kNone = 0, kNote = 1, kAlert = 2, kWarning = 3, kFatal = 4, kTerminal = 5 };

void e1psh(std::string_view name);
void e1pop(std::string_view name);
void e1mes(int type, int code, std::string_view text);

// Message-argument setters: index 1..9 per kind; the first record of a kind
// and index wins until the next post clears them.
void e1argi(int index, int value);
void e1argd(int index, double value);
void e1argr(int index, float value);
void e1argl(int index, std::string_view text);
void e1argc(int index, std::complex<float> value);
void e1argz(int index, std::complex<double> value);

int n1rty(int which);  // type at LEVEL+which (0: own level, 1: last callee's)
int n1rcd(int which);  // code at LEVEL+which
int iercd();           // n1rcd(1) when 1 <= n1rty(1) <= 4, else 0
void e1usr(std::string_view sw);  // "ON"/"on" or "OFF"/"off"
void erset(int iersvr, int ipact, int isact);
void e1tabl(int severity, int& ipatt, int& isatt);
void e1writ();  // writes the pending message and its traceback

// A routine's message: its type, code and text, kept in a table beside it.
struct Message {
  int type;
  int code;
  std::string_view text;
};
inline void post(const Message& m) { e1mes(m.type, m.code, m.text); }
// Stores the integers as arguments I1, I2, ... of the message, then posts it.
void post(const Message& m, std::initializer_list<int> ints);

namespace frame {
void push(std::string_view name, bool stable);  // E1PSH; a stable name is referenced, not copied
void set_user_mark(bool on);  // e1usr("ON") / e1usr("OFF") without the text test
}

// Pushes a routine name for the lifetime of the guard and pops it on every
// exit path.  The name (normally a literal) must outlive the guard: the
// stack refers to it instead of copying it.
class Routine {
 public:
  explicit Routine(std::string_view name) : name_(name) { frame::push(name_, true); }
  ~Routine() { e1pop(name_); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // True when this routine's own level holds an error (type > 0).
  bool failed() const { return n1rty(0) > 0; }

 private:
  std::string_view name_;
};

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
