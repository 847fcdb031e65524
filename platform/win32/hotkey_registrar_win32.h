// System-wide hot keys through RegisterHotKey/UnregisterHotKey.
#pragma once

#include "platform/hotkey_port.h"

namespace hidora {

class Win32HotKeyRegistrar final : public HotKeyRegistrar {
 public:
  bool Register(WindowHandle window, int id, unsigned modFlags, unsigned virtualKey) override;
  bool Unregister(WindowHandle window, int id) override;
};

}  // namespace hidora
