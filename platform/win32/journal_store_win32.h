// The journal's files: one per running copy, named after its process id, in the
// program's folder beside config.ini, or in the user's local application-data
// folder when the program's folder cannot be written (a copy unpacked under
// Program Files, a read-only share).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "platform/journal_store_port.h"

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

// One copy's journal: a file of two slots (journal/journal_slots.h), made
// whole under a temporary name and moved into place at the first write, then
// mapped into memory for the rest of the run, so that a write before a hide is
// a copy into the mapped pages. It grows the same way when a journal outgrows
// its slots, and moves on to the next folder when one cannot be written. When
// nothing is owed it keeps the file, saying so, for the next hide; it removes
// it when it is destroyed with nothing owed.
class Win32JournalStore final : public JournalStore {
 public:
  Win32JournalStore(std::vector<std::wstring> folders, ProcessId writer);
  ~Win32JournalStore() override;
  Win32JournalStore(const Win32JournalStore&) = delete;
  Win32JournalStore& operator=(const Win32JournalStore&) = delete;

  bool Write(std::string_view bytes) override;
  bool WriteNothingOwed(std::string_view bytes) override;
  void Remove() override;
  // The file written last; empty before the first write or after a removal.
  const std::wstring& Path() const { return path_; }

 private:
  class Mapping;
  // Makes the file whole with the bytes in it, in the first folder that
  // takes it, and maps it.
  bool Create(std::string_view bytes);
  void Unmap();

  std::vector<std::wstring> folders_;
  std::wstring fileName_;
  std::wstring path_;
  std::unique_ptr<Mapping> mapping_;
  bool nothingOwed_ = true;
};

}  // namespace hidora
