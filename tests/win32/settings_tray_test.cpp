// The options dialog opened from the main window, with a shell that has the
// classic notification-area toolbar and with one that has none (Windows 11's
// taskbar, played by the stand-in shell started without its toolbar): the tray
// icon box, its help row under the pointer, and the stored choice after OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "app/hidora_dlg_win32.h"
#include "resources/settings_ids.h"
#include "support/child_process.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/text_files.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::Narrow;

constexpr wchar_t kTrayRowHelp[] =
    L"When you hide the target window, If the window has a tray icon, the icon will be hidden too.";
constexpr wchar_t kUnavailableHelp[] =
    L"Hiding notification-area icons is not available on this version of Windows. The tray icons of the target "
    L"windows will stay when the windows are hidden.";

// The stand-in shell, found by FindWindowW before Wine's own "Shell_TrayWnd"
// (the newer window comes first); ended when the object goes.
class StandinShell {
 public:
  explicit StandinShell(const std::wstring& extraArgs) {
    const std::wstring folder = testing::NewScratchFolder(L"hidora-settings-tray");
    const std::wstring ready = folder + L"ready.txt";
    process_.emplace(L"standin_shell.exe", L"--ready \"" + ready + L"\" --state \"" + folder +
                                               L"state.txt\" --timeout 90 " + extraArgs);
    ready_ = process_->Started() &&
             testing::WaitUntil([&] { return testing::ReadWholeFile(ready).has_value(); }, 30000);
  }
  bool Ready() const { return ready_; }

 private:
  std::optional<testing::ChildProcess> process_;
  bool ready_ = false;
};

// What the user meets in the options dialog before pressing OK.
struct OptionsSeen {
  bool opened = false;
  bool boxEnabled = false;
  LRESULT boxCheck = -1;
  std::wstring helpOnLabel;
  std::wstring helpOnBox;
};

void PointAt(HWND dialog, int x, int y) {
  const POINT pt = testing::ClientToScreenPoint(dialog, x, y);
  testing::MouseMoveTo(pt.x, pt.y);
  Sleep(150);
}

// Runs the main window's Options button as a user would meet it: the modal
// dialog is looked at and confirmed from another thread.
OptionsSeen OpenOptionsAndConfirm(CHidoraDlg& main) {
  OptionsSeen seen;
  const DWORD thread = GetCurrentThreadId();
  std::thread user([&seen, thread] {
    HWND options = nullptr;
    if (!testing::WaitUntil([&] { return (options = testing::FindThreadDialog(thread, L"Options")) != nullptr; },
                            10000)) {
      return;
    }
    seen.opened = true;
    Sleep(300);
    HWND box = GetDlgItem(options, IDC_CHECK_TRAYICON);
    seen.boxEnabled = IsWindowEnabled(box) != FALSE;
    seen.boxCheck = SendMessageW(box, BM_GETCHECK, 0, 0);
    HWND help = GetDlgItem(options, IDC_SETTINGS_HELP);
    // Each reading comes after the super mode row, so a row that does not
    // answer shows as that row's text.
    PointAt(options, 280, 244);
    PointAt(options, 280, 227);  // the painted label
    seen.helpOnLabel = testing::TextOf(help);
    PointAt(options, 280, 244);
    PointAt(options, 222, 226);  // the box itself, where the row begins
    seen.helpOnBox = testing::TextOf(help);
    PostMessageW(options, WM_COMMAND, IDOK, 0);
  });
  main.OnSettings();
  user.join();
  return seen;
}

TEST(SettingsTrayIcons, TheBoxIsOfferedOnlyWhereTheShellHasTheClassicToolbar) {
  struct Row {
    const char* name;
    const wchar_t* shellArgs;
    bool available;
  };
  const Row rows[] = {
      {"classic notification area", L"", true},
      {"taskbar without the toolbar", L"--no-toolbar", false},
  };
  const std::wstring configPath = testing::ExecutableFolder() + L"config.ini";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StandinShell shell(row.shellArgs);
    ASSERT_TRUE(shell.Ready()) << "the stand-in shell did not start";
    DeleteFileW(configPath.c_str());
    {
      CHidoraDlg main(L"test");
      ASSERT_TRUE(main.CreateModeless());
      testing::PumpFor(50);
      main.config.bHideTrayIcon = 1;  // chosen on a system where it acted

      const OptionsSeen seen = OpenOptionsAndConfirm(main);
      ASSERT_TRUE(seen.opened);
      EXPECT_EQ(seen.boxEnabled, row.available);
      EXPECT_EQ(seen.boxCheck, row.available ? BST_CHECKED : BST_UNCHECKED);
      EXPECT_EQ(seen.helpOnLabel, row.available ? kTrayRowHelp : kUnavailableHelp) << Narrow(seen.helpOnLabel);
      if (!row.available) {
        EXPECT_EQ(seen.helpOnBox, kUnavailableHelp) << "pointing at the greyed box tells why: "
                                                    << Narrow(seen.helpOnBox);
      }
      EXPECT_EQ(main.config.bHideTrayIcon, 1) << "OK keeps the stored choice";
      EXPECT_EQ(GetPrivateProfileIntW(L"common", L"bHideTrayIcon", -1, configPath.c_str()), 1) << "and saves it";
      DestroyWindow(main.GetHwnd());
    }
    DeleteFileW(configPath.c_str());
  }
}

}  // namespace
}  // namespace hidora
