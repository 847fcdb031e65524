// The window and dialog layer: binding of the C++ object, routing to handlers,
// and the barrier that keeps exceptions out of the system's window procedures.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/dialog.h"
#include "framework/window.h"
#include "resources/resource.h"
#include "support/message_pump.h"

namespace hidora {
namespace {

constexpr wchar_t kClass[] = L"HidoraFrameworkTestWindow";
// Both messages lie in the WM_APP range, which the system leaves to applications, so no system
// message collides with them; 42 is a nonzero answer that the default handling would not give.
constexpr UINT kThrowMessage = WM_APP + 1;
constexpr UINT kAnswerMessage = WM_APP + 2;

// Records what the framework delivers to a subclass: the handle seen while WM_CREATE runs, and
// whether the final hook was called.
class ProbeWindow : public CWindow {
 public:
  HWND seenAtCreate = nullptr;
  bool finalMessage = false;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        seenAtCreate = GetHwnd();
        return 0;
      case kThrowMessage:
        throw std::runtime_error("handler failure");
      case kAnswerMessage:
        return 42;
      default:
        // Everything else takes the base class path, so creation and destruction still get their
        // default handling.
        return CWindow::OnMessage(message, wParam, lParam);
    }
  }
  void OnFinalMessage() override { finalMessage = true; }
};

TEST(Window, BindsAtCreationRoutesMessagesAndUnbindsAtTheEnd) {
  ASSERT_TRUE(CWindow::RegisterWindowClass(kClass));
  ASSERT_TRUE(CWindow::RegisterWindowClass(kClass)) << "registering twice is harmless";
  ProbeWindow window;
  // HWND_MESSAGE makes a message-only window: it is never shown, yet SendMessageW still reaches
  // it, which is all these checks need.
  ASSERT_TRUE(window.Create(kClass, L"probe", WS_OVERLAPPED, 0, 0, 0, 100, 100, HWND_MESSAGE));
  HWND hwnd = window.GetHwnd();
  EXPECT_EQ(window.seenAtCreate, hwnd) << "the handle is known while WM_CREATE runs";
  EXPECT_EQ(CWindow::FromHandle(hwnd), &window);
  EXPECT_EQ(SendMessageW(hwnd, kAnswerMessage, 0, 0), 42);

  // The exception stops at the trampoline; the message gets the default answer.
  EXPECT_EQ(SendMessageW(hwnd, kThrowMessage, 0, 0), 0);
  EXPECT_TRUE(IsWindow(hwnd));

  // After Destroy the handle is gone, the object no longer holds it, and OnFinalMessage has run.
  window.Destroy();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window.GetHwnd(), nullptr);
  EXPECT_TRUE(window.finalMessage);
}

TEST(Window, DestroyingTheObjectDestroysItsWindow) {
  ASSERT_TRUE(CWindow::RegisterWindowClass(kClass));
  HWND hwnd = nullptr;
  {
    ProbeWindow window;
    ASSERT_TRUE(window.Create(kClass, L"probe", WS_OVERLAPPED, 0, 0, 0, 100, 100, HWND_MESSAGE));
    hwnd = window.GetHwnd();
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

class ProbeDialog : public CDialog {
 public:
  ProbeDialog() : CDialog(IDD_PASSWORD, nullptr) {}
  int timerTicks = 0;
  bool okSeen = false;

 protected:
  BOOL OnInitDialog() override {
    SetItemText(IDC_PASSWORD_EDIT, L"from init");
    // Timer id 7 with a 1 ms interval fires on the first pumping; OnTimer ignores any other id.
    SetTimer(7, 1);
    return TRUE;
  }
  void OnTimer(UINT_PTR id) override {
    if (id != 7) return;
    ++timerTicks;
    // The timer is killed before the throw; the other order would never reach KillTimer, and the
    // timer would keep ticking.
    KillTimer(7);
    throw std::runtime_error("timer failure");
  }
  void OnOK() override {
    okSeen = true;
    CDialog::OnOK();
  }
};

TEST(Dialog, ModelessDialogBindsRoutesAndSurvivesAThrowingHandler) {
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  HWND hwnd = dialog.GetHwnd();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(dialog.GetItemText(IDC_PASSWORD_EDIT), L"from init");
  dialog.SetItemText(IDC_PASSWORD_EDIT, L"changed");
  EXPECT_EQ(dialog.GetItemText(IDC_PASSWORD_EDIT), L"changed");

  ASSERT_TRUE(testing::PumpUntil([&] { return dialog.timerTicks > 0; }));
  // Pumping 30 ms more gives a timer that was not killed time to tick again, which the count of 1
  // below would catch.
  testing::PumpFor(30);
  EXPECT_EQ(dialog.timerTicks, 1) << "the timer was killed before the handler threw";
  EXPECT_TRUE(IsWindow(hwnd));

  // OK on a modeless dialog destroys it.
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(dialog.okSeen);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(dialog.GetHwnd(), nullptr);
}

TEST(Dialog, AMissingTemplateFailsWithMinusOne) {
  class Missing : public CDialog {
   public:
    // No dialog template in the resources has this id, so both ways of creating the dialog fail.
    Missing() : CDialog(9999, nullptr) {}
  } missing;
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.CreateModeless());
}

}  // namespace
}  // namespace hidora
