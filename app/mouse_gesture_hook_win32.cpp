#include "app/mouse_gesture_hook_win32.h"

#include <utility>

namespace hidora {

HHOOK g_hMouseHook = nullptr;
CMouseGestureHook* CMouseGestureHook::s_installed = nullptr;

CMouseGestureHook::CMouseGestureHook(const CConfigInfo& config, std::function<void()> fire)
    : config_(config), fire_(std::move(fire)) {}

CMouseGestureHook::~CMouseGestureHook() { Remove(); }

void CMouseGestureHook::Follow(bool gestureOn) {
  if (!gestureOn) {
    Remove();
    return;
  }
  if (g_hMouseHook) return;
  s_installed = this;
  g_hMouseHook = SetWindowsHookExW(WH_MOUSE_LL, &MouseHookProc, GetModuleHandleW(nullptr), 0);
  if (!g_hMouseHook) s_installed = nullptr;
}

void CMouseGestureHook::Remove() {
  if (!g_hMouseHook || s_installed != this) return;
  UnhookWindowsHookEx(g_hMouseHook);
  g_hMouseHook = nullptr;
  s_installed = nullptr;
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM data) {
  // Kept short: the action runs later, never inside the hook. The hook is an
  // entry from the system: nothing unwinds into user32, and the event is
  // passed on whatever happened.
  try {
    if (CMouseGestureHook* hook = CMouseGestureHook::s_installed) {
      if (hook->mouseChord.OnMouseMessage(static_cast<unsigned>(message), hook->config_.bMouse2 != 0,
                                          hook->config_.bMouseM != 0) &&
          hook->fire_) {
        hook->fire_();
      }
    }
  } catch (...) {
  }
  return CallNextHookEx(g_hMouseHook, code, message, data);
}

}  // namespace hidora
