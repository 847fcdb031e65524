#include "engine/tray_icon_toolbar_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake/fake_tray_toolbar.h"

namespace hidora {
namespace {

constexpr ProcessId kApp = 10;
constexpr ProcessId kOther = 11;
constexpr ProcessId kSystem = 12;
constexpr ProcessId kShortLived = 13;

class TrayIconToolBarCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    otherWindow = shell.AddWindow(kOther);
    appWindow1 = shell.AddWindow(kApp);
    appWindow2 = shell.AddWindow(kApp);
    shell.AddButton(otherWindow, 1, L"Other program");
    appIcon1 = shell.AddButton(appWindow1, 1, L"App first icon");
    appIcon2 = shell.AddButton(appWindow1, 2, L"App second icon");
    ctrl = std::make_unique<CTrayIconToolBarCtrl>(shell);
    ASSERT_EQ(ctrl->FindTrayToolBar(), 1);
  }

  bool Hidden(int idCommand) { return shell.IsButtonHidden(shell.toolbarWindow(), idCommand); }
  // What a mode routine does around each hide or show of one window.
  void HideFor(WindowHandle window) {
    ctrl->SnapshotButtons();
    ctrl->SetProcessIconVisible(window, false);
  }
  void ShowFor(WindowHandle window) {
    ctrl->SnapshotButtons();
    ctrl->SetProcessIconVisible(window, true);
  }
  int RefreshCount() {
    int refreshes = 0;
    for (const auto& [message, record] : shell.notifyCalls) {
      if (message == kNimAdd && record.hWnd == shell.toolbarWindow() && record.uID == 0 &&
          record.uFlags == 5 && record.uCallbackMessage == 0x709) {
        ++refreshes;
      }
    }
    return refreshes;
  }

  FakeTrayToolbar shell;
  std::unique_ptr<CTrayIconToolBarCtrl> ctrl;
  WindowHandle otherWindow = 0, appWindow1 = 0, appWindow2 = 0;
  int appIcon1 = 0, appIcon2 = 0;
};

TEST_F(TrayIconToolBarCtrlTest, EachHideHidesOneMoreIconAndEachShowRestoresOne) {
  HideFor(appWindow1);
  EXPECT_TRUE(Hidden(appIcon1));
  EXPECT_FALSE(Hidden(appIcon2));
  HideFor(appWindow2);  // another window of the same program: its next icon
  EXPECT_TRUE(Hidden(appIcon2));
  HideFor(appWindow2);  // nothing left to hide
  ASSERT_EQ(ctrl->lstHiddenIcons.size(), 2u);
  EXPECT_EQ(ctrl->lstHiddenIcons.front().idCommand, appIcon1);
  EXPECT_EQ(ctrl->lstHiddenIcons.front().bDeleted, 0);
  EXPECT_FALSE(shell.buttons()[0].hidden) << "another program's icon was touched";
  EXPECT_EQ(RefreshCount(), 2);

  ShowFor(appWindow2);
  EXPECT_FALSE(Hidden(appIcon1));
  EXPECT_TRUE(Hidden(appIcon2));
  ShowFor(appWindow1);
  EXPECT_FALSE(Hidden(appIcon2));
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());
  EXPECT_EQ(RefreshCount(), 4);
  EXPECT_EQ(shell.openSessions, 0) << "a session in the shell's process was left open";
}

TEST_F(TrayIconToolBarCtrlTest, ButtonThatWillNotHideIsRemovedAndReAddedWithItsSavedDetails) {
  const std::wstring longTip(600, L'x');
  const std::wstring tip = L"Stubborn " + std::wstring(190, L't');
  const WindowHandle stubbornWindow = shell.AddWindow(kSystem);
  const int stubborn = shell.AddButton(stubbornWindow, 7, tip, 0x8123, 0x7ABC);
  shell.buttons().back().refusesHide = true;

  HideFor(stubbornWindow);
  ASSERT_EQ(ctrl->lstHiddenIcons.size(), 1u);
  const CTrayIconInfo& saved = ctrl->lstHiddenIcons.front();
  EXPECT_EQ(saved.bDeleted, 1);
  EXPECT_EQ(saved.strText.size(), 127u) << "a snapshot reads at most 127 characters";
  EXPECT_EQ(saved.strTip, tip);
  EXPECT_EQ(shell.FindButton(stubbornWindow, 7), nullptr) << "the icon should have been removed";
  const auto& removal = shell.notifyCalls.back();
  EXPECT_EQ(removal.first, kNimDelete);
  EXPECT_EQ(removal.second, (NotifyIconRecord{stubbornWindow, 7, 5, 0x8123, 0x7ABC, L""}));
  (void)stubborn;

  ShowFor(stubbornWindow);
  const auto& readd = shell.notifyCalls.back();
  EXPECT_EQ(readd.first, kNimAdd);
  EXPECT_EQ(readd.second, (NotifyIconRecord{stubbornWindow, 7, 7, 0x8123, 0x7ABC, tip.substr(0, 127)}));
  const FakeTrayButton* back = shell.FindButton(stubbornWindow, 7);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->hIcon, 0x7ABCu);
  EXPECT_EQ(back->uCallbackMessage, 0x8123u);
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());

  // A tip longer than the details read keeps its first 511 characters.
  shell.buttons().back().text = longTip;
  ctrl->SnapshotButtons();
  CTrayIconInfo& record = ctrl->lstSnapshot.back();
  ASSERT_TRUE(ctrl->ReadButtonDetails(record.nIndex, record));
  EXPECT_EQ(record.strTip, longTip.substr(0, 511));
}

TEST_F(TrayIconToolBarCtrlTest, FindsTheVolumeIconByItsWholeTextInAnyCase) {
  struct Row {
    const wchar_t* text;
    bool isVolume;
  };
  const Row rows[] = {{L"Volume", true}, {L"VOLUME", true}, {L"volume", true}, {L"\u97f3\u91cf", true},
                      {L"Volume 40%", false}, {L"Volume ", false}, {L"\u97f3\u91cf: 40%", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "text: " << testing::PrintToString(std::wstring(row.text)));
    FakeTrayToolbar systemShell;
    const int volume = systemShell.AddButton(systemShell.AddWindow(kSystem), 100, std::wstring(row.text));
    CTrayIconToolBarCtrl volumeCtrl(systemShell);
    ASSERT_EQ(volumeCtrl.FindTrayToolBar(), 1);
    volumeCtrl.SnapshotButtons();
    volumeCtrl.SetVolumeIconVisible(false);
    EXPECT_EQ(systemShell.buttons()[0].hidden, row.isVolume);
    EXPECT_EQ(volumeCtrl.volumeIcon.nIndex >= 0, row.isVolume);
    if (row.isVolume) {
      EXPECT_EQ(volumeCtrl.volumeIcon.idCommand, volume);
    }
    volumeCtrl.SetVolumeIconVisible(true);
    EXPECT_FALSE(systemShell.buttons()[0].hidden);
  }
}

TEST_F(TrayIconToolBarCtrlTest, BlockedVersionsDoNothingAndClaimAVisibleIcon) {
  struct Row {
    unsigned major, minor;
    bool blocked;
  };
  const Row rows[] = {{5, 1, false}, {6, 0, false}, {6, 1, true}, {6, 2, true}, {6, 3, true}, {10, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "version " << row.major << "." << row.minor);
    FakeTrayToolbar versionShell;
    const WindowHandle window = versionShell.AddWindow(kApp);
    const int icon = versionShell.AddButton(window, 1, L"App");
    versionShell.AddButton(versionShell.AddWindow(kSystem), 2, L"Volume");
    CTrayIconToolBarCtrl versionCtrl(versionShell);
    ASSERT_EQ(versionCtrl.FindTrayToolBar(), 1);  // finding is never blocked
    versionCtrl.SnapshotButtons();                // taken while allowed
    versionShell.version = {row.major, row.minor};
    EXPECT_EQ(versionCtrl.TrayVersionBlocked(), row.blocked);

    versionShell.buttons()[0].hidden = true;  // so that a real answer would be 0
    EXPECT_EQ(versionCtrl.HasVisibleIcon(window), row.blocked ? 1 : 0);
    versionShell.buttons()[0].hidden = false;
    const std::size_t callsBefore = versionShell.notifyCalls.size();
    versionCtrl.SnapshotButtons();
    versionCtrl.SetProcessIconVisible(window, false);
    versionCtrl.SetVolumeIconVisible(false);
    EXPECT_EQ(versionShell.IsButtonHidden(versionShell.toolbarWindow(), icon), !row.blocked);
    EXPECT_EQ(versionShell.buttons()[1].hidden, !row.blocked);
    if (row.blocked) {
      EXPECT_EQ(versionShell.notifyCalls.size(), callsBefore);
      EXPECT_EQ(versionCtrl.lstSnapshot.size(), 2u) << "a blocked snapshot must not touch the list";
    }
  }
}

TEST_F(TrayIconToolBarCtrlTest, GivesUpWhenTheButtonNowBelongsToAnotherOwner) {
  ctrl->SnapshotButtons();
  // The shell reorders its buttons after the snapshot: the app's first icon moves.
  std::swap(shell.buttons()[0], shell.buttons()[1]);
  ctrl->SetProcessIconVisible(appWindow1, false);
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());
  for (const FakeTrayButton& button : shell.buttons()) EXPECT_FALSE(button.hidden);
  const CTrayIconInfo& stale = *std::next(ctrl->lstSnapshot.begin());
  EXPECT_EQ(stale.hOwnerWnd, appWindow1);
  EXPECT_EQ(stale.nIndex, -1);
  // The next snapshot sees the new order and the hide works.
  HideFor(appWindow1);
  EXPECT_TRUE(Hidden(appIcon1));
}

TEST_F(TrayIconToolBarCtrlTest, HasVisibleIconFollowsTheProcesssFirstReadableIcon) {
  const WindowHandle noIcons = shell.AddWindow(kSystem);
  ctrl->SnapshotButtons();
  EXPECT_EQ(ctrl->HasVisibleIcon(appWindow2), 1);
  EXPECT_EQ(ctrl->HasVisibleIcon(noIcons), 0);
  HideFor(appWindow1);
  ctrl->SnapshotButtons();
  EXPECT_EQ(ctrl->HasVisibleIcon(appWindow1), 0) << "the first icon of the process is hidden";
  // The first record can no longer be read: the next one answers.
  std::swap(shell.buttons()[0], shell.buttons()[1]);
  EXPECT_EQ(ctrl->HasVisibleIcon(appWindow1), 1);
}

TEST_F(TrayIconToolBarCtrlTest, ShowLeavesAnIconWhoseOwnerIsGone) {
  HideFor(appWindow1);
  shell.DestroyWindow(appWindow1);
  const std::size_t callsBefore = shell.notifyCalls.size();
  ShowFor(appWindow2);  // same process, but the first record's owner has gone
  EXPECT_TRUE(Hidden(appIcon1));
  EXPECT_EQ(ctrl->lstHiddenIcons.size(), 1u) << "the record stays";
  EXPECT_EQ(shell.notifyCalls.size(), callsBefore);
}

TEST_F(TrayIconToolBarCtrlTest, DestructorPutsBackWhatIsStillHiddenAndLeavesTheToolbar) {
  const WindowHandle stubbornWindow = shell.AddWindow(kSystem);
  shell.AddButton(stubbornWindow, 7, L"Stubborn", 0x8123, 0x7ABC);
  shell.buttons().back().refusesHide = true;
  const WindowHandle goneWindow = shell.AddWindow(kShortLived);
  const int goneIcon = shell.AddButton(goneWindow, 3, L"Soon gone");
  const int volume = shell.AddButton(shell.AddWindow(kSystem), 100, L"Volume");

  HideFor(appWindow1);
  HideFor(stubbornWindow);
  HideFor(goneWindow);
  ctrl->SetVolumeIconVisible(false);
  ASSERT_EQ(ctrl->lstHiddenIcons.size(), 3u);
  ASSERT_TRUE(Hidden(volume));
  shell.DestroyWindow(goneWindow);

  ctrl.reset();
  EXPECT_FALSE(Hidden(appIcon1));
  ASSERT_NE(shell.FindButton(stubbornWindow, 7), nullptr) << "the removed icon was not added again";
  EXPECT_EQ(shell.FindButton(stubbornWindow, 7)->hIcon, 0x7ABCu);
  EXPECT_TRUE(Hidden(goneIcon)) << "an icon whose owner is gone must stay away";
  EXPECT_FALSE(Hidden(volume));
  EXPECT_TRUE(shell.IsWindow(shell.toolbarWindow()));
  EXPECT_EQ(shell.openSessions, 0);
}

TEST_F(TrayIconToolBarCtrlTest, SnapshotReplacesThePreviousOneAndSkipsButtonsWithoutText) {
  shell.AddButton(shell.AddWindow(kSystem), 9, std::nullopt);
  for (int press = 0; press < 50; ++press) {
    HideFor(appWindow1);
    ShowFor(appWindow1);
  }
  ctrl->SnapshotButtons();
  EXPECT_EQ(ctrl->lstSnapshot.size(), 3u);
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());
  int index = 0;
  for (const CTrayIconInfo& info : ctrl->lstSnapshot) EXPECT_EQ(info.nIndex, index++);
}

TEST(TrayIconToolBarCtrlShell, FindsTheToolbarWithOrWithoutSysPagerOnly) {
  struct Row {
    const char* name;
    bool withSysPager, withToolbar;
    int found;
  };
  const Row rows[] = {{"full chain", true, true, 1}, {"no SysPager", false, true, 1}, {"empty tray", true, false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeTrayToolbar shell;
    shell.SetShellShape(row.withSysPager, row.withToolbar);
    CTrayIconToolBarCtrl ctrl(shell);
    EXPECT_EQ(ctrl.FindTrayToolBar(), row.found);
    EXPECT_EQ(ctrl.hToolBar, row.found ? shell.toolbarWindow() : 0u);
  }
}

TEST(TrayIconToolBarCtrlShell, AvailableOnlyWithTheClassicToolbarAndAttachesToOneThatCameLater) {
  FakeTrayToolbar shell;
  // Windows 11's taskbar: a "Shell_TrayWnd" with no notification-area toolbar in it.
  shell.SetShellShape(true, false);
  const WindowHandle window = shell.AddWindow(kApp);
  CTrayIconToolBarCtrl ctrl(shell);
  EXPECT_EQ(ctrl.FindTrayToolBar(), 0);
  EXPECT_FALSE(ctrl.TrayToolBarAvailable());
  EXPECT_EQ(ctrl.hToolBar, 0u);

  // A shell that has its toolbar by the time the question is asked again (it
  // came up after the program, or was restarted): the answer is the toolbar
  // the operations then work on.
  shell.SetShellShape(false, true);
  const int icon = shell.AddButton(window, 1, L"App");
  EXPECT_TRUE(ctrl.TrayToolBarAvailable());
  EXPECT_EQ(ctrl.hToolBar, shell.toolbarWindow());
  ctrl.SnapshotButtons();
  ctrl.SetProcessIconVisible(window, false);
  EXPECT_TRUE(shell.IsButtonHidden(shell.toolbarWindow(), icon));
}

TEST(TrayIconToolBarCtrlShell, WithoutToolbarOrShellAccessEveryOperationIsSilent) {
  for (bool toolbarFound : {false, true}) {
    SCOPED_TRACE(toolbarFound ? "shell process cannot be opened" : "no toolbar");
    FakeTrayToolbar shell;
    const WindowHandle window = shell.AddWindow(kApp);
    shell.AddButton(window, 1, L"App");
    shell.AddButton(shell.AddWindow(kSystem), 2, L"Volume");
    shell.shellOpens = false;
    if (!toolbarFound) shell.SetShellShape(true, false);
    {
      CTrayIconToolBarCtrl ctrl(shell);
      EXPECT_EQ(ctrl.FindTrayToolBar(), toolbarFound ? 1 : 0);
      ctrl.SnapshotButtons();
      EXPECT_TRUE(ctrl.lstSnapshot.empty());
      ctrl.SetProcessIconVisible(window, false);
      ctrl.SetVolumeIconVisible(false);
      ctrl.SetProcessIconVisible(window, true);
      ctrl.SetVolumeIconVisible(true);
      EXPECT_TRUE(ctrl.lstHiddenIcons.empty());
      EXPECT_EQ(ctrl.HasVisibleIcon(window), toolbarFound ? 0 : 1);
    }
    for (const FakeTrayButton& button : shell.buttons()) EXPECT_FALSE(button.hidden);
    EXPECT_TRUE(shell.notifyCalls.empty());
  }
}

}  // namespace
}  // namespace hidora
