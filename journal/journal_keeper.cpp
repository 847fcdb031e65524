#include "journal/journal_keeper.h"

#include <unordered_map>
#include <utility>

namespace hidora {

JournalKeeper::JournalKeeper(DesktopPort& desktop, JournalStore& store, JournalWriter self, std::wstring machine)
    : desktop_(desktop), store_(store) {
  journal_.writer = self;
  journal_.machine = std::move(machine);
}

void JournalKeeper::Record(const std::vector<HiddenWindowRecord>& owed) {
  // A window already written keeps what was read about it then: a press that
  // hides one more window costs the lookups of that window only.
  std::unordered_map<WindowHandle, const JournalEntry*> known;
  for (const JournalEntry& entry : journal_.entries) known.emplace(entry.record.window, &entry);

  // A program's windows are usually hidden together: its start time and name
  // are read once for all of them.
  struct ProcessFacts {
    std::uint64_t startTime = 0;
    std::wstring exeName;
  };
  std::unordered_map<ProcessId, ProcessFacts> processes;
  // What the last write read of a process serves this one too: a press writes
  // its windows in groups, each group before its hides, and the first group
  // has usually met the program already.
  for (const JournalEntry& entry : journal_.entries) {
    if (entry.record.programName.empty()) {
      processes.try_emplace(entry.record.process, ProcessFacts{entry.processStartTime, entry.exeName});
    }
  }

  std::vector<JournalEntry> entries;
  entries.reserve(owed.size());
  for (const HiddenWindowRecord& record : owed) {
    if (record.window == 0 || record.process == 0) continue;  // nothing a reader could check it against
    JournalEntry entry;
    auto found = known.find(record.window);
    if (found != known.end() && found->second->record.process == record.process) {
      entry = *found->second;
    } else {
      auto [facts, added] = processes.try_emplace(record.process);
      if (added) {
        facts->second.startTime = desktop_.ProcessStartTime(record.process);
        facts->second.exeName = desktop_.FirstModuleName(record.process);
      }
      entry.processStartTime = facts->second.startTime;
      // A Store app's frame is the frame host's window: it is named for its app.
      entry.exeName = record.programName.empty() ? facts->second.exeName : record.programName;
      entry.title = record.title ? *record.title : desktop_.GetWindowTitle(record.window);
    }
    entry.record = record;
    if (entries.size() < kJournalMaxWindows) entries.push_back(std::move(entry));
  }
  journal_.entries = std::move(entries);

  if (journal_.entries.empty()) {
    if (!written_.empty() || !lastWriteOk_) store_.WriteNothingOwed(FormatJournal(journal_));
    written_.clear();
    lastWriteOk_ = true;
    return;
  }
  std::string bytes = FormatJournal(journal_);
  if (bytes == written_ && lastWriteOk_) return;
  lastWriteOk_ = store_.Write(bytes);
  written_ = lastWriteOk_ ? std::move(bytes) : std::string();
}

}  // namespace hidora
