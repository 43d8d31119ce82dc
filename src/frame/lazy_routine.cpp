// Routine names pushed only when a routine posts.
#include "frame/errors.h"

namespace zolm {

void LazyRoutine::enter_slow() {
  if (outer_) outer_->enter();
  frame::push(name(), true);
  pushed_ = true;
}

void frame::enter_pending() {
  if (LazyRoutine* top = frame_state.errors.pending) top->enter();
}

void post_as(std::string_view name, const Message& m, std::initializer_list<int> ints) {
  LazyRoutine(name).post(m, ints);
}

void post_as(std::string_view name, const Message& m, std::string_view l1) {
  LazyRoutine r(name);
  r.enter();
  e1argl(1, l1);
  zolm::post(m);
}

}  // namespace zolm
