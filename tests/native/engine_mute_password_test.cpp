// Automatic mute and the password gate, the same in every mode: a program with
// three windows is hidden by one press and shown by the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/title_association.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

class MutePasswordTest : public ::testing::TestWithParam<int>, public EngineHarness {
 protected:
  MutePasswordTest() {
    const Program player = StartProgram(L"player.exe");
    windows = {Window(player, L"Player"), Window(player, L"Player - playlist"), Window(player, L"Player - equalizer")};
    Window(StartProgram(L"explorer.exe"), L"");  // an untitled shell window, never touched
    config.nAttachType = AttachModeFromStored(GetParam());
    config.strBlackList = L"player.exe";
    config.strWhiteList = L"hidora.exe;explorer.exe";
    engine.globals.g_strKeyList = L"player;";
    if (GetParam() == 0) AssociateByTitle(engine, L"player");
    desktop.SetForegroundWindow(windows[0]);
    StartRecording();
  }

  bool AllHidden() {
    for (WindowHandle w : windows) {
      if (Visible(w)) return false;
    }
    return Hidden().size() == windows.size();
  }
  bool AllShown() {
    for (WindowHandle w : windows) {
      if (!Visible(w)) return false;
    }
    return true;
  }
  std::vector<bool> VolumeIconCalls() const {
    std::vector<bool> shown;
    for (const TrayCall& call : tray.calls) {
      if (call.kind == TrayCall::Kind::kVolumeIcon) shown.push_back(call.show);
    }
    return shown;
  }

  Windows windows;
};

TEST_P(MutePasswordTest, HideMutesOnceTheSoundIsOnAndShowUnmutes) {
  config.bAutoMute = 1;
  Press();
  ASSERT_TRUE(AllHidden());
  EXPECT_EQ(mixer.setMuteCalls, (std::vector<int>{1, 1, 1}));  // repeated per window, same effect
  EXPECT_EQ(VolumeIconCalls(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(engine.bMutedByUs, 1);

  StartRecording();
  Press();
  ASSERT_TRUE(AllShown());
  EXPECT_EQ(mixer.setMuteCalls, (std::vector<int>{0}));
  EXPECT_EQ(VolumeIconCalls(), (std::vector<bool>{true}));
  EXPECT_EQ(engine.bMutedByUs, 0);
  EXPECT_EQ(mixer.muted, 0);
}

// The sound and a program's icon come back with its windows, not before: a show
// press queues its windows and sends their commands later, and the user must
// not hear the sound or see the icons while every window is still hidden.
TEST_P(MutePasswordTest, SoundAndIconsComeBackOnlyOnceTheShowCommandsWentOut) {
  config.bAutoMute = 1;
  config.bHideTrayIcon = 1;
  Press();
  ASSERT_TRUE(AllHidden());

  auto showsSent = [&](WindowHandle window) {
    return std::count_if(desktop.ShowCalls().begin(), desktop.ShowCalls().end(), [&](const auto& call) {
      return call.command != kSwHide && (window == 0 || call.window == window);
    });
  };
  std::vector<long> showsAtUnmute;
  mixer.whileSettingMute = [&](int mute) {
    if (mute == 0) showsAtUnmute.push_back(showsSent(0));
  };
  std::map<WindowHandle, long> showsAtFirstIcon;  // by window: its own show commands sent by then
  tray.whileSettingIcon = [&](const TrayCall& call) {
    if (call.show) showsAtFirstIcon.emplace(call.window, showsSent(call.window));
  };
  StartRecording();
  Press();
  ASSERT_TRUE(AllShown());
  ASSERT_EQ(showsAtUnmute.size(), 1u);
  EXPECT_GT(showsAtUnmute[0], 0);
  for (WindowHandle window : windows) {
    SCOPED_TRACE(window);
    ASSERT_EQ(showsAtFirstIcon.count(window), 1u);
    EXPECT_GT(showsAtFirstIcon[window], 0);
  }
}

TEST_P(MutePasswordTest, SoundTheUserMutedOrThatCannotBeReadIsLeftAlone) {
  config.bAutoMute = 1;
  for (int answer : {1, -1}) {
    SCOPED_TRACE(answer);
    mixer.getMuteAnswer = answer;
    StartRecording();
    Press();
    ASSERT_TRUE(AllHidden());
    Press();
    ASSERT_TRUE(AllShown());
    EXPECT_TRUE(mixer.setMuteCalls.empty());
    EXPECT_TRUE(VolumeIconCalls().empty());
    EXPECT_EQ(engine.bMutedByUs, 0);
  }
}

TEST_P(MutePasswordTest, RefusedPasswordAsksOnceKeepsAllHiddenAndTheSoundMuted) {
  config.bAutoMute = 1;
  config.bPassword = 1;
  Press();
  EXPECT_TRUE(prompts.passwordPrompts.empty());  // hiding never asks

  prompts.passwordAnswers = {2};  // cancelled
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(prompts.passwordPrompts, (std::vector<std::wstring>{L"secret"}));
  EXPECT_TRUE(AllHidden());
  EXPECT_EQ(mixer.muted, 1);
  EXPECT_EQ(engine.bMutedByUs, 1);

  Press();  // asks again, once for all three windows
  EXPECT_EQ(prompts.passwordPrompts.size(), 2u);
  EXPECT_TRUE(AllShown());
  EXPECT_EQ(mixer.muted, 0);
}

TEST_P(MutePasswordTest, AutoMuteSwitchedOffWhileHiddenKeepsTheDebtForALaterShow) {
  config.bAutoMute = 1;
  Press();
  config.bAutoMute = 0;
  StartRecording();
  Press();
  ASSERT_TRUE(AllShown());
  EXPECT_TRUE(mixer.setMuteCalls.empty());
  EXPECT_EQ(mixer.muted, 1);
  EXPECT_EQ(engine.bMutedByUs, 1);

  config.bAutoMute = 1;
  Press();  // still muted by us: not muted again
  EXPECT_TRUE(mixer.setMuteCalls.empty());
  Press();
  EXPECT_EQ(mixer.setMuteCalls, (std::vector<int>{0}));
  EXPECT_EQ(engine.bMutedByUs, 0);
}

TEST_P(MutePasswordTest, FailingMixerStillHidesTheVolumeIconAndUnmutesAtTheShow) {
  config.bAutoMute = 1;
  mixer.getMuteAnswer = 0;  // no mixer: reads as "not muted"
  mixer.setMuteResult = 0;
  Press();
  EXPECT_EQ(engine.bMutedByUs, 1);
  EXPECT_EQ(VolumeIconCalls().front(), false);
  Press();
  EXPECT_EQ(mixer.setMuteCalls.back(), 0);
  EXPECT_EQ(VolumeIconCalls().back(), true);
  EXPECT_EQ(engine.bMutedByUs, 0);
}

TEST_P(MutePasswordTest, TriggersAndTheModeButtonWhileThePromptIsOpenDoNotDisturbThePress) {
  config.bPassword = 1;
  Press();
  ASSERT_TRUE(AllHidden());
  int nested = 0;
  prompts.whilePasswordAsks = [&] {
    if (nested++ > 0) return;
    engine.OnHotKey(kIdMainKey);           // the hot key again
    AssociateByTitle(engine, L"player");  // the mode button
  };
  Press();
  EXPECT_EQ(prompts.passwordPrompts.size(), 1u);
  EXPECT_TRUE(AllShown());
  EXPECT_TRUE(Hidden().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MutePasswordTest, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& row) { return "Mode" + std::to_string(row.param); });

}  // namespace
}  // namespace hidora
