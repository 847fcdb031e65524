// The password prompt, driven like a user would: the modal dialog runs on its own
// thread while the test types into it, clicks its buttons and answers the
// "wrong password" message box from the main thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "dialogs/password_dlg_win32.h"
#include "platform/win32/prompts_win32.h"
#include "resources/resource.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::FindThreadDialog;
using testing::FixtureProcess;
using testing::FocusOfThread;
using testing::HasChildWithText;
using testing::Narrow;
using testing::TextOf;
using testing::WaitUntil;

constexpr wchar_t kPromptTitle[] = L"请输入密码";
constexpr wchar_t kWrongText[] = L"密码错误";
constexpr wchar_t kWrongCaption[] = L"提示";

// Runs a prompt modally on a thread of its own: through CPasswordDlg directly,
// or through the engine's prompt port.
class PromptOnThread {
 public:
  enum class Via { Dialog, PromptPort };

  explicit PromptOnThread(std::wstring expected, Via via = Via::Dialog) {
    thread_ = std::thread([this, expected, via] {
      threadId_ = GetCurrentThreadId();
      INT_PTR result = -1;
      if (via == Via::Dialog) {
        CPasswordDlg dialog;
        dialog.strExpected = expected;
        result = dialog.DoModal();
      } else {
        Win32Prompts prompts;
        result = prompts.AskPassword(expected);
      }
      result_ = result;
      done_ = true;
    });
    WaitUntil([&] { return threadId_ != 0; });
  }

  ~PromptOnThread() {
    // A failed test must not leave the modal loop running: the dialog may even
    // appear only now, so keep closing whatever shows until the thread is done.
    WaitUntil(
        [&] {
          if (done_) return true;
          if (HWND box = FindThreadDialog(threadId_, kWrongCaption)) PostMessageW(box, WM_COMMAND, IDOK, 0);
          if (HWND dialog = FindThreadDialog(threadId_, kPromptTitle)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
          return false;
        },
        60000);
    if (done_) {
      thread_.join();
    } else {
      thread_.detach();  // never seen; the process ends with the test run
    }
  }

  // The first window of a fresh test world waits for Wine's desktop process to
  // start, which can take over ten seconds.
  HWND WaitForDialog() {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = FindThreadDialog(threadId_, kPromptTitle)) != nullptr; }, 30000);
    return dialog;
  }

  HWND WaitForWrongPasswordBox() {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindThreadDialog(threadId_, kWrongCaption)) != nullptr; });
    return box;
  }

  bool WaitForFocusIn(HWND control) {
    return WaitUntil([&] { return FocusOfThread(threadId_) == control; });
  }

  // The modal loop's result, or -2 when it did not end in time.
  INT_PTR WaitForResult() {
    if (!WaitUntil([&] { return done_.load(); })) return -2;
    return result_;
  }

  bool Done() const { return done_; }
  DWORD ThreadId() const { return threadId_; }

 private:
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> done_{false};
  std::atomic<INT_PTR> result_{-1};
};

void Type(HWND dialog, const std::wstring& text) { SetDlgItemTextW(dialog, IDC_PASSWORD_EDIT, text.c_str()); }

// Posted, not sent: a wrong password opens a message box inside the handler.
void Click(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

TEST(PasswordDlg, TheRightPasswordEndsWithOk) {
  PromptOnThread prompt(L"Secret1");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, L"Secret1");
  Click(dialog, IDOK);
  EXPECT_EQ(prompt.WaitForResult(), IDOK);
  EXPECT_EQ(FindThreadDialog(prompt.ThreadId(), kWrongCaption), nullptr);
}

TEST(PasswordDlg, WrongEntriesAreRefusedAndThePromptStaysOpen) {
  PromptOnThread prompt(L"Secret1");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  HWND edit = GetDlgItem(dialog, IDC_PASSWORD_EDIT);
  // Moving the focus needs the dialog active: wait until it is open for typing.
  ASSERT_TRUE(prompt.WaitForFocusIn(edit));

  const wchar_t* wrongEntries[] = {L"secret1", L"SECRET1", L"Secret1 ", L" Secret1", L"Secret", L"Secret12", L""};
  for (const wchar_t* entry : wrongEntries) {
    SCOPED_TRACE("entry \"" + Narrow(entry) + "\"");
    Type(dialog, entry);
    // As after a mouse click: the focus sits on the OK button when the box opens.
    // Asked again until it is there: the dialog gets its activation back a
    // moment after the last box closed, and then puts back the focus it had.
    const HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] {
      if (FocusOfThread(prompt.ThreadId()) == ok) return true;
      PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok), TRUE);
      return false;
    }));
    Click(dialog, IDOK);
    HWND box = prompt.WaitForWrongPasswordBox();
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_TRUE(HasChildWithText(box, kWrongText));
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "only an OK button";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

    EXPECT_FALSE(prompt.Done());
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(TextOf(edit), entry) << "the wrong text stays in the box";
    EXPECT_TRUE(prompt.WaitForFocusIn(edit)) << "focus back in the edit box";
  }

  Type(dialog, L"Secret1");
  Click(dialog, IDOK);
  EXPECT_EQ(prompt.WaitForResult(), IDOK);
}

TEST(PasswordDlg, CancelEndsWithCancel) {
  PromptOnThread prompt(L"Secret1");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, L"Secret1");  // typed but not confirmed
  Click(dialog, IDCANCEL);
  EXPECT_EQ(prompt.WaitForResult(), IDCANCEL);
}

TEST(PasswordDlg, AnEmptyStoredPasswordIsMatchedByAnEmptyEntry) {
  PromptOnThread prompt(L"");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  Click(dialog, IDOK);
  EXPECT_EQ(prompt.WaitForResult(), IDOK);
}

TEST(PasswordDlg, OpensOverAnotherProgramTopmostWithTheFocusInTheEditBox) {
  FixtureProcess other(L"editor.exe", {L"top:Busy editor"});
  ASSERT_TRUE(other.Ok()) << other.Error();
  SetForegroundWindow(other.Window(L"Busy editor"));
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Window(L"Busy editor"); }));

  PromptOnThread prompt(L"x");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  HWND edit = GetDlgItem(dialog, IDC_PASSWORD_EDIT);
  EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }));
  EXPECT_TRUE(prompt.WaitForFocusIn(edit));
  EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD);
}

TEST(PasswordDlg, TemplateHasItsTextsAndSize) {
  PromptOnThread prompt(L"x");
  HWND dialog = prompt.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), kPromptTitle);
  EXPECT_NE(GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION)) << "no title bar";
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), L"确定");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDCANCEL)), L"取消");
  EXPECT_TRUE(HasChildWithText(dialog, L"请输入密码"));
  EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);

  // 153 x 44 dialog units, whatever the font makes of them.
  RECT expected{0, 0, 153, 44};
  MapDialogRect(dialog, &expected);
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);
}

TEST(PasswordDlg, ThePromptPortAnswersOkOnlyForTheRightPassword) {
  {
    PromptOnThread prompt(L"pw", PromptOnThread::Via::PromptPort);
    HWND dialog = prompt.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, L"pw");
    Click(dialog, IDOK);
    EXPECT_EQ(prompt.WaitForResult(), kIdOk);
  }
  {
    PromptOnThread prompt(L"pw", PromptOnThread::Via::PromptPort);
    HWND dialog = prompt.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDCANCEL);
    EXPECT_NE(prompt.WaitForResult(), kIdOk);
  }
  // The desktop window served as the prompt's parent; it must not stay disabled.
  EXPECT_TRUE(IsWindowEnabled(GetDesktopWindow()));
}

}  // namespace
}  // namespace hidora
