// The journal of hidden windows: what one running copy of the program owes a
// show, written to disk so that another process (the guard, the next start, the
// rescue command) can put the windows back when this copy cannot.
//
// Text, UTF-8, one record per line, fields separated by one blank:
//
//   hidora-journal 1
//   writer <pid> <start time>
//   machine <name>
//   window <handle> <pid> <start time> <z-order> <hidden with> <above> <flags>
//          <show> <min x> <min y> <max x> <max y> <left> <top> <right> <bottom>
//          <exe> <title>
//   ...
//   end <number of window lines>
//
// (one line per window; wrapped here only). Numbers are decimal. Texts are
// UTF-8 with every byte below 0x21, 0x7F and "%" written as %XX; "-" alone is
// the empty text. The closing line tells a complete file from a cut one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hidden_journal_port.h"
#include "platform/win_types.h"

namespace hidora {

constexpr int kJournalVersion = 1;

// Limits on what the reader accepts: a journal is written by us, so anything
// larger is damage or someone else's file, and is refused whole.
constexpr std::size_t kJournalMaxBytes = 8u << 20;
constexpr std::size_t kJournalMaxLineBytes = 16u << 10;
constexpr std::size_t kJournalMaxWindows = 4096;
constexpr std::size_t kJournalMaxTitleChars = 499;
constexpr std::size_t kJournalMaxNameChars = 260;
// A running copy's file holds the journal twice (see journal_slots.h).
constexpr std::size_t kJournalMaxFileBytes = 2 * kJournalMaxBytes + 4096;

// A running copy of the program: an id alone is not enough, since the system
// hands ids of ended processes to new ones.
struct JournalWriter {
  ProcessId process = 0;
  std::uint64_t startTime = 0;
  bool operator==(const JournalWriter&) const = default;
};

struct JournalEntry {
  HiddenWindowRecord record;
  std::uint64_t processStartTime = 0;  // of record.process; 0 when it could not be read
  // Of record.process, as the system reported it; for a Store app's frame,
  // the app's (the frame host's window goes by the app it shows).
  std::wstring exeName;
  std::wstring title;                  // for a person reading the file
};

struct Journal {
  JournalWriter writer;
  std::wstring machine;
  std::vector<JournalEntry> entries;
};

enum class JournalReadStatus {
  kOk,
  kEmpty,         // no bytes at all
  kOtherVersion,  // our header with another version number: its reader is another program
  kCorrupt,       // anything else that is not a complete journal of this version
};

struct JournalRead {
  JournalReadStatus status = JournalReadStatus::kCorrupt;
  Journal journal;  // filled only for kOk
};

std::string FormatJournal(const Journal& journal);
// Never trusts the bytes: sizes are bounded, every field is checked, and
// anything malformed refuses the whole file.
JournalRead ParseJournal(std::string_view bytes);

// The text escaping of the format, exposed for the tests.
std::string EscapeJournalText(std::wstring_view text);
// False when the token is not a well-formed escaped text.
bool UnescapeJournalText(std::string_view token, std::wstring& text);

}  // namespace hidora
