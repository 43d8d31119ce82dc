// Routine names of the special functions on the frame's stack.
//
// Every routine here has a name, but most calls post nothing, and then a
// push and pop change nothing that anyone can observe.  A NameScope
// therefore pushes its name only when the routine is about to post, except
// the outermost scope (the routine a host or another subsystem called),
// which pushes at once: its level records the outcome of the call.  Before
// pushing it pushes the names of the enclosing scopes that are still
// pending, outermost first, so that at the moment of a post the stack, the
// traceback and the hand-on of errors are what they would be had every
// routine pushed on entry.  The destructor pops whatever was pushed.
#pragma once

#include <cstddef>
#include <string_view>

#include "frame/errors.h"
#include "functions/function_state.h"

namespace zolm::special {

class NameScope {
 public:
  // Names are string literals: they outlive the scope.
  template <std::size_t N>
  explicit NameScope(const char (&name)[N]) : name_(name, N - 1), outer_(functions.scope_top) {
    functions.scope_top = this;
    if (!outer_) enter();
  }
  ~NameScope() {
    if (pushed_) e1pop(name_);
    functions.scope_top = outer_;
  }
  NameScope(const NameScope&) = delete;
  NameScope& operator=(const NameScope&) = delete;

  // Pushes this name (and the pending outer names) now.
  void enter();
  // Pushes if needed, then posts the message at this routine's level.  The
  // message's arguments may be stored before the push.
  void post(const Message& m) {
    enter();
    zolm::post(m);
  }

 private:
  std::string_view name_;
  NameScope* outer_;
  bool pushed_ = false;
};

}  // namespace zolm::special
