/*
 * Parses an INI text once into offsets of sections and key lines, then answers lookups and builds
 * rewritten text from those offsets. The constructor runs Index, so every lookup sees the current
 * text. sections_ always starts with the unnamed section (empty name, no header), and every
 * section owns the range [firstEntry, entryEnd) of the shared entries_. GetString finds the first
 * section of a name and its first key of a name. WithValues collects splices (replaced key lines
 * and inserted lines), sorts them by position and copies the text around them, so untouched bytes
 * pass through unchanged.
 */
#include "settings/profile_file.h"

#include <algorithm>

namespace hidora {
namespace {

std::wstring_view TrimBlanks(std::wstring_view text) {
  while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The profile functions work on C strings: a name or value ends at a NUL.
std::wstring_view UpToNul(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

wchar_t FoldAsciiCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Windows folds only ASCII letters here (checked under Wine: "Ä" and "ä" differ).
bool SameName(std::wstring_view stored, std::wstring_view wanted) {
  // Only the stored name is cut here; the wanted name comes already cut from LookupName.
  stored = UpToNul(stored);
  return stored.size() == wanted.size() &&
         std::equal(stored.begin(), stored.end(), wanted.begin(),
                    [](wchar_t a, wchar_t b) { return FoldAsciiCase(a) == FoldAsciiCase(b); });
}

std::wstring_view LookupName(std::wstring_view name) { return UpToNul(TrimBlanks(name)); }

bool IsLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

bool IsQuote(wchar_t c) { return c == L'"' || c == L'\''; }

// Characters that some reader might take for a blank at the end of a value:
// ours, plus the Unicode spaces, so the value is quoted even for a reader
// that trims more than Windows' profile functions do.
bool MightBeTrimmed(wchar_t c) {
  // c <= 0x20 already covers every control character and the space; the others are Unicode spaces
  // and the byte-order mark.
  return IsProfileBlank(c) || c <= 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

}  // namespace

bool IsProfileBlank(wchar_t c) {
  return c == L' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

std::wstring EncodeProfileValue(std::wstring_view value) {
  std::wstring clean;
  clean.reserve(value.size() + 2);
  for (wchar_t c : value) {
    if (c != L'\r' && c != L'\n' && c != L'\0') clean.push_back(c);
  }
  const bool losesBlanks = !clean.empty() && (MightBeTrimmed(clean.front()) || MightBeTrimmed(clean.back()));
  // A value such as 'abc' would come back as abc, so it is quoted: reading strips only the outer
  // double quotes and gives back 'abc'.
  const bool losesQuotes = clean.size() >= 2 && IsQuote(clean.front()) && clean.back() == clean.front();
  // "  a" is written as "\"  a\"": the reader trims blanks outside the quotes, then drops the
  // pair.
  if (losesBlanks || losesQuotes) clean = L'"' + clean + L'"';
  return clean;
}

ProfileFile::ProfileFile(std::wstring text) : text_(std::move(text)) { Index(); }

std::wstring_view ProfileFile::Slice(std::uint32_t begin, std::uint32_t end) const {
  return std::wstring_view(text_).substr(begin, end - begin);
}

void ProfileFile::Index() {
  sections_.clear();
  entries_.clear();
  // Its name range is empty, so asking for the section "" finds this one before any "[]" header.
  sections_.push_back(Section{0, 0, 0, 0, 0, false});  // keys before the first header
  // Offsets are 32-bit: text beyond 4 G characters (never read from a file,
  // see profile_storage) is not looked at.
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(text_.size(), UINT32_MAX - 1));
  std::uint32_t pos = 0;
  while (pos < n) {
    const std::uint32_t lineBegin = pos;
    while (pos < n && !IsLineBreak(text_[pos])) ++pos;
    const std::uint32_t lineEnd = pos;
    while (pos < n && IsLineBreak(text_[pos])) ++pos;

    std::uint32_t b = lineBegin;
    std::uint32_t e = lineEnd;
    while (b < e && IsProfileBlank(text_[b])) ++b;
    while (e > b && IsProfileBlank(text_[e - 1])) --e;
    // Blank lines never update lastLineEnd, so added keys go right after the last non-blank line.
    if (b == e) continue;

    if (text_[b] == L'[') {
      // The last ']' closes the name: "[a]b]" names the section "a]b".
      const std::size_t close = Slice(b, e).rfind(L']');
      if (close != std::wstring_view::npos) {
        std::uint32_t nameBegin = b + 1;
        std::uint32_t nameEnd = b + static_cast<std::uint32_t>(close);
        while (nameBegin < nameEnd && IsProfileBlank(text_[nameBegin])) ++nameBegin;
        while (nameEnd > nameBegin && IsProfileBlank(text_[nameEnd - 1])) --nameEnd;
        const auto entryCount = static_cast<std::uint32_t>(entries_.size());
        // Closes the previous section's range of entries.
        sections_.back().entryEnd = entryCount;
        // The header's own end serves as lastLineEnd, so keys added to an empty section follow the
        // header.
        sections_.push_back(Section{nameBegin, nameEnd, lineEnd, entryCount, entryCount, true});
        continue;
      }
    }

    // A line without '=' is a bare name spanning the whole trimmed line, with no value.
    Entry entry{b, e, kNoValue, kNoValue, lineEnd};
    const std::size_t equals = Slice(b, e).find(L'=');
    if (equals != std::wstring_view::npos) {
      // The name's start is already trimmed by b and the value's end by e; only the blanks next to
      // '=' remain to drop.
      entry.nameEnd = b + static_cast<std::uint32_t>(equals);
      while (entry.nameEnd > b && IsProfileBlank(text_[entry.nameEnd - 1])) --entry.nameEnd;
      entry.valueBegin = b + static_cast<std::uint32_t>(equals) + 1;
      while (entry.valueBegin < e && IsProfileBlank(text_[entry.valueBegin])) ++entry.valueBegin;
      entry.valueEnd = e;
    }
    entries_.push_back(entry);
    sections_.back().lastLineEnd = lineEnd;
  }
  // Closes the last section's range.
  sections_.back().entryEnd = static_cast<std::uint32_t>(entries_.size());
}

const ProfileFile::Section* ProfileFile::FindSection(std::wstring_view name) const {
  const std::wstring_view wanted = LookupName(name);
  for (const Section& section : sections_) {
    if (SameName(Slice(section.nameBegin, section.nameEnd), wanted)) return &section;
  }
  return nullptr;
}

const ProfileFile::Entry* ProfileFile::FindEntry(const Section& section, std::wstring_view key) const {
  const std::wstring_view wanted = LookupName(key);
  for (std::uint32_t i = section.firstEntry; i < section.entryEnd; ++i) {
    if (SameName(Slice(entries_[i].nameBegin, entries_[i].nameEnd), wanted)) return &entries_[i];
  }
  return nullptr;
}

std::wstring ProfileFile::GetString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                    std::size_t bufferChars) const {
  // One character of the buffer is the NUL, so zero chars leave room for nothing.
  if (bufferChars == 0) return {};
  const std::size_t room = bufferChars - 1;
  const Section* found = FindSection(section);
  const Entry* entry = found ? FindEntry(*found, key) : nullptr;
  if (!entry || entry->valueBegin == kNoValue) return std::wstring(UpToNul(defaultValue).substr(0, room));

  std::wstring_view value = UpToNul(Slice(entry->valueBegin, entry->valueEnd));
  // The quotes are dropped before the cut, so room counts inner characters: "\"abc\"" with
  // bufferChars 3 gives "ab".
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::wstring(value.substr(0, room));
}

std::wstring ProfileFile::WithValues(std::wstring_view section, std::span<const ProfileValue> values) const {
  struct Splice {
    std::uint32_t begin;
    std::uint32_t end;
    std::wstring text;
  };
  std::vector<Splice> splices;
  std::wstring added;  // lines for keys the section does not have yet
  const Section* target = FindSection(section);

  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::wstring_view key = TrimBlanks(values[i].key);
    // When a key is given twice, the last value counts.
    const bool givenAgain = std::any_of(values.begin() + static_cast<std::ptrdiff_t>(i) + 1, values.end(),
                                        [&](const ProfileValue& later) { return SameName(key, LookupName(later.key)); });
    if (givenAgain) continue;
    std::wstring line = std::wstring(key) + L"=" + EncodeProfileValue(values[i].value);
    // Only the file's first line of that name is replaced; later duplicates stay, and GetString
    // reads the first one anyway.
    const Entry* entry = target ? FindEntry(*target, key) : nullptr;
    if (entry) {
      // The replacement runs from the name to the end of the line's text, so leading blanks and
      // the line break are kept.
      splices.push_back(Splice{entry->nameBegin, entry->lineEnd, std::move(line)});
    } else {
      added += line + L"\r\n";
    }
  }

  if (!added.empty()) {
    if (!target) {
      std::wstring block;
      // Without this break the new header would join the file's last line.
      if (!text_.empty() && !IsLineBreak(text_.back())) block = L"\r\n";
      block += L"[" + std::wstring(TrimBlanks(section)) + L"]\r\n" + added;
      const auto end = static_cast<std::uint32_t>(text_.size());
      splices.push_back(Splice{end, end, std::move(block)});
    } else if (!target->hasHeader && target->firstEntry == target->entryEnd) {
      // Inserted at the very start, since an unnamed section without keys has no line to follow.
      splices.push_back(Splice{0, 0, std::move(added)});  // unnamed section with no keys yet
    } else {
      // After the line break of the section's last line (CR LF, CR or LF).
      const auto n = static_cast<std::uint32_t>(text_.size());
      std::uint32_t at = target->lastLineEnd;
      if (at < n && text_[at] == L'\r') {
        ++at;
        if (at < n && text_[at] == L'\n') ++at;
      } else if (at < n && text_[at] == L'\n') {
        ++at;
      }
      // No break was found after the last line, so one is added before the new lines.
      if (at == target->lastLineEnd) added = L"\r\n" + added;  // the file ended without one
      splices.push_back(Splice{at, at, std::move(added)});
    }
  }

  // Splices never overlap and each one lies within or between lines, so copying the gaps between
  // them in order rebuilds the file.
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
  std::wstring out;
  out.reserve(text_.size() + 64 * values.size());
  std::uint32_t copied = 0;
  for (const Splice& splice : splices) {
    // Copies the untouched text before this splice; copied then skips past the replaced part.
    out.append(text_, copied, splice.begin - copied);
    out += splice.text;
    copied = splice.end;
  }
  out.append(text_, copied, std::wstring::npos);
  return out;
}

}  // namespace hidora
