// The settings file and the string helpers shared by the program: config.ini
// beside the executable, section "common", and list splitting at ";".
#pragma once

#include <array>
#include <string>
#include <vector>
#include <string_view>

#include "platform/module_path_port.h"
#include "settings/config_info.h"

namespace hidora {

// SplitString stores at most this many pieces.
constexpr int kMaxSplitPieces = 100;
using SplitPieces = std::array<std::wstring, kMaxSplitPieces>;

// The settings file's section.
inline constexpr std::wstring_view kConfigSection = L"common";

// Decimal conversion of the leading digits: leading blanks skipped, an optional
// sign, digits up to the first non-digit, 0 when there are none. Numbers beyond
// the 32-bit range give INT_MIN or INT_MAX instead of wrapping around.
int ParseLeadingInt(std::wstring_view text);

class CCommonFunction {
 public:
  explicit CCommonFunction(const ModulePathPort& module) : module_(module) {}
  virtual ~CCommonFunction() = default;
  CCommonFunction(const CCommonFunction&) = delete;
  CCommonFunction& operator=(const CCommonFunction&) = delete;

  // Drive and folder of the running executable, ending with its path separator.
  std::wstring GetModuleDir() const;
  // The name itself when it holds a ":" (an absolute path), otherwise the
  // executable's folder followed by the name.
  std::wstring GetFilePath(std::wstring_view fileName) const;

  // Fills every field from config.ini; missing keys (or no readable file) give
  // the defaults, values over 4999 characters are cut.
  void LoadConfig(CConfigInfo& config) const;
  // Writes every field into config.ini, creating it when needed and keeping the
  // file's other keys and sections. A failed write is silent.
  void SaveConfig(const CConfigInfo& config) const;

  // Cuts text at each separator: only text followed by a separator becomes a
  // piece (whatever follows the last one is dropped), consecutive separators
  // give empty pieces. Stores at most kMaxSplitPieces pieces; later ones are
  // dropped. count is the number of pieces stored.
  static void SplitString(std::wstring_view text, wchar_t separator, SplitPieces& pieces, int& count);
  // The same cut without the limit: the engine honours every name of a long list.
  static std::vector<std::wstring> SplitAll(std::wstring_view text, wchar_t separator);

 private:
  const ModulePathPort& module_;
};

}  // namespace hidora
