// The options dialog of the real Hidora.exe, end to end: a new main key, a new
// mode, keys ignored while the dialog is open, and the start-with-system value
// that really starts the program from a folder with blanks or Chinese characters.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/autorun_command.h"
#include "framework/handles.h"
#include "resources/settings_ids.h"
#include "support/e2e_steps.h"
#include "support/fixture_process.h"
#include "support/hidora_process.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::BecomesVisible;
using testing::Config;
using testing::FixtureProcess;
using testing::HidoraProcess;
using testing::MakeForeground;
using testing::Press;
using testing::PressUntil;
using testing::PumpFor;
using testing::Visible;
using testing::WaitForProgramDialog;
using testing::WaitUntil;

// Opens the options dialog through the main window's Options button.
HWND OpenOptions(const HidoraProcess& hidora) {
  HWND main = hidora.MainWindow();
  HWND button = GetDlgItem(main, 1007);
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return WaitForProgramDialog(hidora, L"Options");
}

// A real click on a client point of a window.
void ClickAt(HWND window, int x, int y) {
  SetForegroundWindow(window);
  PumpFor(150);
  POINT pt = testing::ClientToScreenPoint(window, x, y);
  testing::MouseMoveTo(pt.x, pt.y);
  PumpFor(50);
  testing::MouseLeftDown();
  PumpFor(50);
  testing::MouseLeftUp();
  PumpFor(150);
}

std::optional<std::wstring> RunValue() {
  wchar_t data[2048] = {};
  DWORD bytes = sizeof(data);
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kAutoRunValueName, RRF_RT_REG_SZ, nullptr, data, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(data);
}

TEST(SettingsE2e, ANewMainKeyWorksAtOnceAndTheOldOneNoLonger) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");

  HWND options = OpenOptions(hidora);
  ASSERT_NE(options, nullptr);
  // A key pressed while the dialog is open does nothing.
  ASSERT_TRUE(Press('A'));
  PumpFor(700);
  EXPECT_TRUE(Visible(options)) << "the open dialog was not hidden";
  EXPECT_TRUE(Visible(report));
  EXPECT_EQ(WaitForProgramDialog(hidora, L"Dialog", 300), nullptr) << "and no tip either";

  SendDlgItemMessageW(options, IDC_HOTKEY_MAIN, HKM_SETHOTKEY, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
  PostMessageW(options, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

  ASSERT_TRUE(MakeForeground(report));
  ASSERT_TRUE(Press('A'));
  PumpFor(700);
  EXPECT_TRUE(Visible(report)) << "the old key is given back";
  ASSERT_TRUE(PressUntil('Q', [&] { return !Visible(report); })) << "the new key hides";
  // The settings file is UTF-16 with a byte-order mark.
  std::string saved = hidora.ConfigText();
  std::wstring text(reinterpret_cast<const wchar_t*>(saved.data()), saved.size() / sizeof(wchar_t));
  EXPECT_NE(text.find(L"nHotKeyV=81"), std::wstring::npos) << "and it is saved";
}

TEST(SettingsE2e, SwitchingToTheBlacklistShowsItInTheEditBox) {
  HidoraProcess hidora(Config(1, "strBlackList=qq.exe;notepad.exe\r\n"));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND options = OpenOptions(hidora);
  ASSERT_NE(options, nullptr);
  ClickAt(options, 51 + 7, 317 + 7);  // the blacklist mode's radio box
  PostMessageW(options, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));
  wchar_t keyword[128] = {};
  SendMessageW(GetDlgItem(hidora.MainWindow(), 1002), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(keyword));
  EXPECT_STREQ(keyword, L"qq.exe;notepad.exe");
}

// Super mode turned on in the options of a copy without Hidora.dll: it says so
// once, as at start, and the main key is registered as usual; also when the
// main key changes in the same go (one load of the library serves both).
TEST(SettingsE2e, SuperModeTurnedOnWithoutTheLibrarySaysSoOnceAndTheMainKeyStillWorks) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HWND report = editor.Window(L"Report");
  for (const unsigned short key : {static_cast<unsigned short>('A'), static_cast<unsigned short>('Q')}) {
    SCOPED_TRACE(key == 'A' ? "the main key as it was" : "a new main key");
    HidoraProcess hidora(Config(1), /*withLibrary=*/false);
    ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
    HWND options = OpenOptions(hidora);
    ASSERT_NE(options, nullptr);
    ClickAt(options, 210 + 6, 235 + 8);  // the super mode's check box
    if (key != 'A') {
      SendDlgItemMessageW(options, IDC_HOTKEY_MAIN, HKM_SETHOTKEY, MAKEWORD(key, HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
    }
    PostMessageW(options, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

    HWND tip = WaitForProgramDialog(hidora);
    ASSERT_NE(tip, nullptr) << "the missing library is named";
    EXPECT_TRUE(testing::HasChildWithText(tip, L"Can not find Hidora.dll, need it to start the super mode"));
    PostMessageW(tip, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tip); }));
    EXPECT_EQ(WaitForProgramDialog(hidora, L"Dialog", 1000), nullptr) << "the library was looked for once";

    ASSERT_TRUE(MakeForeground(report));
    ASSERT_TRUE(PressUntil(key, [&] { return !Visible(report); })) << "the main key is registered";
    ASSERT_TRUE(PressUntil(key, [&] { return Visible(report); }));
    std::string saved = hidora.ConfigText();
    std::wstring text(reinterpret_cast<const wchar_t*>(saved.data()), saved.size() / sizeof(wchar_t));
    EXPECT_NE(text.find(L"bSuperMode=1"), std::wstring::npos) << "the setting is kept for a start with the library";
  }
}

// Turns autostart on in the real dialog of a copy in the folder, and starts the
// program again through the value it wrote.
void AutostartFromFolder(const std::wstring& folderName) {
  HidoraProcess hidora(Config(1), false, folderName);
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND options = OpenOptions(hidora);
  ASSERT_NE(options, nullptr);
  ClickAt(options, 53 + 6, 236 + 8);  // the autostart check box
  PostMessageW(options, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));
  std::optional<std::wstring> value = RunValue();
  ASSERT_TRUE(value.has_value()) << "the value was written";
  EXPECT_EQ(*value, L"\"" + hidora.Folder() + L"Hidora.exe\" hide") << "quoted, wide, with the hide tail";

  // The system starts the value as a command line; this copy must be gone first
  // (the new one starts hidden beside nothing).
  {
    AutoCloseHandle running(OpenProcess(PROCESS_TERMINATE, FALSE, hidora.ProcessId()));
    ASSERT_TRUE(running) << "the copy can be ended, error " << GetLastError();
    TerminateProcess(running.Get(), 0);
  }
  hidora.WaitForExit(5000);
  std::wstring line = *value;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
      << "the value starts the program, error " << GetLastError();
  AutoCloseHandle process(info.hProcess);
  CloseHandle(info.hThread);
  HWND main = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    return (main = testing::FindProcessWindow(info.dwProcessId, L"Hidora", L"#32770")) != nullptr;
  }, 15000));
  PumpFor(500);
  EXPECT_FALSE(main && Visible(main)) << "started hidden";
  TerminateProcess(process.Get(), 0);
  WaitForSingleObject(process.Get(), 5000);

  // Off again: the value goes.
  HidoraProcess again(Config(1, "bAutoRun=1\r\n"), false, folderName);
  ASSERT_TRUE(again.Start(L"e2e")) << again.Error();
  options = OpenOptions(again);
  ASSERT_NE(options, nullptr);
  ClickAt(options, 53 + 6, 236 + 8);
  PostMessageW(options, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));
  EXPECT_FALSE(RunValue().has_value());
}

TEST(SettingsE2e, AutostartWorksFromAFolderWithBlanks) { AutostartFromFolder(L"Program Files Hidora "); }

TEST(SettingsE2e, AutostartWorksFromAFolderWithChineseCharacters) { AutostartFromFolder(L"用户张三-"); }

}  // namespace
}  // namespace hidora
