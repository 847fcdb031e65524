/*
 * Builds keyboard INPUT records and hands them to SendInput in a single call, so the system queues
 * the whole sequence together and no other input lands between a modifier going down and the key.
 * PressCtrlShiftA is built on PressKeyCombination. SendKeys sends only downs or only ups, so a
 * caller holding modifiers must send the matching ups itself.
 */
#include "support/key_input.h"

#include <windows.h>

#include <vector>

namespace hidora::testing {
namespace {

INPUT KeyEvent(unsigned short key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  // Both the virtual key and its scan code are filled in, so a receiver reading either one sees
  // the key.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool PressKeyCombination(std::initializer_list<unsigned short> modifiers, unsigned short key) {
  std::vector<INPUT> events;
  for (unsigned short m : modifiers) events.push_back(KeyEvent(m, false));
  events.push_back(KeyEvent(key, false));
  events.push_back(KeyEvent(key, true));
  // Releases go in reverse order: for Ctrl, Shift and then A, the ups are A, Shift, Ctrl.
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) events.push_back(KeyEvent(*m, true));
  UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
  // A partial send, say 4 of 6 events, gives false, and the events already queued are not taken
  // back.
  return sent == events.size();
}

bool SendKeys(std::initializer_list<unsigned short> keys, bool up) {
  std::vector<INPUT> events;
  for (unsigned short key : keys) events.push_back(KeyEvent(key, up));
  return SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)) == events.size();
}

bool PressCtrlShiftA() { return PressKeyCombination({VK_CONTROL, VK_SHIFT}, 'A'); }

}  // namespace hidora::testing
