// The speakers' mute switch under Wine, whose test world plays to ALSA's null
// device: the mixer line has a real mute control, and the default playback
// endpoint exists. Then the mute policy of a press, end to end, with the real
// switch: a hide mutes, the next show unmutes.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/hiding_engine.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/mute_control_win32.h"
#include "platform/win32/tray_toolbar_win32.h"

namespace hidora {
namespace {

// Leaves the mixer unmuted whatever the test did.
class MuteTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CMuteControl cleanup;
    cleanup.SetMixerMute(0);
  }
};

TEST_F(MuteTest, MixerLineReadsBackWhatWasWritten) {
  CMuteControl mute;
  mute.route = MuteRoute::kMixer;
  ASSERT_EQ(mute.SetMute(1), 1);
  EXPECT_EQ(mute.dwComponentType, static_cast<DWORD>(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS));
  EXPECT_EQ(mute.mxControl.dwControlType, static_cast<DWORD>(MIXERCONTROL_CONTROLTYPE_MUTE));
  EXPECT_EQ(mute.GetMute(), 1);
  ASSERT_EQ(mute.SetMute(0), 1);
  EXPECT_EQ(mute.GetMute(), 0);
  // A fresh switch opens the mixer again and sees the same state.
  ASSERT_EQ(mute.SetMute(1), 1);
  CMuteControl other;
  EXPECT_EQ(other.GetMixerMute(), 1);
}

// What Wine 8's endpoint volume does: it exists, reads and takes a mute, but
// keeps the value in the object only, and every call here makes a new object (as
// it must, to follow a change of default device). So a value written cannot be
// read back by a later call under Wine; on Windows the endpoint is the device's.
TEST_F(MuteTest, EndpointAnswersAndTakesAMuteWithoutTouchingTheMixerLine) {
  CMuteControl mute;
  const auto before = mute.GetEndpointMute();
  ASSERT_TRUE(before.has_value()) << "no playback endpoint in the test world";
  EXPECT_TRUE(*before == 0 || *before == 1);
  EXPECT_EQ(mute.SetEndpointMute(1), 1);
  EXPECT_EQ(mute.GetMixerMute(), 0) << "the endpoint and this program's mixer session are different switches";
  EXPECT_EQ(mute.SetEndpointMute(0), 1);
}

TEST_F(MuteTest, OnVistaAndLaterTheSwitchIsTheEndpoint) {
  // This executable runs as Wine's default, Windows 7 (6.1).
  CMuteControl mute;
  ASSERT_EQ(mute.ChooseRoute(), MuteRoute::kEndpoint);
  EXPECT_EQ(mute.SetMute(1), 1);
  EXPECT_EQ(mute.GetMixerMute(), 0) << "the mute went to the program's own mixer session";
  EXPECT_EQ(mute.SetMute(0), 1);
}

class NoPrompts final : public PromptPort {
 public:
  int AskPassword(const std::wstring&) override { return kIdOk; }
  void ShowTip(const std::wstring&) override {}
};

// Mode 1 over the real desktop, with the real mute switch. The tray toolbar is
// the real one too: Wine's own shell has none, so it does nothing. The mixer
// line is the switch here, since Wine's endpoint forgets between calls.
class MutePolicyTest : public MuteTest {
 protected:
  void SetUp() override {
    mute.route = MuteRoute::kMixer;
    ASSERT_EQ(mute.SetMute(0), 1);
    config.nAttachType = AttachMode::kTopLevel;
    config.bAutoMute = 1;
    tray.FindTrayToolBar();
    window = CreateWindowExW(0, L"STATIC", L"mute policy target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                             100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    ASSERT_EQ(GetForegroundWindow(), window);
  }
  void TearDown() override {
    if (window) DestroyWindow(window);
    MuteTest::TearDown();
  }

  CConfigInfo config;
  Win32Desktop desktop;
  NoPrompts prompts;
  Win32TrayToolbar trayPort;
  CTrayIconToolBarCtrl tray{trayPort};
  CMuteControl mute;
  CHidingEngine engine{EnginePorts{desktop, prompts, tray, mute}, config};
  HWND window = nullptr;
};

TEST_F(MutePolicyTest, HidePressMutesAndShowPressUnmutes) {
  engine.OnHotKey(kIdMainKey);
  ASSERT_FALSE(IsWindowVisible(window)) << "the press did not hide the foreground window";
  EXPECT_EQ(mute.GetMute(), 1);
  EXPECT_EQ(engine.bMutedByUs, 1);

  engine.OnHotKey(kIdMainKey);
  ASSERT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(mute.GetMute(), 0);
  EXPECT_EQ(engine.bMutedByUs, 0);
}

TEST_F(MutePolicyTest, SoundMutedByTheUserStaysMutedAndIsNotOurs) {
  ASSERT_EQ(mute.SetMute(1), 1);
  engine.OnHotKey(kIdMainKey);
  ASSERT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(engine.bMutedByUs, 0);
  engine.OnHotKey(kIdMainKey);
  ASSERT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(mute.GetMute(), 1) << "the program unmuted what the user had muted";
}

}  // namespace
}  // namespace hidora
