// The journal as a running copy keeps it: a file of fixed layout that the copy
// maps into its memory, so that recording what a press is about to hide costs
// a copy into shared pages (which outlive a killed process), not a file made
// and renamed before the first hide.
//
//   hidora-journal-slots 1 <capacity>\n      padded with blanks to 64 bytes
//   slot A: a 64-byte header, then <capacity> bytes of journal text
//   slot B: the same
//
// A slot's header is "slot <sequence> <length> <checksum>" (decimal, decimal,
// 16 hex digits of the 64-bit FNV-1a of the text), padded with blanks, ending
// in a line feed. Each write goes into the slot not written last: first the
// text, then the header with the next sequence number. A copy killed in the
// middle of a write leaves that slot's checksum wrong, and the other slot holds
// what was written before, whole. A reader takes the valid slot with the
// higher sequence number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hidora {

constexpr std::size_t kJournalSlotsHeaderBytes = 64;
constexpr std::size_t kJournalSlotHeaderBytes = 64;

// The file's first 64 bytes for slots of the given capacity.
std::string FormatJournalSlotsHeader(std::size_t capacity);
// A slot's 64-byte header for the given text.
std::string FormatJournalSlotHeader(std::uint64_t sequence, std::string_view text);
// Where slot 0 or 1 starts in a file of slots of the given capacity.
std::size_t JournalSlotOffset(std::size_t capacity, int slot);
// The file's size for slots of the given capacity.
std::size_t JournalSlotsFileSize(std::size_t capacity);
// The whole file with its text in slot 0 (sequence 1) and slot 1 empty: what
// is written when the file is made or must grow.
std::string FormatJournalSlotsFile(std::size_t capacity, std::string_view text);

// One write into a slot, as the stores that make it, in the order they must
// be made: the text, then the header that makes it the newest.
struct JournalSlotStore {
  std::size_t offset = 0;
  std::string_view bytes;
};
struct JournalSlotWrite {
  std::string header;  // the bytes the second store points at
  JournalSlotStore stores[2];
};
JournalSlotWrite MakeJournalSlotWrite(std::size_t capacity, int slot, std::uint64_t sequence, std::string_view text);

struct JournalSlotText {
  std::string_view text;
  std::uint64_t sequence = 0;
};
// A file of slots: the text of its newest whole slot, or nothing when no slot
// is whole (the file is damaged). Not a file of slots (a journal written whole
// by an older copy): the bytes themselves, sequence 0.
std::optional<JournalSlotText> JournalTextOf(std::string_view file);
// Whether the bytes start like a file of slots.
bool IsJournalSlotsFile(std::string_view file);

std::uint64_t JournalChecksum(std::string_view text);

}  // namespace hidora
