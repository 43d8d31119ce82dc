/*
 * Pushes pending scope names by recursion, outermost first, each once.
 */
#include "functions/name_scope.h"

namespace zolm::special {

void NameScope::enter() {
  if (pushed_) return;
  if (outer_) outer_->enter();
  frame::push(name_, true);
  pushed_ = true;
}

}  // namespace zolm::special
