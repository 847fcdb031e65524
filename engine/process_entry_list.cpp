/*
 * Appends entries to a vector and maps each process id to the position of its first entry, so a
 * lookup is one hash probe.
 */
#include "engine/process_entry_list.h"

namespace hidora {

void ProcessEntryList::AddTail(const ProcessEntry& entry) {
  // emplace leaves a key that is already there alone, so a repeated process id stays mapped to its
  // first entry.
  firstByProcess_.emplace(entry.th32ProcessID, entries_.size());
  entries_.push_back(entry);
}

void ProcessEntryList::RemoveAll() {
  entries_.clear();
  firstByProcess_.clear();
}

const ProcessEntry* ProcessEntryList::FindProcess(ProcessId process) const {
  auto found = firstByProcess_.find(process);
  return found == firstByProcess_.end() ? nullptr : &entries_[found->second];
}

}  // namespace hidora
