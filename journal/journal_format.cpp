/*
 * Writes and reads the hidden-window journal as the line-based text described in the header.
 * FormatJournal and ParseWindowLine both walk the window numbers through VisitWindowNumbers, so
 * field order and count come from one list, while texts go through EscapeJournalText and
 * UnescapeJournalText. ParseJournal first unwraps a slots file, then checks the total size, line
 * lengths and line count, the header and version, the writer and machine lines, each window line
 * and finally the end line's count. It refuses the whole file at the first failure, and only a
 * complete pass sets kOk and fills the journal.
 */
#include "journal/journal_format.h"

#include "journal/journal_slots.h"

#include <charconv>
#include <type_traits>

#include "base/text_encoding.h"

namespace hidora {
namespace {

constexpr std::string_view kMagic = "hidora-journal";
constexpr char kHex[] = "0123456789ABCDEF";

// Control bytes, the blank that separates fields, DEL and '%' itself; bytes from 0x80 up, which
// carry multi-byte UTF-8, pass unchanged.
bool NeedsEscape(unsigned char byte) { return byte <= 0x20 || byte == 0x7F || byte == '%'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <typename T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  (void)error;  // 32 characters hold any 64-bit number
  // Each number brings its own leading blank, so "end" followed by 3 becomes "end 3".
  out.push_back(' ');
  out.append(buffer, end);
}

// A decimal number that fills the whole token and fits the type.
template <typename T>
bool ParseNumber(std::string_view token, T& value) {
  // Twenty characters fit the largest unsigned 64-bit value, and the smallest signed one with its
  // minus sign; anything longer is refused before conversion.
  if (token.empty() || token.size() > 20) return false;
  if constexpr (std::is_unsigned_v<T>) {
    if (token.front() == '-') return false;
  }
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be consumed, so "12x" or " 12" fails.
  return error == std::errc() && end == token.data() + token.size();
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // The "<=" also yields the text after the last blank: "a b" gives "a","b", "a " gives "a","",
  // and "" gives one empty field. The result is therefore never empty. Two blanks in a row produce
  // an empty field, which both ParseNumber and UnescapeJournalText refuse.
  while (start <= line.size()) {
    std::size_t blank = line.find(' ', start);
    if (blank == std::string_view::npos) blank = line.size();
    fields.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  return fields;
}

// The show commands a placement can carry (SW_HIDE 0 .. SW_FORCEMINIMIZE 11).
bool ValidShowCommand(int command) { return command >= 0 && command <= 11; }

// The numbers of a window line, in the file's order, between the word "window"
// and the two texts: the one list both the writer and the reader go by.
template <typename Entry, typename Visit>
void VisitWindowNumbers(Entry& entry, Visit&& visit) {
  auto& r = entry.record;
  auto& p = r.placement;
  visit(r.window);
  visit(r.process);
  visit(entry.processStartTime);
  visit(r.zOrder);
  visit(r.hiddenWith);
  visit(r.above);
  visit(p.flags);
  visit(p.showCmd);
  visit(p.minPosition.x);
  visit(p.minPosition.y);
  visit(p.maxPosition.x);
  visit(p.maxPosition.y);
  visit(p.normalPosition.left);
  visit(p.normalPosition.top);
  visit(p.normalPosition.right);
  visit(p.normalPosition.bottom);
}

std::size_t WindowNumberCount() {
  JournalEntry entry;
  std::size_t count = 0;
  // Counts the visits, sixteen numbers, so the reader's field count follows the same list.
  VisitWindowNumbers(entry, [&count](auto&) { ++count; });
  return count;
}

bool ParseWindowLine(const std::vector<std::string_view>& f, JournalEntry& entry) {
  // Computed on the first call only. A line has "window", the sixteen numbers and two texts,
  // nineteen fields.
  static const std::size_t numbers = WindowNumberCount();
  // "window", the numbers, the program's name and the title.
  if (f.size() != numbers + 3) return false;
  std::size_t next = 1;
  bool ok = true;
  // A handle too large for this build's handles does not parse.
  VisitWindowNumbers(entry, [&](auto& value) { ok = ok && ParseNumber(f[next++], value); });
  const HiddenWindowRecord& r = entry.record;
  // A zero handle or process id, a negative z-order or a show command outside 0..11 refuses the
  // line.
  if (!ok || r.window == 0 || r.process == 0 || r.zOrder < 0 || !ValidShowCommand(r.placement.showCmd)) return false;
  if (!UnescapeJournalText(f[next], entry.exeName) || entry.exeName.size() > kJournalMaxNameChars) return false;
  return UnescapeJournalText(f[next + 1], entry.title) && entry.title.size() <= kJournalMaxTitleChars;
}

}  // namespace

std::string EscapeJournalText(std::wstring_view text) {
  if (text.empty()) return "-";
  const std::string utf8 = EncodeUtf8(text);
  // A text that is exactly "-" would read back as the empty text, so its dash is escaped.
  if (utf8 == "-") return "%2D";
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      out.push_back('%');
      // A blank becomes "%20" and '%' becomes "%25".
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool UnescapeJournalText(std::string_view token, std::wstring& text) {
  text.clear();
  if (token == "-") return true;
  if (token.empty()) return false;
  std::string bytes;
  bytes.reserve(token.size());
  for (std::size_t i = 0; i < token.size(); ++i) {
    const auto byte = static_cast<unsigned char>(token[i]);
    if (byte == '%') {
      // Two characters must follow '%': in "a%2" (size 3), i is 1 and 1 + 2 >= 3 fails.
      if (i + 2 >= token.size()) return false;
      const int high = HexValue(token[i + 1]);
      const int low = HexValue(token[i + 2]);
      if (high < 0 || low < 0) return false;
      bytes.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (NeedsEscape(byte)) {
      return false;
    } else {
      bytes.push_back(static_cast<char>(byte));
    }
  }
  // Escapes can spell any byte, so the decoded bytes are checked before being converted.
  if (!IsValidUtf8(bytes)) return false;
  text = DecodeUtf8(bytes);
  return true;
}

std::string FormatJournal(const Journal& journal) {
  std::string out(kMagic);
  AppendNumber(out, kJournalVersion);
  out += "\nwriter";
  AppendNumber(out, journal.writer.process);
  AppendNumber(out, journal.writer.startTime);
  out += "\nmachine ";
  // Truncated to the limits the reader enforces, so that a written journal always reads back; the
  // limits count UTF-16 units.
  out += EscapeJournalText(journal.machine.substr(0, kJournalMaxNameChars));
  out += '\n';
  for (const JournalEntry& entry : journal.entries) {
    out += "window";
    VisitWindowNumbers(entry, [&out](const auto& value) { AppendNumber(out, value); });
    out += ' ';
    out += EscapeJournalText(std::wstring_view(entry.exeName).substr(0, kJournalMaxNameChars));
    out += ' ';
    out += EscapeJournalText(std::wstring_view(entry.title).substr(0, kJournalMaxTitleChars));
    out += '\n';
  }
  out += "end";
  AppendNumber(out, journal.entries.size());
  out += '\n';
  return out;
}

JournalRead ParseJournal(std::string_view bytes) {
  JournalRead result;
  // A running copy's file holds the journal in one of two slots.
  if (IsJournalSlotsFile(bytes)) {
    const std::optional<JournalSlotText> text = JournalTextOf(bytes);
    // No readable slot leaves the default status, kCorrupt.
    if (!text) return result;
    bytes = text->text;
  }
  if (bytes.empty()) {
    result.status = JournalReadStatus::kEmpty;
    return result;
  }
  result.status = JournalReadStatus::kCorrupt;
  // A write that was cut short lacks the final newline. It is removed so that the split below
  // yields no empty last line.
  if (bytes.size() > kJournalMaxBytes || bytes.back() != '\n') return result;
  bytes.remove_suffix(1);

  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end - start > kJournalMaxLineBytes) return result;
    lines.push_back(bytes.substr(start, end - start));
    // The four extra lines are the header, writer, machine and end lines.
    if (lines.size() > kJournalMaxWindows + 4) return result;
    start = end + 1;
  }

  // The header first: another version is told apart from damage.
  const std::vector<std::string_view> header = SplitFields(lines[0]);
  int version = 0;
  if (header.size() != 2 || header[0] != kMagic || !ParseNumber(header[1], version)) return result;
  if (version != kJournalVersion) {
    result.status = JournalReadStatus::kOtherVersion;
    return result;
  }
  // Fewer than four lines leaves no room for the end line; a journal with zero windows has exactly
  // four.
  if (lines.size() < 4) return result;

  Journal journal;
  const std::vector<std::string_view> writer = SplitFields(lines[1]);
  if (writer.size() != 3 || writer[0] != "writer" || !ParseNumber(writer[1], journal.writer.process) ||
      !ParseNumber(writer[2], journal.writer.startTime) || journal.writer.process == 0) {
    return result;
  }
  const std::vector<std::string_view> machine = SplitFields(lines[2]);
  if (machine.size() != 2 || machine[0] != "machine" || !UnescapeJournalText(machine[1], journal.machine) ||
      journal.machine.size() > kJournalMaxNameChars) {
    return result;
  }
  // Every line between the machine line and the last one must be a window line.
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    const std::vector<std::string_view> fields = SplitFields(lines[i]);
    JournalEntry entry;
    if (fields[0] != "window" || !ParseWindowLine(fields, entry)) return result;
    journal.entries.push_back(std::move(entry));
  }
  const std::vector<std::string_view> end = SplitFields(lines.back());
  std::size_t count = 0;
  // The count must match the window lines actually read, which tells a complete file from a
  // truncated one that still ends in a newline.
  if (end.size() != 2 || end[0] != "end" || !ParseNumber(end[1], count) || count != journal.entries.size()) {
    return result;
  }
  result.status = JournalReadStatus::kOk;
  result.journal = std::move(journal);
  return result;
}

}  // namespace hidora
