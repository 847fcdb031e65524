// After the shell restarts, the icons of programs whose windows are still
// hidden are hidden again once their programs have added them back; those of
// programs shown meanwhile, and everyone else's, stay.
#include <gtest/gtest.h>

#include <set>

#include "engine/tray_restart.h"
#include "platform/fake/fake_tray_toolbar.h"

namespace hidora {
namespace {

constexpr ProcessId kApp = 10;
constexpr ProcessId kEditor = 11;
constexpr ProcessId kOther = 12;
constexpr ProcessId kSystem = 13;

class TrayRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appWindow = shell.AddWindow(kApp);
    editorWindow = shell.AddWindow(kEditor);
    otherWindow = shell.AddWindow(kOther);
    systemWindow = shell.AddWindow(kSystem);
    AddIcons();
    ASSERT_EQ(tray.FindTrayToolBar(), 1);
    // Two windows of the app and one of the editor hidden, and the sound muted.
    for (WindowHandle w : {appWindow, appWindow, editorWindow}) {
      tray.SnapshotButtons();
      tray.SetProcessIconVisible(w, false);
    }
    tray.SnapshotButtons();
    tray.SetVolumeIconVisible(false);
    ASSERT_EQ(tray.lstHiddenIcons.size(), 3u);
  }
  // What the programs add to a (new) notification area.
  void AddIcons() {
    shell.AddButton(otherWindow, 1, L"Other");
    shell.AddButton(appWindow, 1, L"App one");
    shell.AddButton(appWindow, 2, L"App two");
    shell.AddButton(editorWindow, 1, L"Editor");
    shell.AddButton(systemWindow, 100, L"Volume");
  }
  void RestartShell() {
    shell.SetShellShape(true, true);
    shell.buttons().clear();
  }
  std::set<std::wstring> HiddenTexts() {
    std::set<std::wstring> texts;
    for (const FakeTrayButton& button : shell.buttons()) {
      if (button.hidden) texts.insert(button.text.value_or(L""));
    }
    return texts;
  }

  FakeTrayToolbar shell;
  CTrayIconToolBarCtrl tray{shell};
  TrayRestartRehider rehider;
  std::set<ProcessId> stillHidden{kApp, kEditor};
  std::function<bool(ProcessId)> isStillHidden = [this](ProcessId p) { return stillHidden.count(p) > 0; };
  WindowHandle appWindow = 0, editorWindow = 0, otherWindow = 0, systemWindow = 0;
};

TEST_F(TrayRestartTest, TheIconsOfStillHiddenWindowsAreHiddenAgainOnceTheirProgramsAddThemBack) {
  RestartShell();
  rehider.OnShellRestarted(tray, true);
  EXPECT_TRUE(tray.lstHiddenIcons.empty()) << "the old toolbar's buttons are forgotten";
  // Nothing added yet: nothing to hide, still pending.
  EXPECT_FALSE(rehider.HideAgain(tray, isStillHidden));
  EXPECT_EQ(tray.hToolBar, shell.toolbarWindow()) << "the new toolbar";

  AddIcons();
  stillHidden.erase(kEditor);  // shown while the shell was away
  EXPECT_TRUE(rehider.HideAgain(tray, isStillHidden));
  EXPECT_EQ(HiddenTexts(), (std::set<std::wstring>{L"App one", L"App two", L"Volume"}));

  // Shown later: the icons hidden again come back as usual.
  tray.SnapshotButtons();
  tray.SetProcessIconVisible(appWindow, true);
  tray.SnapshotButtons();
  tray.SetProcessIconVisible(appWindow, true);
  tray.SetVolumeIconVisible(true);
  EXPECT_TRUE(HiddenTexts().empty());
}

TEST_F(TrayRestartTest, ProgramsThatEndedMeanwhileAreDropped) {
  RestartShell();
  rehider.OnShellRestarted(tray, false);
  stillHidden.clear();
  AddIcons();
  EXPECT_TRUE(rehider.HideAgain(tray, isStillHidden));
  EXPECT_TRUE(HiddenTexts().empty());
  EXPECT_FALSE(rehider.Pending());
}

}  // namespace
}  // namespace hidora
