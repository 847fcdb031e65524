// The running copy's side of the journal: what the engine says it owes is
// completed with what identifies each window's process (start time, executable
// name) and its title, and written out whole each time it changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "platform/desktop_port.h"
#include "platform/hidden_journal_port.h"
#include "platform/journal_store_port.h"

namespace hidora {

class JournalKeeper final : public HiddenJournalPort {
 public:
  JournalKeeper(DesktopPort& desktop, JournalStore& store, JournalWriter self, std::wstring machine);

  // An empty list removes the file. A list that gives the same journal as the
  // last one writes nothing.
  void Record(const std::vector<HiddenWindowRecord>& owed) override;
  // Nothing is owed any more (the program showed everything on its way out).
  void Clear() { Record({}); }

  // What the file says now: the entries this copy owes.
  const Journal& Current() const { return journal_; }
  // False when the last write failed (the file says less than is owed).
  bool LastWriteOk() const { return lastWriteOk_; }

 private:
  DesktopPort& desktop_;
  JournalStore& store_;
  Journal journal_;
  std::string written_;  // the bytes on disk; empty: no file
  bool lastWriteOk_ = true;
};

}  // namespace hidora
