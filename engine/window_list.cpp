#include "engine/window_list.h"

namespace hidora {

bool WindowList::AddTail(WindowHandle window) {
  if (Contains(window)) return false;
  order_.push_back(window);
  index_.emplace(window, std::prev(order_.end()));
  return true;
}

bool WindowList::AddHead(WindowHandle window) {
  if (Contains(window)) return false;
  order_.push_front(window);
  index_.emplace(window, order_.begin());
  return true;
}

bool WindowList::Remove(WindowHandle window) {
  auto found = index_.find(window);
  if (found == index_.end()) return false;
  order_.erase(found->second);
  index_.erase(found);
  return true;
}

void WindowList::RemoveAll() {
  order_.clear();
  index_.clear();
}

}  // namespace hidora
