// Hot keys through the real registrar: what RegisterHotKeyPair registers, that a
// key press from another process arrives as WM_HOTKEY with the right id, and
// that a combination another program holds fails quietly and stays theirs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/hotkey_registrar_win32.h"
#include "settings/hotkey_info.h"
#include "support/child_process.h"

namespace hidora {
namespace {

using testing::ChildProcess;

WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

class OwnedEvent {
 public:
  explicit OwnedEvent(const std::wstring& name) : event_(CreateEventW(nullptr, TRUE, FALSE, name.c_str())) {}
  ~OwnedEvent() {
    if (event_) CloseHandle(event_);
  }
  OwnedEvent(const OwnedEvent&) = delete;
  OwnedEvent& operator=(const OwnedEvent&) = delete;
  HANDLE Get() const { return event_; }

 private:
  HANDLE event_;
};

// Presses a chord from a second process; true when it sent every event.
bool PressFromAnotherProcess(int virtualKey, int modifierBits) {
  ChildProcess sender(L"key_sender.exe", std::to_wstring(virtualKey) + L" " + std::to_wstring(modifierBits));
  return sender.Started() && sender.WaitForExit(10000) == 0;
}

struct HotKeyMessage {
  WPARAM id;
  LPARAM chord;  // low word MOD_ flags, high word key code
};

// Pumps this thread's messages for up to timeoutMs, collecting WM_HOTKEY posted
// to the window; stops early once one arrived.
std::vector<HotKeyMessage> CollectHotKeys(HWND window, DWORD timeoutMs) {
  std::vector<HotKeyMessage> got;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (ULONGLONG now = GetTickCount64(); now < deadline && got.empty(); now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_HOTKEY && msg.hwnd == window) got.push_back({msg.wParam, msg.lParam});
      DispatchMessageW(&msg);
    }
  }
  return got;
}

// True when some registration already holds the chord: registering it again fails.
bool IsChordHeld(UINT modFlags, UINT key) {
  if (RegisterHotKey(nullptr, 0xB000, modFlags, key)) {
    UnregisterHotKey(nullptr, 0xB000);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

class HotKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"hot key test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    UnregisterHotKeyPair(registrar_, info_);
    if (window_) DestroyWindow(window_);
  }

  HWND window_ = nullptr;
  Win32HotKeyRegistrar registrar_;
  CHotKeyInfo info_;
};

TEST_F(HotKeyTest, CtrlShiftARegistersBothCodesAndArrivesUnderItsIds) {
  FormatHotKeyText(3, info_, 65);
  RegisterHotKeyPair(registrar_, 1001, H(window_), info_);
  EXPECT_EQ(info_.strText, L"Ctrl+Shift+A");
  EXPECT_EQ(info_.nIdLower, 1002);
  EXPECT_TRUE(IsChordHeld(MOD_CONTROL | MOD_SHIFT, 65));
  EXPECT_TRUE(IsChordHeld(MOD_CONTROL | MOD_SHIFT, 97));
  EXPECT_FALSE(IsChordHeld(MOD_CONTROL, 65)) << "the flags are exactly Ctrl and Shift";

  struct Press {
    int key;
    int bits;
    WPARAM id;
  };
  for (const Press& press : {Press{65, 3, 1001}, Press{97, 3, 1002}}) {
    SCOPED_TRACE(::testing::Message() << "key " << press.key);
    ASSERT_TRUE(PressFromAnotherProcess(press.key, press.bits));
    const std::vector<HotKeyMessage> got = CollectHotKeys(window_, 5000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, press.id);
    EXPECT_EQ(LOWORD(got[0].chord), MOD_CONTROL | MOD_SHIFT);
    EXPECT_EQ(HIWORD(got[0].chord), press.key);
  }

  // Taken back: the chords are free again and a press no longer arrives.
  UnregisterHotKeyPair(registrar_, info_);
  EXPECT_FALSE(IsChordHeld(MOD_CONTROL | MOD_SHIFT, 65));
  EXPECT_FALSE(IsChordHeld(MOD_CONTROL | MOD_SHIFT, 97));
  ASSERT_TRUE(PressFromAnotherProcess(65, 3));
  EXPECT_TRUE(CollectHotKeys(window_, 1000).empty());
  info_ = CHotKeyInfo{};
}

TEST_F(HotKeyTest, FunctionKeyWithAltRegistersOnce) {
  FormatHotKeyText(4, info_, 116);
  RegisterHotKeyPair(registrar_, 1009, H(window_), info_);
  EXPECT_EQ(info_.strText, L"Alt+F5");
  EXPECT_EQ(info_.nIdLower, 0);
  EXPECT_TRUE(IsChordHeld(MOD_ALT, 116));
  EXPECT_FALSE(IsChordHeld(MOD_ALT, 116 + 32));

  ASSERT_TRUE(PressFromAnotherProcess(116, 4));
  const std::vector<HotKeyMessage> got = CollectHotKeys(window_, 5000);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 1009u);
}

TEST_F(HotKeyTest, ChordHeldByAnotherProgramFailsQuietlyAndStaysTheirs) {
  const UINT key = VK_F7;  // Ctrl+Alt+F7
  const std::wstring readyName = L"HidoraHotKeyHolderReady-" + std::to_wstring(GetCurrentProcessId());
  OwnedEvent ready(readyName);
  ASSERT_NE(ready.Get(), nullptr);
  ChildProcess holder(L"hotkey_holder.exe",
                      std::to_wstring(key) + L" " + std::to_wstring(MOD_CONTROL | MOD_ALT) + L" " + readyName + L" 20000");
  ASSERT_TRUE(holder.Started());
  ASSERT_EQ(WaitForSingleObject(ready.Get(), 10000), WAIT_OBJECT_0) << "the holder did not register its hot key";

  FormatHotKeyText(6, info_, static_cast<int>(key));
  RegisterHotKeyPair(registrar_, 1001, H(window_), info_);
  EXPECT_EQ(info_.nId, 1001);
  EXPECT_EQ(info_.hWnd, H(window_));

  ASSERT_TRUE(PressFromAnotherProcess(static_cast<int>(key), 6));
  EXPECT_EQ(holder.WaitForExit(10000), 0u) << "the other program still gets its hot key";
  EXPECT_TRUE(CollectHotKeys(window_, 500).empty());
}

}  // namespace
}  // namespace hidora
