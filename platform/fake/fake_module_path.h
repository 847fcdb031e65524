// A program path chosen by the test, and Windows-1252 as the ANSI code page
// (what Windows uses for English and most Western European systems).
#pragma once

#include <string>
#include <utility>

#include "platform/module_path_port.h"

namespace hidora {

class FakeModulePath final : public ModulePathPort {
 public:
  explicit FakeModulePath(std::wstring executablePath) : executablePath_(std::move(executablePath)) {}
  std::wstring ExecutablePath() const override { return executablePath_; }
  std::wstring DecodeAnsi(std::string_view bytes) const override;

 private:
  std::wstring executablePath_;
};

}  // namespace hidora
