// The journal's files: one per running copy, named after its process id, in the
// program's folder beside config.ini, or in the user's local application-data
// folder when the program's folder cannot be written (a copy unpacked under
// Program Files, a read-only share).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "journal/journal_keeper.h"

namespace hidora {

// The folders a journal may be in, the preferred one first: the running
// executable's folder, then %LOCALAPPDATA%\Hidora\ (each with a trailing
// backslash).
std::vector<std::wstring> JournalFolders();
// "hidora-journal-<pid>.txt".
std::wstring JournalFileName(ProcessId writer);
// Every journal file in the folders, with its full path.
std::vector<std::wstring> FindJournalFiles(const std::vector<std::wstring>& folders);
// A journal file's bytes; empty when it is larger than any journal we write
// (the reader takes that as damage); nothing when it cannot be opened or read
// now (gone, or being replaced): such a file is passed over, never removed.
std::optional<std::string> ReadJournalFile(const std::wstring& path);

// This process as a journal's writer, and the computer's name.
JournalWriter CurrentJournalWriter();
std::wstring ComputerName();

// One copy's journal. Writes a temporary file beside the journal and moves it
// over the old one, so that the journal on disk is always whole; moves on to
// the next folder when one cannot be written.
class Win32JournalStore final : public JournalStore {
 public:
  Win32JournalStore(std::vector<std::wstring> folders, ProcessId writer);
  bool Write(std::string_view bytes) override;
  void Remove() override;
  // The file written last; empty before the first write or after a removal.
  const std::wstring& Path() const { return path_; }

 private:
  std::vector<std::wstring> folders_;
  std::wstring fileName_;
  std::wstring path_;
};

}  // namespace hidora
