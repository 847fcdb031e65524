#include "engine/window_list.h"

namespace hidora {

namespace {

constexpr std::size_t kFirstIndexSize = 16;

}  // namespace

std::size_t WindowList::HomeOf(WindowHandle window) const {
  // Handles are multiples of small powers of two: mix the bits (Fibonacci
  // hashing) before masking.
  const std::uint64_t mixed = static_cast<std::uint64_t>(window) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(mixed >> 32) & (index_.size() - 1);
}

std::size_t WindowList::FindSlot(WindowHandle window) const {
  if (index_.empty()) return kNoSlot;
  for (std::size_t slot = HomeOf(window);; slot = (slot + 1) & (index_.size() - 1)) {
    if (index_[slot].window == window) return slot;
    if (index_[slot].window == 0) return kNoSlot;
  }
}

void WindowList::Insert(WindowHandle window, std::int64_t sequence) {
  if ((count_ + 1) * 2 > index_.size()) GrowIndex();
  std::size_t slot = HomeOf(window);
  while (index_[slot].window != 0) slot = (slot + 1) & (index_.size() - 1);
  index_[slot] = {window, sequence};
  ++count_;
}

void WindowList::GrowIndex() {
  std::vector<Slot> old = std::move(index_);
  index_.assign(old.empty() ? kFirstIndexSize : old.size() * 2, Slot{});
  for (const Slot& entry : old) {
    if (entry.window == 0) continue;
    std::size_t slot = HomeOf(entry.window);
    while (index_[slot].window != 0) slot = (slot + 1) & (index_.size() - 1);
    index_[slot] = entry;
  }
}

void WindowList::EraseSlot(std::size_t slot) {
  // Backward-shift deletion: entries after the hole that could live in it move
  // back, so lookups never need tombstones.
  const std::size_t mask = index_.size() - 1;
  std::size_t hole = slot;
  for (std::size_t next = (hole + 1) & mask; index_[next].window != 0; next = (next + 1) & mask) {
    const std::size_t home = HomeOf(index_[next].window);
    // Move the entry when its home is not in the cyclic range (hole, next].
    const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (!homeAfterHole) {
      index_[hole] = index_[next];
      hole = next;
    }
  }
  index_[hole] = Slot{};
  --count_;
}

bool WindowList::AddTail(WindowHandle window) {
  if (window == 0 || Contains(window)) return false;
  const std::int64_t sequence = headSequence_ + static_cast<std::int64_t>(order_.size());
  order_.push_back(window);
  Insert(window, sequence);
  return true;
}

bool WindowList::AddHead(WindowHandle window) {
  if (window == 0 || Contains(window)) return false;
  order_.push_front(window);
  --headSequence_;
  Insert(window, headSequence_);
  return true;
}

bool WindowList::Remove(WindowHandle window) {
  if (window == 0) return false;
  const std::size_t slot = FindSlot(window);
  if (slot == kNoSlot) return false;
  order_[static_cast<std::size_t>(index_[slot].sequence - headSequence_)] = 0;
  EraseSlot(slot);
  CompactIfSparse();
  return true;
}

void WindowList::CompactIfSparse() {
  // Removed entries are dropped from the order once they outnumber the held
  // ones, which keeps walking and removing linear overall.
  if (order_.size() <= 2 * count_ + kFirstIndexSize) return;
  std::deque<WindowHandle> held;
  for (WindowHandle window : order_) {
    if (window != 0) held.push_back(window);
  }
  order_ = std::move(held);
  headSequence_ = 0;
  for (std::size_t position = 0; position < order_.size(); ++position) {
    index_[FindSlot(order_[position])].sequence = static_cast<std::int64_t>(position);
  }
}

void WindowList::RemoveAll() {
  order_.clear();
  headSequence_ = 0;
  if (count_ != 0) index_.assign(index_.size(), Slot{});
  count_ = 0;
}

}  // namespace hidora
