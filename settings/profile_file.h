// A private-profile (INI) file's text, read the way Windows' profile functions
// read it, and rewritten with new values while everything else stays as it was.
//
// Reading rules (those of GetPrivateProfileStringW, checked against Wine):
// - Lines end at CR, LF or any run of them; blanks (space, tab, CR, LF, VT, FF
//   and the DOS end-of-file mark 0x1A) around lines, keys and values are dropped.
// - A line whose first character is '[' and that holds a ']' starts a section
//   named by the text between '[' and the last ']', blanks trimmed; anything
//   after that ']' is ignored. Other lines are keys, "name=value" or a bare name
//   (which has no value and reads as the default). Lines before the first
//   section belong to an unnamed section.
// - Section and key names compare without regard to ASCII letter case, and only
//   up to an embedded NUL. Only the first section of a name is searched, and in
//   it the first key of a name wins.
// - A value ends at an embedded NUL; a value that starts and ends with the same
//   quote (' or ") loses that pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hidora {

// The value buffer of the settings store: 5000 characters, so at most 4999
// characters of a value are read.
constexpr std::size_t kProfileValueBufferChars = 5000;

// One key to write.
struct ProfileValue {
  std::wstring_view key;
  std::wstring value;
};

// Blanks as the profile functions trim them.
bool IsProfileBlank(wchar_t c);

class ProfileFile {
 public:
  ProfileFile() = default;
  // Takes the file's decoded text (without its byte-order mark).
  explicit ProfileFile(std::wstring text);

  // GetPrivateProfileStringW(section, key, defaultValue, buffer, bufferChars):
  // the key's value, or defaultValue when the section, the key or its '=' is
  // missing; at most bufferChars - 1 characters.
  std::wstring GetString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                         std::size_t bufferChars = kProfileValueBufferChars) const;

  // The text with the given keys of a section set: the line of each key that
  // exists is replaced, missing keys are added after the section's last line,
  // and a missing section is added at the end. Every other line, blank lines
  // and comments included, is kept byte for byte. New lines end in CR LF.
  // Values are written so that the readers above give them back unchanged:
  // CR, LF and NUL (which no profile line can hold) are dropped, and a value
  // that would lose blanks or quotes at its ends is put in double quotes.
  std::wstring WithValues(std::wstring_view section, std::span<const ProfileValue> values) const;

  const std::wstring& Text() const { return text_; }

 private:
  static constexpr std::uint32_t kNoValue = UINT32_MAX;

  // Offsets into text_. A file over 4 GiB is never read (see profile_storage).
  struct Entry {
    std::uint32_t nameBegin;
    std::uint32_t nameEnd;
    std::uint32_t valueBegin;  // kNoValue for a line without '='
    std::uint32_t valueEnd;
    std::uint32_t lineEnd;  // end of the line's text, before its line break
  };
  struct Section {
    std::uint32_t nameBegin;
    std::uint32_t nameEnd;
    std::uint32_t lastLineEnd;  // end of the header or of the last key line
    std::uint32_t firstEntry;
    std::uint32_t entryEnd;
    bool hasHeader;
  };

  void Index();
  std::wstring_view Slice(std::uint32_t begin, std::uint32_t end) const;
  const Section* FindSection(std::wstring_view name) const;
  const Entry* FindEntry(const Section& section, std::wstring_view key) const;

  std::wstring text_;
  std::vector<Section> sections_;
  std::vector<Entry> entries_;
};

// The text of a value as it is written after '=' (see WithValues).
std::wstring EncodeProfileValue(std::wstring_view value);

}  // namespace hidora
