// The running executable's path (GetModuleFileNameW) and the system's ANSI code
// page (MultiByteToWideChar with CP_ACP).
#pragma once

#include "platform/module_path_port.h"

namespace hidora {

class Win32ModulePath : public ModulePathPort {
 public:
  std::wstring ExecutablePath() const override;
  std::wstring DecodeAnsi(std::string_view bytes) const override;
};

}  // namespace hidora
