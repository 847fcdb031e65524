// The engine's prompts on the real desktop: the password prompt and the tip.
#pragma once

#include "platform/prompt_port.h"

namespace hidora {

class Win32Prompts final : public PromptPort {
 public:
  // Runs CPasswordDlg modally over the desktop window; kIdOk for the right password.
  int AskPassword(const std::wstring& expectedPassword) override;
  // Runs the skinned tip dialog modally, in front of the program the user is in.
  void ShowTip(const std::wstring& text) override;
};

}  // namespace hidora
