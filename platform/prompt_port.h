// The engine's questions and messages to the user: the password prompt and the tip.
#pragma once

#include <string>

namespace hidora {

constexpr int kIdOk = 1;

class PromptPort {
 public:
  virtual ~PromptPort() = default;
  // Runs the password prompt modally over the desktop; kIdOk when the expected
  // password was given, anything else when refused or cancelled.
  virtual int AskPassword(const std::wstring& expectedPassword) = 0;
  // Shows the tip dialog modally with the given text.
  virtual void ShowTip(const std::wstring& text) = 0;
};

}  // namespace hidora
