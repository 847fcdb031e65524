// Hot keys as the settings store them (a virtual-key code and the hot-key
// control's modifier bits), their display text, and their registration as one
// or two system-wide hot keys.
#pragma once

#include <string>

#include "platform/hotkey_port.h"
#include "platform/win_types.h"

namespace hidora {

// Modifier bits as the hot-key control (HKM_GETHOTKEY) reports them.
constexpr int kHotKeyShift = 1;
constexpr int kHotKeyControl = 2;
constexpr int kHotKeyAlt = 4;
constexpr int kHotKeyExtended = 8;  // ignored by everything here

struct CHotKeyInfo {
  std::wstring strText;  // built by FormatHotKeyText
  int nVirtualKey = 0;
  int nModifiers = 0;
  WindowHandle hWnd = 0;  // receives WM_HOTKEY
  int nId = 0;
  int nIdLower = 0;  // nId + 1 for letter keys, 0 otherwise
};

// Stores the code and bits into the record and rebuilds its text, modifiers in
// the order Ctrl, Shift, Alt: "Ctrl+Shift+A", "Alt+F5", "F12". Codes below 112
// show as the character of that code, codes from 112 up as "F" and the code
// minus 111.
void FormatHotKeyText(int nModifiers, CHotKeyInfo& info, int nVirtualKey);

// The hot-key control's bits as RegisterHotKey flags: Ctrl -> MOD_CONTROL,
// Shift -> MOD_SHIFT, Alt -> MOD_ALT; the extended-key bit is dropped.
unsigned HotKeyModFlags(int nModifiers);

// Stores the window and id(s) into the record and registers the hot key; a
// letter (65..90) is registered a second time under nId + 1 with its code plus
// 32. The results are not used: a combination that another program already
// holds simply never arrives.
void RegisterHotKeyPair(HotKeyRegistrar& registrar, int nId, WindowHandle hWnd, CHotKeyInfo& info);

// Takes the record's registrations back: each non-zero id with the stored window.
void UnregisterHotKeyPair(HotKeyRegistrar& registrar, const CHotKeyInfo& info);

}  // namespace hidora
