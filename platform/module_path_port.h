// What the settings store needs to know about the running program: where its
// executable lives (config.ini sits beside it) and how the system decodes 8-bit
// ("ANSI") text, the encoding of profile files written without a byte-order mark.
#pragma once

#include <string>
#include <string_view>

namespace hidora {

class ModulePathPort {
 public:
  virtual ~ModulePathPort() = default;
  // Full path of the running executable (GetModuleFileNameW of no module).
  virtual std::wstring ExecutablePath() const = 0;
  // Bytes in the system's ANSI code page, as wide text.
  virtual std::wstring DecodeAnsi(std::string_view bytes) const = 0;
};

}  // namespace hidora
