#include "frame/workspace.h"

namespace zolm::frame {

WorkspaceState& workspace_state() {
  static WorkspaceState state;
  return state;
}

void post_storage(const Message& storage, std::initializer_list<int64_t> sizes) {
  int index = 1;
  for (int64_t v : sizes) e1argi(index++, static_cast<int>(v));
  post(storage);
}

}  // namespace zolm::frame
