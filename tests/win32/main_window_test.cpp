// The main window in this process, for what the end-to-end tests cannot reach
// from outside: the settings path, driven with a working copy in place of the
// options dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/caret_rest_edit_win32.h"
#include "app/hidora_dlg_win32.h"
#include "framework/handles.h"
#include "support/fixture_process.h"
#include "support/key_input.h"
#include "support/message_pump.h"
#include "support/text_files.h"

namespace hidora {
namespace {

// Whether a combination is free: only then can this thread register it.
bool Free(unsigned key, unsigned mods = MOD_CONTROL | MOD_SHIFT) {
  // RegisterHotKey fails while any registration holds the combination, the main window's own
  // included, so a failure here means the key is taken.
  if (!RegisterHotKey(nullptr, 0xBEEF, mods, key)) return false;
  // The probe is given back at once, so calling Free never leaves a key held by this thread and
  // can be repeated within a test.
  UnregisterHotKey(nullptr, 0xBEEF);
  return true;
}

// Each test gets a fresh main window with no config.ini, so it starts from the defaults the tests
// assert: main key Ctrl+Shift+A and the top-level mode.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window reads and writes config.ini beside this test program.
    configPath = testing::ExecutableFolder() + L"config.ini";
    // Removed before the window is created, so settings saved by an earlier test cannot change
    // those defaults.
    DeleteFileW(configPath.c_str());
    ASSERT_TRUE(main.CreateModeless());
    // Lets the messages the window posted to itself while being created run before the test drives
    // it.
    testing::PumpFor(50);
    // A handled main key now only adds one to presses instead of hiding the foreground program's
    // windows.
    main.Engine().RoutineOf(AttachMode::kTopLevel) = [this](CHidingEngine&) { ++presses; };
  }
  void TearDown() override {
    if (main.GetHwnd()) DestroyWindow(main.GetHwnd());
    // OnSettings saves the file, so it is removed again for the next test.
    DeleteFileW(configPath.c_str());
  }

  std::wstring configPath;
  CHidoraDlg main{L"test"};
  int presses = 0;
};

TEST_F(MainWindowTest, ANewMainKeyReplacesTheOldOneAndTheTextsFollow) {
  ASSERT_FALSE(Free('A')) << "the window holds Ctrl+Shift+A";
  // The callback edits the working copy; returning true accepts it as OK would, false discards it
  // as Cancel would.
  main.runSettingsDialog = [](CSettingsCopy& copy) {
    copy.wHotKeyV = 'Q';
    return true;
  };
  main.OnSettings();
  EXPECT_TRUE(Free('A')) << "the old key is given back";
  EXPECT_FALSE(Free('Q')) << "the new key is held";
  EXPECT_NE(main.texts.strHotKeys.find(L"Ctrl+Shift+Q"), std::wstring::npos) << "the instructions name it";
  EXPECT_EQ(main.config.nHotKeyV, 'Q');
  // Ctrl+Shift+Z was not edited, so applying the copy must swap only the changed registration.
  EXPECT_FALSE(Free('Z')) << "an unchanged key stays held";
}

TEST_F(MainWindowTest, TriggersAreIgnoredWhileTheOptionsAreOpen) {
  main.runSettingsDialog = [this](CSettingsCopy&) {
    // Sent from inside OnSettings; SendMessage runs the handler at once on this thread, so presses
    // staying 0 shows the trigger is dropped rather than queued.
    SendMessageW(main.GetHwnd(), WM_HOTKEY, kIdMainKey, 0);
    return false;
  };
  main.OnSettings();
  EXPECT_EQ(presses, 0);
  SendMessageW(main.GetHwnd(), WM_HOTKEY, kIdMainKey, 0);
  EXPECT_EQ(presses, 1) << "and handled again once they are closed";
}

TEST_F(MainWindowTest, OurHookLibraryPostsThePressAndNothingPollsIt) {
  main.runSettingsDialog = [](CSettingsCopy& copy) {
    copy.bSuperMode = 1;
    return true;
  };
  // Switching bSuperMode on is what loads the library; switching it off later unloads it.
  main.OnSettings();  // loads Hidora.dll from beside this program
  ASSERT_TRUE(main.HookLibrary().IsLoaded());
  // KillTimer returns FALSE when the window has no timer with that id, so this checks that none
  // was set.
  EXPECT_FALSE(KillTimer(main.GetHwnd(), 4)) << "no timer asks our library";
  ASSERT_TRUE(testing::PressCtrlShiftA());
  EXPECT_TRUE(testing::PumpUntil([&] { return presses == 1; })) << "the library's message runs the main key";
  // A further pump after the first count shows that one real press runs the main key only once.
  testing::PumpFor(200);
  EXPECT_EQ(presses, 1);

  main.runSettingsDialog = [](CSettingsCopy& copy) {
    copy.bSuperMode = 0;
    return true;
  };
  main.OnSettings();
  EXPECT_FALSE(main.HookLibrary().IsLoaded());
}

// The start-up work left for after the first paint (the restore of ended
// copies' journals, the guard) is done before any press, however soon it comes.
TEST(MainWindowStartUp, TheDeferredWorkRunsOnceAndBeforeTheFirstPress) {
  // This test builds its own windows because startUpWork must be set before CreateModeless, which
  // the fixture's SetUp already called.
  const std::wstring configPath = testing::ExecutableFolder() + L"config.ini";
  DeleteFileW(configPath.c_str());
  std::vector<std::string> events;
  {
    CHidoraDlg main{L"test"};
    main.startUpWork = [&] { events.push_back("start-up work"); };
    ASSERT_TRUE(main.CreateModeless());
    main.Engine().RoutineOf(AttachMode::kTopLevel) = [&](CHidingEngine&) { events.push_back("press"); };
    // Before the posted rest of the start-up has been handled.
    SendMessageW(main.GetHwnd(), WM_HOTKEY, kIdMainKey, 0);
    testing::PumpFor(100);
    SendMessageW(main.GetHwnd(), WM_HOTKEY, kIdMainKey, 0);
    DestroyWindow(main.GetHwnd());
  }
  // The work runs once, and ahead of both presses, even though the first press came before the
  // queue was pumped.
  EXPECT_EQ(events, (std::vector<std::string>{"start-up work", "press", "press"}));

  events.clear();
  {
    CHidoraDlg main{L"test"};
    main.startUpWork = [&] { events.push_back("start-up work"); };
    ASSERT_TRUE(main.CreateModeless());
    // With no press, CreateModeless itself must not run the work; only pumping afterwards does.
    EXPECT_TRUE(events.empty()) << "not on the way to the first paint";
    EXPECT_TRUE(testing::PumpUntil([&] { return !events.empty(); })) << "but right after it, unasked";
    DestroyWindow(main.GetHwnd());
  }
  DeleteFileW(configPath.c_str());
}

// The keyword box stops blinking its caret when nobody types (a blink wakes the
// program twice a second) and blinks again at the next input.
TEST(CaretRestEdit, TheCaretRestsWhenIdleAndWakesAtInputAndFocus) {
  UniqueWindow edit(CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 80, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr));
  UniqueWindow other(CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 50, 200, 80, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(edit && other);
  CCaretRestEdit caret;
  // A short idle wait keeps each PumpUntil below brief.
  caret.restAfterMs = 150;
  ASSERT_TRUE(caret.Attach(edit.Get()));
  SetForegroundWindow(edit.Get());
  SetFocus(edit.Get());
  ASSERT_EQ(GetFocus(), edit.Get());
  EXPECT_FALSE(caret.Resting()) << "it blinks at first";
  EXPECT_TRUE(testing::PumpUntil([&] { return caret.Resting(); })) << "and rests once nothing comes";

  // A WM_CHAR sent straight to the box counts as input, and the text length of 1 shows the message
  // still reaches the edit control.
  SendMessageW(edit.Get(), WM_CHAR, 'x', 0);
  EXPECT_FALSE(caret.Resting()) << "a key wakes it";
  EXPECT_EQ(GetWindowTextLengthW(edit.Get()), 1) << "and still reaches the box";
  EXPECT_TRUE(testing::PumpUntil([&] { return caret.Resting(); }));

  SetFocus(other.Get());
  EXPECT_FALSE(caret.Resting()) << "without the focus there is no caret to rest";
  // 0x4352 is the countdown timer's id on the box; FALSE means no timer with that id runs without
  // the focus.
  EXPECT_FALSE(KillTimer(edit.Get(), 0x4352)) << "nor a countdown";
  SetFocus(edit.Get());
  EXPECT_FALSE(caret.Resting());
  EXPECT_TRUE(testing::PumpUntil([&] { return caret.Resting(); }));
  // Detached while both windows still exist; the UniqueWindow members destroy them afterwards.
  caret.Detach();
}

TEST_F(MainWindowTest, CancelKeepsEverythingButThePasswordPair) {
  main.runSettingsDialog = [](CSettingsCopy& copy) {
    copy.wHotKeyV = 'Q';
    copy.nAttachType = AttachMode::kBlackList;
    copy.bPassword = 1;
    copy.strPassword = L"s3cret";
    // Returning false plays Cancel after the copy was edited.
    return false;
  };
  main.OnSettings();
  EXPECT_EQ(main.config.nHotKeyV, 'A');
  EXPECT_EQ(main.config.nAttachType, AttachMode::kTopLevel);
  EXPECT_FALSE(Free('A'));
  EXPECT_EQ(main.config.bPassword, 1) << "the advanced dialog's password survives a Cancel";
  EXPECT_EQ(main.config.strPassword, L"s3cret");
  // The file exists only if OnSettings saved after the Cancel.
  auto saved = testing::ReadWholeFile(configPath);
  ASSERT_TRUE(saved.has_value()) << "and is saved";
}

TEST_F(MainWindowTest, SwitchingToTheBlacklistModeShowsTheListAtOnce) {
  // Set on the live settings, so the mode switch alone must bring the list into view.
  main.config.strBlackList = L"QQ.exe;notepad.exe";
  main.runSettingsDialog = [](CSettingsCopy& copy) {
    copy.nAttachType = AttachMode::kBlackList;
    return true;
  };
  main.OnSettings();
  wchar_t keyword[64] = {};
  GetDlgItemTextW(main.GetHwnd(), 1002, keyword, 64);
  EXPECT_STREQ(keyword, L"QQ.exe;notepad.exe");
  // The engine's list is the shown text lower-cased with a trailing separator:
  // "QQ.exe;notepad.exe" becomes "qq.exe;notepad.exe;".
  EXPECT_EQ(main.Engine().globals.g_strKeyList, L"qq.exe;notepad.exe;");
}

}  // namespace
}  // namespace hidora
