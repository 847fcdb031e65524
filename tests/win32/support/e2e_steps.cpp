/*
 * Shared steps for the end-to-end tests. Key presses go through PressKeyCombination, and each wait
 * polls a condition with the message pump helpers until it holds or time runs out.
 */
#include "support/e2e_steps.h"

#include "support/key_input.h"
#include "support/message_pump.h"

namespace hidora::testing {

// For example, Config(2, "x=1\r\n") gives "[common]\r\nnAttachType=2\r\nx=1\r\n".
std::string Config(int mode, const std::string& extra) {
  return "[common]\r\nnAttachType=" + std::to_string(mode) + "\r\n" + extra;
}

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

bool BecomesVisible(HWND window, bool visible, unsigned timeoutMs) {
  return PumpUntil([&] { return Visible(window) == visible; }, timeoutMs);
}

bool Press(unsigned short key) { return PressKeyCombination({VK_CONTROL, VK_SHIFT}, key); }

// There are at most two presses, each followed by up to 3000 ms of pumping. A press that cannot be
// sent ends the loop at once with false.
bool PressUntil(unsigned short key, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Press(key)) return false;
    if (PumpUntil(done, 3000)) return true;
  }
  return false;
}

::testing::AssertionResult MakeForeground(HWND window) {
  // There are up to five tries of about a second each. Reaching the front is not enough: after 150
  // ms of pumping the window must still be in front, because activation can hand the foreground
  // back to another window.
  for (int attempt = 0; attempt < 5; ++attempt) {
    SetForegroundWindow(window);
    if (PumpUntil([&] { return GetForegroundWindow() == window; }, 1000)) {
      PumpFor(150);
      if (GetForegroundWindow() == window) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "the window never stayed in front";
}

HWND WaitForProgramDialog(const HidoraProcess& hidora, const std::wstring& title, unsigned timeoutMs) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        // "#32770" is the system dialog class. The search is limited to the program's process, so
        // a dialog with the same title from another process is never picked.
        dialog = FindProcessWindow(hidora.ProcessId(), title, L"#32770");
        return dialog && IsWindowVisible(dialog);
      },
      timeoutMs);
  return dialog;
}

}  // namespace hidora::testing
