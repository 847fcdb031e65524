// Any bytes as config.ini: decoding, the settings lookups, and a rewrite that
// must give back exactly what was written while every other key reads as before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_encoding.h"
#include "settings/common_function.h"
#include "settings/profile_file.h"

namespace {

using hidora::ProfileFile;
using hidora::ProfileValue;

void Check(bool condition) {
  if (!condition) std::abort();
}

const wchar_t* const kSettingsKeys[] = {
    L"bAutoMute",    L"nHotKeyV",      L"nHotKeyM",     L"nHotKeySelfV",       L"nHotKeySelfM", L"nAttachType",
    L"bMouse2",      L"bMouseM",       L"bHideTrayIcon", L"bAutoRun",          L"bPassword",    L"strPassword",
    L"bUseSpecialKeyShow", L"nShowHotKeyV", L"nShowHotKeyM", L"bSuperMode", L"strBlackList", L"strWhiteList",
};

// A name as the reader compares it: blanks trimmed, cut at NUL, ASCII folded.
std::wstring Normalized(std::wstring_view name) {
  while (!name.empty() && hidora::IsProfileBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && hidora::IsProfileBlank(name.back())) name.remove_suffix(1);
  std::wstring out(name.substr(0, name.find(L'\0')));
  for (wchar_t& c : out) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return out;
}

// Section and key names that may be in the text, found by a rough look at its
// first lines; the reader decides what they really are.
std::vector<std::pair<std::wstring, std::wstring>> CandidateLookups(const std::wstring& text) {
  std::vector<std::wstring> sections = {L""};
  std::vector<std::wstring> keys;
  std::size_t start = 0;
  for (int line = 0; line < 40 && start < text.size(); ++line) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring_view content(text.data() + start, end - start);
    const std::size_t open = content.find(L'[');
    const std::size_t close = content.rfind(L']');
    if (open != std::wstring_view::npos && close != std::wstring_view::npos && close > open) {
      sections.emplace_back(content.substr(open + 1, close - open - 1));
    } else {
      keys.emplace_back(content.substr(0, content.find(L'=')));
    }
    start = end + 1;
  }
  std::vector<std::pair<std::wstring, std::wstring>> lookups;
  for (const std::wstring& section : sections) {
    for (const std::wstring& key : keys) lookups.emplace_back(section, key);
  }
  return lookups;
}

// What a value reads back as: no CR, LF or NUL, at most 4999 characters. Lone
// surrogates are replaced first: where wide text holds code points (not on
// Windows) a high and a low one that end up side by side after CR/LF removal
// would come back from UTF-16 as one character.
std::wstring Writable(std::wstring value) {
  for (wchar_t& c : value) {
    if (static_cast<std::uint32_t>(c) >= 0xD800 && static_cast<std::uint32_t>(c) <= 0xDFFF) c = 0xFFFD;
  }
  return value;
}
std::wstring ReadBack(const std::wstring& value) {
  std::wstring out;
  for (wchar_t c : value) {
    if (c != L'\r' && c != L'\n' && c != L'\0') out.push_back(c);
  }
  return out.substr(0, hidora::kProfileValueBufferChars - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring text = hidora::DecodeProfileBytes(bytes, hidora::DecodeWindows1252);
  const ProfileFile file(text);

  // What LoadConfig does with the file.
  for (const wchar_t* key : kSettingsKeys) {
    const std::wstring value = file.GetString(hidora::kConfigSection, key, L"65");
    Check(value.size() < hidora::kProfileValueBufferChars);
    hidora::ParseLeadingInt(value);
  }

  // Rewrite three keys with values cut from the input itself.
  const std::size_t third = text.size() / 3;
  const std::vector<ProfileValue> written = {
      {L"strPassword", Writable(text.substr(0, third))},
      {L"nAttachType", Writable(text.substr(third, third))},
      {L"strBlackList", Writable(text.substr(2 * third))},
  };
  const std::wstring rewritten = file.WithValues(hidora::kConfigSection, written);
  const ProfileFile reread(hidora::DecodeProfileBytes(hidora::EncodeUtf16LeWithBom(rewritten), hidora::DecodeWindows1252));

  for (const ProfileValue& value : written) {
    Check(reread.GetString(hidora::kConfigSection, value.key, L"<missing>") == ReadBack(value.value));
  }
  const std::wstring common = Normalized(hidora::kConfigSection);
  for (const auto& [section, key] : CandidateLookups(text)) {
    const bool isWritten = Normalized(section) == common &&
                           (Normalized(key) == L"strpassword" || Normalized(key) == L"nattachtype" ||
                            Normalized(key) == L"strblacklist");
    if (isWritten) continue;
    Check(reread.GetString(section, key, L"<missing>") == file.GetString(section, key, L"<missing>"));
  }
  return 0;
}
