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

}  // namespace zolm
