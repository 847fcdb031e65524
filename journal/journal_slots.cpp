/*
 * Builds and reads the two-slot journal file. A writer makes the whole file once with
 * FormatJournalSlotsFile, then for each later write applies the two stores from
 * MakeJournalSlotWrite in order, text before header, so a header only ever vouches for text
 * already in place. JournalTextOf checks both slots against their checksums, keeps the newer whole
 * one, and passes bytes without the magic through unchanged.
 */
#include "journal/journal_slots.h"

#include <charconv>
#include <cstdio>

namespace hidora {

namespace {

constexpr std::string_view kSlotsMagic = "hidora-journal-slots";
constexpr std::string_view kSlotMagic = "slot";
constexpr int kSlotsVersion = 1;

// Cuts or pads the line to exactly width bytes, the last a line feed: with width 64, a
// 20-character line gets 43 blanks, and a 70-character one keeps its first 63.
std::string PaddedLine(std::string line, std::size_t width) {
  if (line.size() + 1 > width) line.resize(width - 1);
  line.resize(width - 1, ' ');
  line.push_back('\n');
  return line;
}

// The blank-separated fields of a padded header line (without its line feed).
bool NextField(std::string_view& line, std::string_view& field) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const std::size_t end = line.find(' ');
  field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return true;
}

template <typename Number>
bool ParseField(std::string_view& line, Number& value, int base = 10) {
  std::string_view field;
  if (!NextField(line, field)) return false;
  // The whole field must be digits of the base, so "12x" fails on its last character, and a value
  // too large for Number fails with a range error instead of wrapping.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  return error == std::errc() && end == field.data() + field.size();
}

// The line of a 64-byte header without its line feed; empty when it is not one.
std::string_view HeaderLine(std::string_view file, std::size_t at, std::size_t width) {
  // A file too short for the header, or one without a line feed as its last byte, gives an empty
  // view, in which NextField finds no field.
  if (file.size() < at + width || file[at + width - 1] != '\n') return {};
  return file.substr(at, width - 1);
}

}  // namespace

std::uint64_t JournalChecksum(std::string_view text) {
  // FNV-1a, as the header file gives it: each byte is xored in, then the hash is multiplied by the
  // prime.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string FormatJournalSlotsHeader(std::size_t capacity) {
  return PaddedLine(std::string(kSlotsMagic) + " " + std::to_string(kSlotsVersion) + " " + std::to_string(capacity),
                    kJournalSlotsHeaderBytes);
}

std::string FormatJournalSlotHeader(std::uint64_t sequence, std::string_view text) {
  char checksum[17] = {};
  std::snprintf(checksum, sizeof(checksum), "%016llx", static_cast<unsigned long long>(JournalChecksum(text)));
  return PaddedLine(std::string(kSlotMagic) + " " + std::to_string(sequence) + " " + std::to_string(text.size()) +
                        " " + checksum,
                    kJournalSlotHeaderBytes);
}

std::size_t JournalSlotOffset(std::size_t capacity, int slot) {
  // Slots follow the file header back to back, each a header plus capacity bytes: with capacity
  // 4096, slot 0 starts at 64 and slot 1 at 64 + 4160 = 4224.
  return kJournalSlotsHeaderBytes + static_cast<std::size_t>(slot) * (kJournalSlotHeaderBytes + capacity);
}

std::size_t JournalSlotsFileSize(std::size_t capacity) { return JournalSlotOffset(capacity, 2); }

std::string FormatJournalSlotsFile(std::size_t capacity, std::string_view text) {
  // Zero-filled first, so slot 1's header has no fields and a reader skips it, and zeros follow
  // text shorter than the capacity.
  std::string file(JournalSlotsFileSize(capacity), '\0');
  const std::string header = FormatJournalSlotsHeader(capacity);
  file.replace(0, header.size(), header);
  const std::size_t slot = JournalSlotOffset(capacity, 0);
  const std::string slotHeader = FormatJournalSlotHeader(1, text);
  file.replace(slot, slotHeader.size(), slotHeader);
  file.replace(slot + kJournalSlotHeaderBytes, text.size(), text);
  return file;
}

JournalSlotWrite MakeJournalSlotWrite(std::size_t capacity, int slot, std::uint64_t sequence, std::string_view text) {
  JournalSlotWrite write;
  write.header = FormatJournalSlotHeader(sequence, text);
  const std::size_t at = JournalSlotOffset(capacity, slot);
  // This store views the caller's text, so that text must stay alive until the stores are made.
  write.stores[0] = {at + kJournalSlotHeaderBytes, text};
  write.stores[1] = {at, write.header};
  return write;
}

bool IsJournalSlotsFile(std::string_view file) {
  return file.substr(0, kSlotsMagic.size() + 1) == std::string(kSlotsMagic) + " ";
}

std::optional<JournalSlotText> JournalTextOf(std::string_view file) {
  if (!IsJournalSlotsFile(file)) return JournalSlotText{file, 0};
  std::string_view line = HeaderLine(file, 0, kJournalSlotsHeaderBytes);
  std::string_view magic;
  int version = 0;
  std::size_t capacity = 0;
  // The capacity is bounded by the file's size before it is used in any offset, which keeps the
  // size sum from overflowing; a file shorter than two slots of it counts as damaged instead of
  // being read past its end.
  if (!NextField(line, magic) || !ParseField(line, version) || version != kSlotsVersion ||
      !ParseField(line, capacity) || capacity > file.size() || file.size() < JournalSlotsFileSize(capacity)) {
    return std::nullopt;
  }
  std::optional<JournalSlotText> newest;
  for (int slot = 0; slot < 2; ++slot) {
    const std::size_t at = JournalSlotOffset(capacity, slot);
    std::string_view header = HeaderLine(file, at, kJournalSlotHeaderBytes);
    std::string_view name;
    std::uint64_t sequence = 0, checksum = 0;
    std::size_t length = 0;
    if (!NextField(header, name) || name != kSlotMagic || !ParseField(header, sequence) ||
        !ParseField(header, length) || !ParseField(header, checksum, 16) || length > capacity) {
      continue;
    }
    const std::string_view text = file.substr(at + kJournalSlotHeaderBytes, length);
    if (JournalChecksum(text) != checksum) continue;  // cut short by a copy killed while writing it
    // With both slots whole, the higher sequence wins: slots with 7 and 8 give the text of 8; a
    // tie keeps slot 0.
    if (!newest || sequence > newest->sequence) newest = JournalSlotText{text, sequence};
  }
  return newest;
}

}  // namespace hidora
