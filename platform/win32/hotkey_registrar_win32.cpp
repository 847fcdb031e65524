#include "platform/win32/hotkey_registrar_win32.h"

#include <windows.h>

namespace hidora {

bool Win32HotKeyRegistrar::Register(WindowHandle window, int id, unsigned modFlags, unsigned virtualKey) {
  // A combination already held by another program fails with
  // ERROR_HOTKEY_ALREADY_REGISTERED (1409); the caller ignores it.
  return RegisterHotKey(reinterpret_cast<HWND>(window), id, modFlags, virtualKey) != FALSE;
}

bool Win32HotKeyRegistrar::Unregister(WindowHandle window, int id) {
  return UnregisterHotKey(reinterpret_cast<HWND>(window), id) != FALSE;
}

}  // namespace hidora
