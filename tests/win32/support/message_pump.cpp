#include "support/message_pump.h"

#include <windows.h>

namespace hidora::testing {

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    PumpPending();
    if (done()) return true;
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) return done();
    // Wakes at once for posted or sent messages, otherwise re-checks every 5 ms
    // (the condition may depend on another process).
    DWORD wait = static_cast<DWORD>(deadline - now < 5 ? deadline - now : 5);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void PumpFor(unsigned milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return done();
    Sleep(2);
  }
  return true;
}

}  // namespace hidora::testing
