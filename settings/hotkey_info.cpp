/*
 * Turns a stored hot key (a virtual-key code plus the hot-key control's modifier bits) into
 * display text and into system-wide registrations through a HotKeyRegistrar. FormatHotKeyText
 * fills a record's code, bits and text; RegisterHotKeyPair then adds the window and ids to that
 * same record. UnregisterHotKeyPair reads those stored ids back, so a record that was never
 * registered has zero ids and unregisters nothing.
 */
#include "settings/hotkey_info.h"

namespace hidora {
namespace {

constexpr int kFirstFunctionKey = 112;  // VK_F1
constexpr int kFirstLetter = 65;        // 'A'
constexpr int kLastLetter = 90;         // 'Z'
constexpr int kLowerCaseOffset = 32;

void AppendModifier(std::wstring& text, const wchar_t* name) {
  if (!text.empty()) text += L'+';
  text += name;
}

}  // namespace

void FormatHotKeyText(int nModifiers, CHotKeyInfo& info, int nVirtualKey) {
  info.nVirtualKey = nVirtualKey;
  info.nModifiers = nModifiers;

  std::wstring text;
  if (nModifiers & kHotKeyControl) AppendModifier(text, L"Ctrl");
  if (nModifiers & kHotKeyShift) AppendModifier(text, L"Shift");
  if (nModifiers & kHotKeyAlt) AppendModifier(text, L"Alt");

  std::wstring key;
  if (nVirtualKey >= kFirstFunctionKey) {
    // Function keys count from 112: code 112 gives "F1" and 123 gives "F12" (123 - 111 = 12).
    key = L"F" + std::to_wstring(nVirtualKey - (kFirstFunctionKey - 1));
  } else if (nVirtualKey > 0) {
    // Every code below F1 shows as the character of that code, the keypad's
    // 96..111 included (96 is a backquote). Code 0 (no key) and negative codes
    // from a hand-edited file have no character and show nothing.
    key = static_cast<wchar_t>(nVirtualKey);
  }

  // Modifiers and key are joined by "+": bits 3 (Shift and Ctrl) with code 65 give "Ctrl+Shift+A".
  info.strText = text.empty() ? key : text + L"+" + key;
}

unsigned HotKeyModFlags(int nModifiers) {
  unsigned flags = 0;
  if (nModifiers & kHotKeyControl) flags |= kModControl;
  if (nModifiers & kHotKeyShift) flags |= kModShift;
  if (nModifiers & kHotKeyAlt) flags |= kModAlt;
  return flags;
}

void RegisterHotKeyPair(HotKeyRegistrar& registrar, int nId, WindowHandle hWnd, CHotKeyInfo& info) {
  const unsigned flags = HotKeyModFlags(info.nModifiers);
  info.hWnd = hWnd;
  info.nId = nId;
  const auto code = static_cast<unsigned>(info.nVirtualKey);
  // Letters 65..90 are registered again with codes 97..122 under nId + 1, so that id is taken too
  // and ids given to separate pairs must leave room for it.
  if (info.nVirtualKey >= kFirstLetter && info.nVirtualKey <= kLastLetter) {
    info.nIdLower = nId + 1;
    registrar.Register(hWnd, info.nId, flags, code);
    registrar.Register(hWnd, info.nIdLower, flags, code + kLowerCaseOffset);
  } else {
    info.nIdLower = 0;
    registrar.Register(hWnd, info.nId, flags, code);
  }
}

void UnregisterHotKeyPair(HotKeyRegistrar& registrar, const CHotKeyInfo& info) {
  // A zero id means that registration was never made.
  if (info.nId != 0) registrar.Unregister(info.hWnd, info.nId);
  if (info.nIdLower != 0) registrar.Unregister(info.hWnd, info.nIdLower);
}

}  // namespace hidora
