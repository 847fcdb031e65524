// The options dialog and its password page, driven with real mouse input and
// messages: the help panel, the live own-key text, OK and Cancel, the hidden
// title modes, the start-with-system value in the registry, the password pair.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "dialogs/autorun_command.h"
#include "dialogs/settings_dlg_win32.h"
#include "resources/settings_ids.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/text_files.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::ClientToScreenPoint;
using testing::MouseMoveTo;
using testing::Narrow;
using testing::PumpFor;
using testing::PumpUntil;
using testing::TextOf;

// The user's start-with-system value; nothing when there is none.
std::optional<std::wstring> RunValue() {
  // The key is opened for query only; if the key itself cannot be opened the result is empty, the
  // same as when the value is absent.
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0, bytes = 0;
  std::optional<std::wstring> value;
  // The first query passes no buffer, only to learn the size in bytes; a value of any type other
  // than REG_SZ reads as absent.
  if (RegQueryValueExW(key, kAutoRunValueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ) {
    // Bytes divided by the size of wchar_t gives characters: a 40-byte value makes 20 wide
    // characters, the stored terminator among them, which is dropped below.
    std::wstring data(bytes / sizeof(wchar_t), L'\0');
    // The second call fills the buffer, whose size in bytes is exactly what the first call
    // reported.
    RegQueryValueExW(key, kAutoRunValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &bytes);
    // Stored with its terminator.
    if (!data.empty() && data.back() == L'\0') data.pop_back();
    value = data;
  }
  // Every path past a successful open reaches this close, whether a value was found or not.
  RegCloseKey(key);
  return value;
}

// Each test sets fields of dialog.copy before Open, so the controls come up showing those values;
// TearDown destroys the window only if it still exists.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // The dialog is placed at a fixed screen position and brought forward, so that client points
  // used by MoveTo land on known controls and real input reaches it. The extra 100 ms lets pending
  // paint and activation messages through.
  void Open() {
    ASSERT_TRUE(dialog.CreateModeless());
    hwnd = dialog.GetHwnd();
    SetWindowPos(hwnd, HWND_TOP, 100, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) != FALSE; }));
    PumpFor(100);
  }
  void TearDown() override {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  // The client point is converted to screen coordinates and the real cursor is moved; the 40 ms
  // pump lets the mouse-move reach the dialog.
  void MoveTo(int x, int y) {
    POINT pt = ClientToScreenPoint(hwnd, x, y);
    ASSERT_TRUE(MouseMoveTo(pt.x, pt.y));
    PumpFor(40);
  }
  std::wstring Help() { return TextOf(GetDlgItem(hwnd, IDC_SETTINGS_HELP)); }

  CSetDlg dialog;
  HWND hwnd = nullptr;
};

// The own-window key is seeded before opening, so the autostart row's text must come from the key
// typed later, not from this stored one.
TEST_F(SettingsDialogTest, TheHelpPanelFollowsThePointerAndNamesTheOwnKeyAsTyped) {
  dialog.copy.wHotKeySelfV = 'Z';
  dialog.copy.wHotKeySelfM = 3;
  Open();
  EXPECT_EQ(Help(), L"") << "the panel starts empty";
  MoveTo(100, 110);  // rows 2 and 3 overlap: the later one wins
  EXPECT_EQ(Help().rfind(L"Specified the hot key for showing", 0), 0u) << Narrow(Help());
  MoveTo(5, 400);  // outside every row: the text stays
  EXPECT_EQ(Help().rfind(L"Specified the hot key for showing", 0), 0u);

  // A new key typed into the own-window box shows in the autostart row at once.
  SendDlgItemMessageW(hwnd, IDC_HOTKEY_SELF, HKM_SETHOTKEY, MAKEWORD('Q', HOTKEYF_ALT), 0);
  // Pointing at the autostart row only after the new key is typed shows that the row's text is
  // built from the box when the pointer arrives.
  MoveTo(150, 245);
  EXPECT_EQ(Help(),
            L"The Hidora starts and hides itself automatically when the computer starts. You can press Alt+Q to show "
            L"it.");
}

TEST_F(SettingsDialogTest, OkReadsEveryControlBackAndKeepsAHiddenTitleMode) {
  dialog.copy.wHotKeyV = 'A';
  dialog.copy.wHotKeyM = 3;
  dialog.copy.nAttachType = AttachMode::kTitleSearch;
  dialog.copy.bMouseM = 1;
  Open();
  // With a title-search mode stored, modes 0 and 3 are hidden and the rest are shown; the loop
  // relies on the radio ids running consecutively from MODE0 to MODE4.
  for (int id = IDC_RADIO_MODE0; id <= IDC_RADIO_MODE4; ++id) {
    bool shown = IsWindowVisible(GetDlgItem(hwnd, id)) != FALSE;
    EXPECT_EQ(shown, id != IDC_RADIO_MODE0 && id != IDC_RADIO_MODE3) << id;
  }
  EXPECT_EQ(dialog.checks[2].bChecked, 1) << "the middle-button box shows the setting";
  SendDlgItemMessageW(hwnd, IDC_HOTKEY_MAIN, HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_CONTROL), 0);
  // The skinned check box keeps its state in bChecked, so clearing the field is enough for OK to
  // read the box back as off.
  dialog.checks[2].bChecked = 0;
  SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(dialog.copy.wHotKeyV, VK_F9);
  EXPECT_EQ(dialog.copy.wHotKeyM, HOTKEYF_CONTROL);
  EXPECT_EQ(dialog.copy.bMouseM, 0);
  EXPECT_EQ(dialog.copy.nAttachType, AttachMode::kTitleSearch) << "no visible mode was clicked: the title mode stays";
}

// A BN_CLICKED with the radio's handle as lParam is the command that a real click on the radio
// sends.
TEST_F(SettingsDialogTest, AClickedModeIsTakenAtOnceAndOnlyOneIsSelected) {
  dialog.copy.nAttachType = AttachMode::kAssociated;
  Open();
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_RADIO_MODE2, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_RADIO_MODE2)));
  // Radio 2 stands for the blacklist mode; the copy changes at once, before any OK.
  EXPECT_EQ(dialog.copy.nAttachType, AttachMode::kBlackList);
  int selected = 0;
  // The sum over all radios must be exactly one, so the radio of the previously stored mode was
  // cleared.
  for (const auto& radio : dialog.radios) selected += radio.bChecked;
  EXPECT_EQ(selected, 1);
}

TEST_F(SettingsDialogTest, OkWritesTheStartWithSystemValueQuotedAndRemovesItWhenOff) {
  dialog.copy.bAutoRun = 1;
  Open();
  SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
  // The expected command is this executable's own path in quotes, followed by " hide"; the quotes
  // keep a path that contains blanks as one argument.
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  ASSERT_TRUE(RunValue().has_value());
  EXPECT_EQ(*RunValue(), L"\"" + std::wstring(exe) + L"\" hide");

  // Written again on every OK while on; removed by an OK with it off.
  UpdateAutoRunValue(true);
  EXPECT_EQ(*RunValue(), L"\"" + std::wstring(exe) + L"\" hide");
  UpdateAutoRunValue(false);
  EXPECT_FALSE(RunValue().has_value());
  UpdateAutoRunValue(false);  // a missing value is no error
  EXPECT_FALSE(RunValue().has_value());
}

// The value is removed first, so a leftover from an earlier test cannot decide the result.
TEST_F(SettingsDialogTest, CancelLeavesTheRegistryAlone) {
  UpdateAutoRunValue(false);
  dialog.copy.bAutoRun = 1;
  Open();
  SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(RunValue().has_value());
}

TEST(AdvancedSettings, TypedTextSurvivesPointerMovesAndOkTakesTheBox) {
  CAdvanceSetDlg advanced;
  advanced.strPassword = L"old";
  ASSERT_TRUE(advanced.CreateModeless());
  HWND hwnd = advanced.GetHwnd();
  SetWindowPos(hwnd, HWND_TOP, 120, 120, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  PumpFor(100);
  EXPECT_EQ(TextOf(GetDlgItem(hwnd, IDC_ADVANCED_PASSWORD_EDIT)), L"old") << "shown as plain text";
  SetDlgItemTextW(hwnd, IDC_ADVANCED_PASSWORD_EDIT, L"");
  advanced.chkPassword.bChecked = 1;
  // A mouse move sent straight at client (60, 60) triggers the help update, which rewrites the
  // help panel but must not refill the edit from strPassword.
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(60, 60));
  EXPECT_EQ(TextOf(GetDlgItem(hwnd, IDC_ADVANCED_PASSWORD_EDIT)), L"") << "the typed (empty) text is kept";
  EXPECT_EQ(TextOf(GetDlgItem(hwnd, IDC_SETTINGS_HELP)).rfind(L"设置密码。", 0), 0u);
  SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(advanced.bPassword, 1);
  EXPECT_EQ(advanced.strPassword, L"") << "an empty password with the box on is accepted";
}

// The Advanced button must be visible and must not overlap Cancel; their screen rectangles are
// intersected to check this.
TEST_F(SettingsDialogTest, ThePasswordPageIsReachableAndItsOkFillsTheCopy) {
  dialog.copy.strPassword = L"old";
  Open();
  HWND advancedButton = GetDlgItem(hwnd, IDC_ADVANCED_BUTTON);
  ASSERT_TRUE(IsWindowVisible(advancedButton)) << "the Advanced button is shown";
  RECT advanced{}, cancel{};
  GetWindowRect(advancedButton, &advanced);
  GetWindowRect(GetDlgItem(hwnd, IDCANCEL), &cancel);
  RECT overlap{};
  EXPECT_FALSE(IntersectRect(&overlap, &advanced, &cancel)) << "clear of Cancel";

  // The page runs modally: answer it from another thread.
  DWORD thread = GetCurrentThreadId();
  // If the page never appears, the thread simply returns, so the join below still finishes and the
  // test fails on the password check instead. Posting IDOK rather than sending it keeps this
  // thread from waiting on the dialog's thread.
  std::thread answer([thread] {
    HWND page = nullptr;
    if (!testing::WaitUntil([&] { return (page = testing::FindThreadDialog(thread, L"高级设置")) != nullptr; })) return;
    SetDlgItemTextW(page, IDC_ADVANCED_PASSWORD_EDIT, L"s3cret");
    PostMessageW(page, WM_COMMAND, IDOK, 0);
  });
  // This call blocks in the page's modal loop on this thread until the other thread's IDOK ends
  // it.
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ADVANCED_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(advancedButton));
  answer.join();
  EXPECT_EQ(dialog.copy.strPassword, L"s3cret");
}

}  // namespace
}  // namespace hidora
