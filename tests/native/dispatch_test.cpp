// Trigger dispatch: which triggers count, which mode routine runs, the
// foreground hand-back one press later, and the password gate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/hiding_engine.h"
#include "platform/fake/fake_mixer.h"
#include "platform/fake/fake_tray_ops.h"

namespace hidora {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Every DesktopPort call is mocked. Wrapped in NiceMock, calls a test does not set up return zero,
// false or empty, so the foreground window reads as none unless a test says otherwise.
class MockDesktop : public DesktopPort {
 public:
  MOCK_METHOD(std::vector<WindowHandle>, TopLevelWindows, (), (override));
  MOCK_METHOD(std::vector<WindowHandle>, StackedWindows, (), (override));
  MOCK_METHOD(void, KeepTopLevelWindows, (std::vector<WindowHandle>&), (override));
  MOCK_METHOD(WindowHandle, GetParent, (WindowHandle), (override));
  MOCK_METHOD(std::wstring, GetWindowTitle, (WindowHandle), (override));
  MOCK_METHOD(ThreadId, GetWindowThreadId, (WindowHandle), (override));
  MOCK_METHOD(ProcessId, GetWindowProcessId, (WindowHandle), (override));
  MOCK_METHOD(bool, IsWindow, (WindowHandle), (override));
  MOCK_METHOD(bool, IsWindowVisible, (WindowHandle), (override));
  MOCK_METHOD(bool, IsWindowCloaked, (WindowHandle), (override));
  MOCK_METHOD(ProcessId, FramedAppProcess, (WindowHandle), (override));
  MOCK_METHOD(bool, MonitorWorkArea, (const WindowRect&, bool, WindowRect&), (override));
  MOCK_METHOD(void, ShowWindow, (WindowHandle, int), (override));
  MOCK_METHOD(WindowHandle, GetForegroundWindow, (), (override));
  MOCK_METHOD(void, SetForegroundWindow, (WindowHandle), (override));
  MOCK_METHOD(std::vector<ProcessEntry>, ProcessSnapshot, (), (override));
  MOCK_METHOD(std::wstring, FirstModuleName, (ProcessId), (override));
  MOCK_METHOD(std::wstring, ProcessExeName, (ProcessId), (override));
  MOCK_METHOD(WindowHandle, GetOwner, (WindowHandle), (override));
  MOCK_METHOD(WindowHandle, GetDesktopWindow, (), (override));
  MOCK_METHOD(std::vector<WindowHandle>, ShellWindows, (), (override));
  MOCK_METHOD(void, ShowWindowAsync, (WindowHandle, int), (override));
  MOCK_METHOD(bool, IsResponding, (WindowHandle), (override));
  MOCK_METHOD(bool, GetWindowPlacement, (WindowHandle, WindowPlacement&), (override));
  MOCK_METHOD(void, SetWindowPlacement, (WindowHandle, const WindowPlacement&), (override));
  MOCK_METHOD(std::uint64_t, ProcessStartTime, (ProcessId), (override));
  MOCK_METHOD(std::vector<WindowHandle>, ThreadWindows, (ThreadId), (override));
  MOCK_METHOD(void, PlaceBelow, (WindowHandle, WindowHandle), (override));
  MOCK_METHOD(void, PlaceBelowAsync, (WindowHandle, WindowHandle), (override));
};

// Passwords and tips are mocked; a test expects AskPassword wherever the engine must prompt.
class MockPrompts : public PromptPort {
 public:
  MOCK_METHOD(int, AskPassword, (const std::wstring&), (override));
  MOCK_METHOD(void, ShowTip, (const std::wstring&), (override));
};

// Each test gets a fresh engine whose mode routines are all replaced by recorders. A test can then
// see which routine a trigger reached, and what bFirstPress was at that moment, without touching
// real windows.
class DispatchTest : public ::testing::Test {
 protected:
  // The ports and config are declared before the engine, so they exist when it is built. Config is
  // filled in afterwards, and tests keep changing it between presses; the engine sees those
  // changes.
  DispatchTest() : engine({desktop, prompts, tray, mixer}, config) {
    config.nAttachType = AttachMode::kTopLevel;
    config.strPassword = L"tarnwick";
    // A routine's slot index is its mode number, and each recorder captures its own index, so
    // calls lists mode numbers.
    for (std::size_t mode = 0; mode < engine.modeRoutines.size(); ++mode) {
      engine.modeRoutines[mode] = [this, mode](CHidingEngine& e) {
        calls.push_back(static_cast<int>(mode));
        firstPressSeen.push_back(e.bFirstPress);
      };
    }
    // The own-window key's action is only counted here.
    engine.toggleOwnWindow = [this] { ++ownWindowToggles; };
  }

  NiceMock<MockDesktop> desktop;
  NiceMock<MockPrompts> prompts;
  FakeTrayOps tray;
  FakeMixer mixer;
  CConfigInfo config;
  CHidingEngine engine;
  std::vector<int> calls;
  std::vector<int> firstPressSeen;
  int ownWindowToggles = 0;
};

// One trigger and the state it arrives in, with what should run. A routine of -1 means no routine
// may run.
struct TriggerRow {
  const char* name;
  int settingsOpen;
  int useSpecialKeyShow;
  int attachType;
  int id;
  int expectedRoutine;  // -1: none
  int expectedOwnToggles;
};

// In these rows, 1001 and 1002 are the main key pair, 1003 and 1004 the own-window pair, and 1009
// and 1010 the show pair. The show pair counts only while bUseSpecialKeyShow is set, and then runs
// the current mode's routine. An open settings dialog blocks every trigger. Stored modes outside 0
// to 4 reach no routine.
TEST_F(DispatchTest, EachTriggerReachesAtMostTheRoutineItShould) {
  const TriggerRow rows[] = {
      {"main key, mode 1", 0, 0, 1, 1001, 1, 0},
      {"lower-case twin of the main key", 0, 0, 1, 1002, 1, 0},
      {"mode 0", 0, 0, 0, 1001, 0, 0},
      {"mode 2", 0, 0, 2, 1001, 2, 0},
      {"mode 3", 0, 0, 3, 1001, 3, 0},
      {"mode 4", 0, 0, 4, 1001, 4, 0},
      {"mode 7 edited by hand", 0, 0, 7, 1001, -1, 0},
      {"negative mode", 0, 0, -1, 1001, -1, 0},
      {"settings dialog open", 1, 0, 1, 1001, -1, 0},
      {"settings open blocks the own-window key too", 1, 0, 1, 1003, -1, 0},
      {"show key while it is off", 0, 0, 1, 1009, -1, 0},
      {"show key twin while it is off", 0, 0, 1, 1010, -1, 0},
      {"show key while it is on", 0, 1, 2, 1009, 2, 0},
      {"show key twin while it is on", 0, 1, 2, 1010, 2, 0},
      {"main key while the show key is on", 0, 1, 2, 1001, 2, 0},
      {"own-window key", 0, 0, 1, 1003, -1, 1},
      {"own-window key twin", 0, 0, 1, 1004, -1, 1},
      {"unknown id", 0, 0, 1, 1005, -1, 0},
  };
  for (const TriggerRow& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    ownWindowToggles = 0;
    engine.bSettingsOpen = row.settingsOpen;
    config.bUseSpecialKeyShow = row.useSpecialKeyShow;
    config.nAttachType = AttachModeFromStored(row.attachType);

    // Every row returns 1, handled or not.
    EXPECT_EQ(engine.OnHotKey(row.id), 1);

    // The id is recorded even when nothing runs.
    EXPECT_EQ(engine.nLastHotKeyId, row.id);
    EXPECT_EQ(calls, row.expectedRoutine < 0 ? std::vector<int>{} : std::vector<int>{row.expectedRoutine});
    EXPECT_EQ(ownWindowToggles, row.expectedOwnToggles);
  }
}

// An ignored trigger leaves bFirstPress untouched. After the dialog closes, the lower-case twin
// dispatches normally.
TEST_F(DispatchTest, IgnoredWhileSettingsOpenThenHandledAfterItCloses) {
  engine.bSettingsOpen = 1;
  engine.OnHotKey(1001);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine.bFirstPress, 1) << "an ignored trigger is not a press";
  engine.bSettingsOpen = 0;
  engine.OnHotKey(1002);
  EXPECT_EQ(calls, std::vector<int>{1});
}

// A press remembers the foreground window and leaves the focus alone. The next press runs its
// routine with the window still remembered, then calls SetForegroundWindow on it and forgets it.
TEST_F(DispatchTest, ForegroundWindowIsHandedBackOnePressLater) {
  const WindowHandle editor = 0x100;
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(editor));
  ON_CALL(desktop, IsWindow(editor)).WillByDefault(Return(true));

  EXPECT_CALL(desktop, SetForegroundWindow(::testing::_)).Times(0);
  engine.OnHotKey(1001);  // hide press: remembers the editor, keeps it
  EXPECT_EQ(engine.hPrevForeground, editor);
  ::testing::Mock::VerifyAndClearExpectations(&desktop);

  // The show press runs the routine first, then gives the focus back.
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(WindowHandle{0x200}));
  ON_CALL(desktop, IsWindow(editor)).WillByDefault(Return(true));
  // RoutineOf gives the slot for a mode, so a test can swap in its own routine.
  engine.RoutineOf(AttachMode::kTopLevel) = [this](CHidingEngine&) {
    EXPECT_EQ(engine.hPrevForeground, WindowHandle{0x100}) << "still remembered while the routine runs";
    calls.push_back(1);
  };
  EXPECT_CALL(desktop, SetForegroundWindow(editor)).Times(1);
  engine.OnHotKey(1001);
  EXPECT_EQ(engine.hPrevForeground, 0u);
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

// With no foreground window nothing is remembered, nothing is focused, and both presses still
// dispatch.
TEST_F(DispatchTest, NoForegroundWindowMeansNothingIsRemembered) {
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(WindowHandle{0}));
  EXPECT_CALL(desktop, SetForegroundWindow(::testing::_)).Times(0);
  engine.OnHotKey(1001);
  engine.OnHotKey(1001);
  EXPECT_EQ(engine.hPrevForeground, 0u);
  EXPECT_EQ(calls.size(), 2u);
}

// A remembered window that IsWindow no longer reports is dropped without a focus call.
TEST_F(DispatchTest, VanishedRememberedWindowIsForgottenWithoutFocusing) {
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(WindowHandle{0x100}));
  engine.OnHotKey(1001);
  ON_CALL(desktop, IsWindow(WindowHandle{0x100})).WillByDefault(Return(false));
  EXPECT_CALL(desktop, SetForegroundWindow(::testing::_)).Times(0);
  engine.OnHotKey(1001);
  EXPECT_EQ(engine.hPrevForeground, 0u);
}

// Stored mode 7 runs no routine, yet the remember and hand-back steps still happen around it.
TEST_F(DispatchTest, ForegroundBookkeepingRunsEvenWithoutAMode) {
  config.nAttachType = AttachModeFromStored(7);
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(WindowHandle{0x100}));
  ON_CALL(desktop, IsWindow(WindowHandle{0x100})).WillByDefault(Return(true));
  engine.OnHotKey(1001);
  EXPECT_EQ(engine.hPrevForeground, WindowHandle{0x100});
  EXPECT_CALL(desktop, SetForegroundWindow(WindowHandle{0x100})).Times(1);
  engine.OnHotKey(1001);
  EXPECT_TRUE(calls.empty());
}

// Triggers that reach no main or show dispatch, here 1005 and the own-window key, keep bFirstPress
// at 1. Only the first dispatched press sees 1; after it the flag is 0.
TEST_F(DispatchTest, FirstPressFlagHoldsDuringTheFirstDispatchedPressOnly) {
  engine.OnHotKey(1005);  // not a main or show trigger
  engine.OnHotKey(1003);  // own-window key
  EXPECT_EQ(engine.bFirstPress, 1);
  engine.OnHotKey(1001);
  engine.OnHotKey(1001);
  EXPECT_EQ(firstPressSeen, (std::vector<int>{1, 0}));
  EXPECT_EQ(engine.bFirstPress, 0);
}

// The neighbours 1008 and 1011 check that only the exact pair counts.
TEST_F(DispatchTest, ShowKeyIsRecognisedOnlyByItsTwoIds) {
  for (int id : {1009, 1010}) {
    engine.nLastHotKeyId = id;
    EXPECT_TRUE(engine.LastIdIsShowKey()) << id;
  }
  for (int id : {1001, 1002, 1003, 1008, 1011}) {
    engine.nLastHotKeyId = id;
    EXPECT_FALSE(engine.LastIdIsShowKey()) << id;
  }
}

// The flag passed in stands for one press. With passwords off, the call passes without prompting
// and the flag stays false. With them on, the first call prompts with the configured password and
// sets the flag, and later calls with the same flag pass silently. Any answer other than kIdOk, 2
// here, refuses.
TEST_F(DispatchTest, PasswordGateAsksOncePerPressAndOnlyWhenOn) {
  bool asked = false;
  EXPECT_CALL(prompts, AskPassword(::testing::_)).Times(0);
  EXPECT_TRUE(engine.AskPassword(asked)) << "passwords off";
  EXPECT_FALSE(asked);
  ::testing::Mock::VerifyAndClearExpectations(&prompts);

  config.bPassword = 1;
  EXPECT_CALL(prompts, AskPassword(std::wstring(L"tarnwick"))).WillOnce(Return(kIdOk));
  EXPECT_TRUE(engine.AskPassword(asked));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(engine.AskPassword(asked)) << "second window of the same press: no second prompt";
  ::testing::Mock::VerifyAndClearExpectations(&prompts);

  // A refused prompt stops the press; the next press asks again.
  EXPECT_CALL(prompts, AskPassword(::testing::_)).WillOnce(Return(2)).WillOnce(Return(kIdOk));
  // A fresh flag is a new press, so it prompts again.
  bool nextPress = false;
  EXPECT_FALSE(engine.AskPassword(nextPress));
  bool pressAfter = false;
  EXPECT_TRUE(engine.AskPassword(pressAfter));
}

}  // namespace
}  // namespace hidora

namespace hidora {
namespace {

// The inner 1009 runs no routine and leaves the running press's id at 1001. Once the outer press
// ends, pressRunning is clear, so the following press dispatches.
TEST_F(DispatchTest, TriggerArrivingWhileAPressRunsIsDroppedWhole) {
  engine.RoutineOf(AttachMode::kTopLevel) = [this](CHidingEngine& e) {
    calls.push_back(1);
    // A hot key delivered by the prompt's modal loop in the middle of this press.
    e.OnHotKey(1009);
    EXPECT_EQ(e.nLastHotKeyId, 1001) << "the running press still sees its own trigger";
  };
  engine.OnHotKey(1001);
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_FALSE(engine.globals.pressRunning) << "the next press is not blocked";
  engine.OnHotKey(1001);
  EXPECT_EQ(calls.size(), 2u);
}

// With a separate show key the main key only hides: a main key press while
// the windows are hidden shows nothing, and the focus waits for the show key.
TEST_F(DispatchTest, APressThatShowsNothingKeepsTheRememberedWindowForTheShow) {
  const WindowHandle editor = 0x100, hidden = 0x300;
  config.bUseSpecialKeyShow = 1;
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(editor));
  ON_CALL(desktop, IsWindow(editor)).WillByDefault(Return(true));
  // The routine stands in for a mode with a separate show key. The show key clears the hidden
  // list; the main key hides only while the list is empty, so a second main key press changes
  // nothing.
  engine.RoutineOf(AttachMode::kTopLevel) = [](CHidingEngine& e) {
    if (e.LastIdIsShowKey()) {
      e.globals.g_lstHidden.RemoveAll();
    } else if (e.globals.g_lstHidden.IsEmpty()) {
      e.globals.g_lstHidden.AddTail(hidden);
    }
  };
  engine.OnHotKey(1001);  // hides
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(WindowHandle{0x200}));
  EXPECT_CALL(desktop, SetForegroundWindow(::testing::_)).Times(0);
  // This press shows nothing. The editor stays remembered, is not replaced by the new foreground
  // 0x200, and gets no focus.
  engine.OnHotKey(1001);  // the main key again: nothing to do
  EXPECT_EQ(engine.hPrevForeground, editor);
  ::testing::Mock::VerifyAndClearExpectations(&desktop);
  ON_CALL(desktop, IsWindow(editor)).WillByDefault(Return(true));

  EXPECT_CALL(desktop, SetForegroundWindow(editor)).Times(1);
  // The show key empties the list, and the editor gets the focus and is forgotten.
  engine.OnHotKey(1009);  // the show key shows them
  EXPECT_EQ(engine.hPrevForeground, 0u);
}

TEST_F(DispatchTest, RefusedPasswordKeepsTheRememberedWindowForTheRealShow) {
  const WindowHandle editor = 0x100;
  ON_CALL(desktop, GetForegroundWindow()).WillByDefault(Return(editor));
  ON_CALL(desktop, IsWindow(editor)).WillByDefault(Return(true));
  // The routine asks for the password as a real show would, with one flag per press.
  engine.RoutineOf(AttachMode::kTopLevel) = [](CHidingEngine& e) {
    bool asked = false;
    e.AskPassword(asked);
  };
  engine.OnHotKey(1001);  // hide press: passwords are still off
  config.bPassword = 1;

  // Two presses mean two prompts. The first is refused, so nothing is shown; the second is
  // accepted, and only it hands the focus back.
  EXPECT_CALL(prompts, AskPassword(::testing::_)).WillOnce(Return(2)).WillOnce(Return(kIdOk));
  EXPECT_CALL(desktop, SetForegroundWindow(editor)).Times(1);
  engine.OnHotKey(1001);  // refused: nothing shown, the editor stays remembered
  // The refused press keeps the editor for the press that really shows.
  EXPECT_EQ(engine.hPrevForeground, editor);
  engine.OnHotKey(1001);  // accepted: the editor gets the focus back
  EXPECT_EQ(engine.hPrevForeground, 0u);
}

}  // namespace
}  // namespace hidora
