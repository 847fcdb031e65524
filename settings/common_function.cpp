#include "settings/common_function.h"

#include <climits>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "settings/profile_storage.h"

namespace hidora {
namespace {

// One row per field of CConfigInfo, in the file's order; exactly one of the
// three member pointers is set.
struct ConfigKey {
  const wchar_t* name;
  const wchar_t* defaultText;
  int CConfigInfo::*number;
  std::wstring CConfigInfo::*text;
  AttachMode CConfigInfo::*mode = nullptr;  // written and read as its number
};

constexpr ConfigKey kConfigKeys[] = {
    {L"bAutoMute", L"0", &CConfigInfo::bAutoMute, nullptr},
    {L"nHotKeyV", L"65", &CConfigInfo::nHotKeyV, nullptr},
    {L"nHotKeyM", L"3", &CConfigInfo::nHotKeyM, nullptr},
    {L"nHotKeySelfV", L"90", &CConfigInfo::nHotKeySelfV, nullptr},
    {L"nHotKeySelfM", L"3", &CConfigInfo::nHotKeySelfM, nullptr},
    {L"nAttachType", L"1", nullptr, nullptr, &CConfigInfo::nAttachType},
    {L"bMouse2", L"0", &CConfigInfo::bMouse2, nullptr},
    {L"bMouseM", L"0", &CConfigInfo::bMouseM, nullptr},
    {L"bHideTrayIcon", L"0", &CConfigInfo::bHideTrayIcon, nullptr},
    {L"bAutoRun", L"0", &CConfigInfo::bAutoRun, nullptr},
    {L"bPassword", L"0", &CConfigInfo::bPassword, nullptr},
    {L"strPassword", L"tarnwick", nullptr, &CConfigInfo::strPassword},
    {L"bUseSpecialKeyShow", L"0", &CConfigInfo::bUseSpecialKeyShow, nullptr},
    {L"nShowHotKeyV", L"66", &CConfigInfo::nShowHotKeyV, nullptr},
    {L"nShowHotKeyM", L"3", &CConfigInfo::nShowHotKeyM, nullptr},
    {L"bSuperMode", L"0", &CConfigInfo::bSuperMode, nullptr},
    {L"strBlackList", L"", nullptr, &CConfigInfo::strBlackList},
    {L"strWhiteList", L"", nullptr, &CConfigInfo::strWhiteList},
};

bool IsNumberBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace

int ParseLeadingInt(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsNumberBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // Accumulate towards the limit of the sign so INT_MIN itself still fits.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - L'0');
    if (magnitude > limit) {
      magnitude = limit;  // keep reading digits, but the result stays at the limit
    }
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::wstring CCommonFunction::GetModuleDir() const {
  // As _wsplitpath cuts a path: a drive is "X:" at the start, the folder runs
  // to the last "\" or "/".
  const std::wstring path = module_.ExecutablePath();
  const std::size_t driveLength = (path.size() >= 2 && path[1] == L':') ? 2 : 0;
  const std::size_t lastSeparator = path.find_last_of(L"\\/");
  if (lastSeparator == std::wstring::npos || lastSeparator < driveLength) return path.substr(0, driveLength);
  return path.substr(0, lastSeparator + 1);
}

std::wstring CCommonFunction::GetFilePath(std::wstring_view fileName) const {
  if (fileName.find(L':') != std::wstring_view::npos) return std::wstring(fileName);
  return GetModuleDir() + std::wstring(fileName);
}

void CCommonFunction::LoadConfig(CConfigInfo& config) const {
  const StoredProfile stored = ReadProfileFile(
      GetFilePath(L"config.ini"), [this](std::string_view bytes) { return module_.DecodeAnsi(bytes); });
  for (const ConfigKey& key : kConfigKeys) {
    std::wstring value = stored.file.GetString(kConfigSection, key.name, key.defaultText, kProfileValueBufferChars);
    if (key.number) {
      config.*key.number = ParseLeadingInt(value);
    } else if (key.mode) {
      config.*key.mode = AttachModeFromStored(ParseLeadingInt(value));
    } else {
      config.*key.text = std::move(value);
    }
  }
}

void CCommonFunction::SaveConfig(const CConfigInfo& config) const {
  const std::wstring path = GetFilePath(L"config.ini");
  const StoredProfile stored =
      ReadProfileFile(path, [this](std::string_view bytes) { return module_.DecodeAnsi(bytes); });
  // A file we could not read is left alone: rewriting it would lose whatever
  // else it holds. The record keeps the new values for the rest of the run.
  if (stored.state == ProfileFileState::kUnreadable) return;

  std::vector<ProfileValue> values;
  values.reserve(std::size(kConfigKeys));
  for (const ConfigKey& key : kConfigKeys) {
    std::wstring value = key.number ? std::to_wstring(config.*key.number)
                         : key.mode ? std::to_wstring(StoredNumber(config.*key.mode))
                                    : config.*key.text;
    values.push_back({key.name, std::move(value)});
  }
  WriteProfileFile(path, stored.file.WithValues(kConfigSection, values));
}

namespace {

// Calls store(piece) for each piece of text followed by a separator, at most
// maxPieces times.
template <typename Store>
void CutAtSeparators(std::wstring_view text, wchar_t separator, std::size_t maxPieces, Store store) {
  std::size_t start = 0;
  std::size_t stored = 0;
  for (std::size_t at = text.find(separator); at != std::wstring_view::npos && stored < maxPieces;
       at = text.find(separator, start), ++stored) {
    store(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

void CCommonFunction::SplitString(std::wstring_view text, wchar_t separator, SplitPieces& pieces, int& count) {
  count = 0;
  CutAtSeparators(text, separator, kMaxSplitPieces,
                  [&](std::wstring_view piece) { pieces[static_cast<std::size_t>(count++)] = std::wstring(piece); });
}

std::vector<std::wstring> CCommonFunction::SplitAll(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  CutAtSeparators(text, separator, static_cast<std::size_t>(-1),
                  [&](std::wstring_view piece) { pieces.emplace_back(piece); });
  return pieces;
}

}  // namespace hidora
