// System-wide hot keys in memory. Like Windows, a combination (modifier flags
// and key code) can be held by one registration only, system-wide; a second
// one fails, whoever asks. Every call is recorded for the tests.
#pragma once

#include <vector>

#include "platform/hotkey_port.h"

namespace hidora {

class FakeHotKeyRegistrar final : public HotKeyRegistrar {
 public:
  struct Registration {
    WindowHandle window;
    int id;
    unsigned modFlags;
    unsigned virtualKey;
    bool operator==(const Registration&) const = default;
  };
  struct Call {
    bool isRegister;
    Registration registration;  // modFlags and virtualKey are 0 for Unregister
    bool succeeded;
    bool operator==(const Call&) const = default;
  };

  bool Register(WindowHandle window, int id, unsigned modFlags, unsigned virtualKey) override;
  bool Unregister(WindowHandle window, int id) override;

  // A combination held by another program before ours registers anything.
  void HoldElsewhere(unsigned modFlags, unsigned virtualKey);

  const std::vector<Registration>& Active() const { return active_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::vector<Registration> active_;
  std::vector<Call> calls_;
};

}  // namespace hidora
