// An ordered list of window handles without duplicates, with constant-time
// membership: the engine asks "already held?" for every enumerated window, which
// would make a press quadratic in the number of windows with a plain list.
// The storage is flat (a deque of handles and an open-addressing index), so
// adding and removing windows does not allocate once per window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class WindowList {
 public:
  // Walks the held windows in order (removed entries are skipped).
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = WindowHandle;
    using difference_type = std::ptrdiff_t;
    using pointer = const WindowHandle*;
    using reference = const WindowHandle&;

    const_iterator() = default;
    const_iterator(std::deque<WindowHandle>::const_iterator at, std::deque<WindowHandle>::const_iterator end)
        : at_(at), end_(end) {
      SkipRemoved();
    }
    reference operator*() const { return *at_; }
    const_iterator& operator++() {
      ++at_;
      SkipRemoved();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    void SkipRemoved() {
      while (at_ != end_ && *at_ == 0) ++at_;
    }
    std::deque<WindowHandle>::const_iterator at_;
    std::deque<WindowHandle>::const_iterator end_;
  };

  bool Contains(WindowHandle window) const { return window != 0 && FindSlot(window) != kNoSlot; }
  // Both return false (and change nothing) when the window is already held, or
  // for 0, which is no window.
  bool AddTail(WindowHandle window);
  bool AddHead(WindowHandle window);
  bool Remove(WindowHandle window);
  void RemoveAll();

  std::size_t GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  const_iterator begin() const { return {order_.begin(), order_.end()}; }
  const_iterator end() const { return {order_.end(), order_.end()}; }
  // A copy of the handles in order, for loops that may run while the list
  // changes (a modal prompt lets other handlers run in the middle of a press).
  std::vector<WindowHandle> Items() const { return {begin(), end()}; }

 private:
  // Index entry: a held window and its sequence number. The window's place in
  // order_ is its sequence number minus headSequence_.
  struct Slot {
    WindowHandle window = 0;  // 0: empty
    std::int64_t sequence = 0;
  };
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  std::size_t FindSlot(WindowHandle window) const;
  std::size_t HomeOf(WindowHandle window) const;
  void Insert(WindowHandle window, std::int64_t sequence);
  void GrowIndex();
  void EraseSlot(std::size_t slot);
  void CompactIfSparse();

  std::deque<WindowHandle> order_;  // 0 marks a removed window
  std::vector<Slot> index_;         // linear probing; size a power of two, at most half full
  std::int64_t headSequence_ = 0;
  std::size_t count_ = 0;
};

}  // namespace hidora
