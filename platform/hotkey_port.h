// System-wide hot-key registration (RegisterHotKey / UnregisterHotKey).
#pragma once

#include "platform/win_types.h"

namespace hidora {

// Registration flags of RegisterHotKey.
constexpr unsigned kModAlt = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModShift = 4;

class HotKeyRegistrar {
 public:
  virtual ~HotKeyRegistrar() = default;
  virtual bool Register(WindowHandle window, int id, unsigned modFlags, unsigned virtualKey) = 0;
  virtual bool Unregister(WindowHandle window, int id) = 0;
};

}  // namespace hidora
