// Hidora.dll: the super-mode keyboard watcher. The program loads it, calls
// StartHook with its main window, tells it the main hot key with SetHotKey, and
// hands it a window and a registered message with SetPushMessage: each press is
// then posted there, so the program sleeps until the key comes. (A caller that
// does not give one polls IsPushHidora instead.) A low-level keyboard hook sees every key
// before the system matches hot keys, so the main key is still noticed while
// another program holds the same combination with RegisterHotKey.
//
// One copy per process; all state lives in this module's globals. The hook runs
// on the thread that called StartHook (the program's main thread, which pumps
// messages), the same thread that polls, so the state needs no lock; the press
// flag is still exchanged atomically so that a poll from another thread can
// never lose or double a press.
#include <windows.h>

#include "hidora_hook.h"

namespace {

// Hot-key control modifier bits; bit 8 (extended key) means nothing here.
constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 2;
constexpr int kAltBit = 4;
constexpr int kModifierMask = kShiftBit | kCtrlBit | kAltBit;

HMODULE g_module = nullptr;
HHOOK g_hook = nullptr;
int g_watchedKey = 0;  // 0: nothing watched yet
int g_watchedModifiers = 0;
volatile LONG g_pressed = 0;
// Where a press is posted; null: kept in g_pressed for IsPushHidora.
HWND g_pushWindow = nullptr;
UINT g_pushMessage = 0;

bool IsDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// The modifiers held at the moment of the event. Inside a low-level hook the
// asynchronous key state still describes the keyboard before this event (it is
// updated once the hook chain returns), which is exactly the chord the key was
// pressed in. Reading it, rather than following Ctrl/Shift/Alt through our own
// events, also stays right when a key-up never reached the hook (the secure
// desktop, a hook skipped after a time-out, keys held before StartHook).
int HeldModifiers() {
  int bits = 0;
  if (IsDown(VK_SHIFT)) bits |= kShiftBit;
  if (IsDown(VK_CONTROL)) bits |= kCtrlBit;
  if (IsDown(VK_MENU)) bits |= kAltBit;
  return bits;
}

// The program registers a letter's hot key twice, under its code and under the
// code plus 32 (Ctrl+Shift+A also as Ctrl+Shift+numpad 1); the library answers
// the same keys so that super mode changes nothing the user can see.
bool IsWatchedKey(DWORD virtualKey) {
  if (g_watchedKey == 0) return false;
  if (virtualKey == static_cast<DWORD>(g_watchedKey)) return true;
  return g_watchedKey >= 'A' && g_watchedKey <= 'Z' && virtualKey == static_cast<DWORD>(g_watchedKey + 32);
}

// Kept to a few reads: a low-level hook that is slow delays every key of the
// desktop, and one that takes too long is skipped by the system.
LRESULT CALLBACK KeyboardProc(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    // Auto-repeat sends more key-downs without key-ups; the key is then already
    // down in the (not yet updated) asynchronous state, so only the first one of
    // a press counts. Injected events (SendInput) count like typed ones.
    if (IsWatchedKey(event->vkCode) && !IsDown(static_cast<int>(event->vkCode)) &&
        HeldModifiers() == g_watchedModifiers && !IsDown(VK_LWIN) && !IsDown(VK_RWIN)) {
      // Posted, never sent: the hook must not wait on the window's thread
      // (here the same thread, which is inside this hook right now).
      if (g_pushWindow != nullptr) {
        PostMessageW(g_pushWindow, g_pushMessage, 0, 0);
      } else {
        InterlockedExchange(&g_pressed, 1);
      }
    }
  }
  // Every event goes on: the user's keys are never swallowed.
  return CallNextHookEx(g_hook, code, message, data);
}

void RemoveHook() {
  if (g_hook != nullptr) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

}  // namespace

extern "C" {

HIDORA_HOOK_API void __cdecl StartHook(HWND /*mainWindow*/) {
  InterlockedExchange(&g_pressed, 0);
  if (g_hook != nullptr) return;  // a second start keeps the one hook
  g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, g_module, 0);
}

HIDORA_HOOK_API void __cdecl SetHotKey(int nHotKeyV, int nHotKeyM) {
  g_watchedKey = nHotKeyV;
  g_watchedModifiers = nHotKeyM & kModifierMask;
  InterlockedExchange(&g_pressed, 0);  // a press of the old key is not one of the new
}

HIDORA_HOOK_API int __cdecl IsPushHidora() { return InterlockedExchange(&g_pressed, 0) != 0 ? 1 : 0; }

HIDORA_HOOK_API void __cdecl SetPushMessage(HWND window, UINT message) {
  g_pushWindow = message != 0 ? window : nullptr;
  g_pushMessage = message;
  InterlockedExchange(&g_pressed, 0);
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_module = instance;
      DisableThreadLibraryCalls(instance);
      break;
    case DLL_PROCESS_DETACH:
      // The program unloads us with FreeLibrary and no call first. A hook left
      // behind would stay in the system's chain pointing into unmapped code, and
      // the next key anywhere on the desktop would crash the program, so the
      // hook goes here. A null `reserved` means FreeLibrary; at process exit the
      // system drops the hook with the thread, and user32 is best left alone.
      if (reserved == nullptr) RemoveHook();
      break;
    default:
      break;
  }
  return TRUE;
}
