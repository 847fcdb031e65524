// An ordered list of process-snapshot entries with a side index by process id:
// the window enumerations ask "is this window's process in the list?" once per
// window, which a linear walk would make quadratic on a crowded desktop.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class ProcessEntryList {
 public:
  using const_iterator = std::vector<ProcessEntry>::const_iterator;

  // Keeps a copy of the entry at the tail (the list owns its entries).
  void AddTail(const ProcessEntry& entry);
  void RemoveAll();

  bool ContainsProcess(ProcessId process) const { return firstByProcess_.count(process) != 0; }
  // The first entry with this process id, or nullptr.
  const ProcessEntry* FindProcess(ProcessId process) const;

  std::size_t GetCount() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<ProcessEntry> entries_;
  std::unordered_map<ProcessId, std::size_t> firstByProcess_;
};

}  // namespace hidora
