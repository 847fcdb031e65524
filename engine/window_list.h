// An ordered list of window handles without duplicates, with constant-time
// membership: the engine asks "already held?" for every enumerated window, which
// would make a press quadratic in the number of windows with a plain list.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class WindowList {
 public:
  using const_iterator = std::list<WindowHandle>::const_iterator;

  bool Contains(WindowHandle window) const { return index_.count(window) != 0; }
  // Both return false (and change nothing) when the window is already held.
  bool AddTail(WindowHandle window);
  bool AddHead(WindowHandle window);
  bool Remove(WindowHandle window);
  void RemoveAll();

  std::size_t GetCount() const { return order_.size(); }
  bool IsEmpty() const { return order_.empty(); }
  const_iterator begin() const { return order_.begin(); }
  const_iterator end() const { return order_.end(); }
  // A copy of the handles in order, for loops that may run while the list
  // changes (a modal prompt lets other handlers run in the middle of a press).
  std::vector<WindowHandle> Items() const { return {order_.begin(), order_.end()}; }

 private:
  std::list<WindowHandle> order_;
  std::unordered_map<WindowHandle, std::list<WindowHandle>::iterator> index_;
};

}  // namespace hidora
