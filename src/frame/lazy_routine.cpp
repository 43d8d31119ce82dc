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

}  // namespace zolm
