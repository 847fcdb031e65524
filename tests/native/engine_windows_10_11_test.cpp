// What Windows 8 and later add to a desktop, as Microsoft documents it, on the
// in-memory desktop: cloaked windows, Store apps in their frames, programs
// running as administrator, and monitors unplugged while windows are hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_case.h"
#include "dialogs/list_editors.h"
#include "engine/program_names.h"
#include "engine/refused_hides.h"
#include "engine/screen_place.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

bool Has(const Windows& windows, WindowHandle window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool Touched(const ShowCalls& calls, WindowHandle window) {
  return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.window == window; });
}

// What the engine last told the journal.
class RecordingJournal final : public HiddenJournalPort {
 public:
  void Record(const std::vector<HiddenWindowRecord>& owed) override { last = owed; }
  std::vector<HiddenWindowRecord> last;
};

class Windows1011Test : public ::testing::Test, public EngineHarness {
 protected:
  void UseMode(AttachMode mode, const std::wstring& list) {
    config.nAttachType = mode;
    if (mode == AttachMode::kBlackList) config.strBlackList = list;
    if (mode == AttachMode::kWhiteList) config.strWhiteList = list;
    engine.globals.g_strKeyList = ToLowerCase(list) + L";";
  }
};

// --- Cloaked windows -----------------------------------------------------------

struct CloakRow {
  int mode;
  unsigned reason;
  const wchar_t* list;  // the blacklist, the keywords, or the white list
};

class CloakedWindowsTest : public Windows1011Test, public ::testing::WithParamInterface<CloakRow> {};

// A cloaked window (a suspended Store app, a window on another virtual desktop,
// an owned window of one of those) is not on the screen: a press never takes
// it, it never makes a press a hide press, and the show press leaves it alone.
TEST_P(CloakedWindowsTest, IsNeverTakenNorDecidesAPress) {
  const CloakRow row = GetParam();
  const Program notepad = StartProgram(L"notepad.exe");
  const WindowHandle shown = Window(notepad, L"a.txt - Notepad");
  WindowHandle cloaked = 0, cloakedOwner = 0;
  if (row.reason == FakeDesktop::kCloakedInherited) {
    cloakedOwner = Window(notepad, L"b.txt - Notepad");
    desktop.SetCloaked(cloakedOwner, FakeDesktop::kCloakedByShell);
    cloaked = desktop.AddWindow(notepad.thread, L"Find - Notepad", {.owner = cloakedOwner});
  } else {
    cloaked = Window(notepad, L"c.txt - Notepad");
    desktop.SetCloaked(cloaked, row.reason);
  }
  ASSERT_TRUE(desktop.IsWindowCloaked(cloaked));
  desktop.SetForegroundWindow(shown);
  UseMode(AttachModeFromStored(row.mode), row.list);
  StartRecording();

  const ShowCalls hide = Press();
  EXPECT_EQ(Owed(), Windows{shown});
  EXPECT_FALSE(Touched(hide, cloaked) || Touched(hide, cloakedOwner));
  // Only cloaked windows of the program are left: the next press is a show.
  const ShowCalls show = Press();
  EXPECT_TRUE(Visible(shown));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_FALSE(Touched(show, cloaked) || Touched(show, cloakedOwner));
  EXPECT_TRUE(desktop.IsWindowCloaked(cloaked));
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeAndReason, CloakedWindowsTest,
    ::testing::Values(CloakRow{1, FakeDesktop::kCloakedByApp, L""}, CloakRow{1, FakeDesktop::kCloakedByShell, L""},
                      CloakRow{1, FakeDesktop::kCloakedInherited, L""},
                      CloakRow{2, FakeDesktop::kCloakedByApp, L"notepad.exe"},
                      CloakRow{2, FakeDesktop::kCloakedByShell, L"notepad.exe"},
                      CloakRow{2, FakeDesktop::kCloakedInherited, L"notepad.exe"},
                      CloakRow{3, FakeDesktop::kCloakedByApp, L"notepad"},
                      CloakRow{3, FakeDesktop::kCloakedByShell, L"notepad"},
                      CloakRow{3, FakeDesktop::kCloakedInherited, L"notepad"},
                      CloakRow{4, FakeDesktop::kCloakedByApp, L"hidora.exe"},
                      CloakRow{4, FakeDesktop::kCloakedByShell, L"hidora.exe"},
                      CloakRow{4, FakeDesktop::kCloakedInherited, L"hidora.exe"}),
    [](const auto& test) {
      return "Mode" + std::to_string(test.param.mode) + "Reason" + std::to_string(test.param.reason);
    });

TEST_F(Windows1011Test, ACloakedOwnedWindowStaysWhenItsOwnerIsHidden) {
  const Program paint = StartProgram(L"paint.exe");
  const WindowHandle main = Window(paint, L"Paint");
  const WindowHandle palette = desktop.AddWindow(paint.thread, L"Colours", {.owner = main});
  const WindowHandle onOtherDesktop = desktop.AddWindow(paint.thread, L"Layers", {.owner = main});
  desktop.SetCloaked(onOtherDesktop, FakeDesktop::kCloakedByShell);
  desktop.SetForegroundWindow(main);
  UseMode(AttachMode::kBlackList, L"paint.exe");
  StartRecording();
  const ShowCalls hide = Press();
  EXPECT_FALSE(Visible(palette));
  EXPECT_FALSE(Touched(hide, onOtherDesktop));
  EXPECT_FALSE(Has(Owed(), onOtherDesktop));
}

// --- Store apps --------------------------------------------------------------------

class StoreAppsTest : public Windows1011Test {
 protected:
  StoreAppsTest() {
    host = StartProgram(L"ApplicationFrameHost.exe");
    calcApp = StartProgram(L"CalculatorApp.exe");
    photosApp = StartProgram(L"Photos.exe");
    calc = desktop.AddStoreAppFrame(host.thread, calcApp.thread, L"Calculator", {});
    // The host makes each frame on a thread of its own.
    photos = desktop.AddStoreAppFrame(desktop.AddThread(host.process), photosApp.thread, L"Photos", {});
    StartRecording();
  }
  Program host, calcApp, photosApp;
  WindowHandle calc = 0, photos = 0;
};

// Both frames are the frame host's windows; each is taken by its own app's name.
TEST_F(StoreAppsTest, TheBlackAndWhiteListsTakeAFrameByItsApp) {
  struct Row {
    int mode;
    const wchar_t* list;
  };
  for (const Row row : {Row{2, L"CalculatorApp.exe"}, Row{4, L"Photos.exe;Hidora.exe"}}) {
    UseMode(AttachModeFromStored(row.mode), row.list);
    Press();
    EXPECT_EQ(Hidden(), Windows{calc}) << "mode " << row.mode;
    EXPECT_TRUE(Visible(photos)) << "mode " << row.mode;
    Press();
    EXPECT_TRUE(Visible(calc) && Hidden().empty()) << "mode " << row.mode;
  }
}

// Minimised, the app's window is out of its frame: the frame keeps the name it
// was last seen with; a frame never seen with its app goes by the host's name.
TEST_F(StoreAppsTest, AFrameWithoutItsAppKeepsTheLastNameSeen) {
  UseMode(AttachMode::kWhiteList, L"CalculatorApp.exe;Photos.exe;Hidora.exe");
  Press();  // nothing to hide, but both frames were seen with their apps
  EXPECT_TRUE(Hidden().empty());
  desktop.DetachAppWindow(calc);
  const Program mail = StartProgram(L"Mail.exe");
  const WindowHandle neverSeen = desktop.AddStoreAppFrame(host.thread, mail.thread, L"Mail", {});
  desktop.DetachAppWindow(neverSeen);
  ASSERT_EQ(desktop.FramedAppProcess(calc), 0u);

  Press();
  EXPECT_EQ(Hidden(), Windows{neverSeen});
  EXPECT_TRUE(Visible(calc) && Visible(photos));
  Press();

  UseMode(AttachMode::kBlackList, L"applicationframehost.exe");
  Press();
  EXPECT_EQ(Hidden(), Windows{neverSeen});
}

TEST_F(StoreAppsTest, TheEditorsListAFrameUnderItsAppsName) {
  BlackListEditor editor(engine, SharedBlackListEditorGlobals());
  editor.Begin(L"");
  const std::vector<ProgramRow> rows = editor.Scan();
  EXPECT_NE(std::find(rows.begin(), rows.end(), ProgramRow{L"CalculatorApp.exe", L"Calculator"}), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), ProgramRow{L"Photos.exe", L"Photos"}), rows.end());
  for (const ProgramRow& row : rows) EXPECT_FALSE(EqualsIgnoreCase(row.name, kFrameHostName)) << "listed the host";
  EXPECT_EQ(editor.FindCaption(L"calculatorapp.exe"), L"Calculator");

  const std::vector<std::wstring> white = GenerateWhiteList(engine);
  EXPECT_NE(std::find(white.begin(), white.end(), L"calculatorapp.exe"), white.end());
  EXPECT_EQ(std::find(white.begin(), white.end(), std::wstring(kFrameHostName)), white.end());
}

TEST_F(StoreAppsTest, TheJournalNamesAFrameForItsApp) {
  RecordingJournal journal;
  engine.ports.journal = &journal;
  desktop.SetForegroundWindow(calc);
  config.nAttachType = AttachMode::kTopLevel;
  Press();
  ASSERT_EQ(journal.last.size(), 1u);
  EXPECT_EQ(journal.last[0].window, calc);
  EXPECT_EQ(journal.last[0].process, host.process);
  EXPECT_EQ(journal.last[0].programName, L"CalculatorApp.exe");
}

// --- Windows of programs running as administrator ---------------------------------

class RefusedHidesTest : public Windows1011Test, public ::testing::WithParamInterface<int> {};

// The system drops the hide without a word: the window is not counted as
// hidden, not journalled, the next press is not a show press, the sound comes
// back, and the program is named the next time the main window is shown.
TEST_P(RefusedHidesTest, AWindowThatStaysOnTheScreenIsNotCountedAsHidden) {
  const int mode = GetParam();
  RecordingJournal journal;
  engine.ports.journal = &journal;
  config.bAutoMute = 1;
  const Program regedit = StartProgram(L"regedit.exe");
  desktop.MakeProcessElevated(regedit.process);
  const WindowHandle admin = Window(regedit, L"Registry Editor");
  desktop.SetForegroundWindow(admin);
  UseMode(AttachModeFromStored(mode), mode == 4 ? L"hidora.exe" : L"regedit.exe");
  StartRecording();

  const ShowCalls first = Press();
  EXPECT_TRUE(Touched(first, admin));  // it was tried
  EXPECT_TRUE(Visible(admin));
  EXPECT_TRUE(Owed().empty());
  EXPECT_TRUE(journal.last.empty());
  EXPECT_EQ(mixer.setMuteCalls.back(), 0);
  EXPECT_EQ(engine.globals.refusedPrograms, std::vector<std::wstring>{L"regedit.exe"});
  EXPECT_EQ(RefusedProgramsNotice(engine.globals.refusedPrograms),
            L"Not hidden: regedit.exe runs as administrator. Start Hidora as administrator to hide it.");

  // The next press hides again (and is refused again); it never shows.
  const ShowCalls second = Press();
  EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](const auto& call) {
    return call.command == kSwHide || call.command == kSwMinimize || call.command == kSwShowNoActivate;
  }));
  EXPECT_TRUE(Owed().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes124, RefusedHidesTest, ::testing::Values(1, 2, 4));

// The check waits for the main window's moment after the press; a press that
// comes first makes the check itself before it decides anything.
TEST_F(Windows1011Test, APressBeforeTheCheckMakesItFirst) {
  const Program regedit = StartProgram(L"regedit.exe");
  desktop.MakeProcessElevated(regedit.process);
  const WindowHandle admin = Window(regedit, L"Registry Editor");
  desktop.SetForegroundWindow(admin);
  config.nAttachType = AttachMode::kTopLevel;
  engine.OnHotKey(kIdMainKey);
  EXPECT_TRUE(engine.HidesToConfirm());
  EXPECT_EQ(Hidden(), Windows{admin});  // not judged yet
  desktop.ClearRecords();
  engine.OnHotKey(kIdMainKey);
  const ShowCalls second = desktop.ShowCalls();
  ASSERT_FALSE(second.empty());
  for (const auto& call : second) EXPECT_TRUE(call.command == kSwHide || call.command == kSwMinimize ||
                                              call.command == kSwShowNoActivate) << call;
  engine.ConfirmHides();
  EXPECT_FALSE(engine.HidesToConfirm());
  EXPECT_TRUE(Hidden().empty());
}

// With a window of another program hidden, the refused one (still on the
// screen) does not make every press a hide press: the next one shows.
TEST_F(Windows1011Test, ARefusedWindowLeavesTheOthersToBeShown) {
  const Program regedit = StartProgram(L"regedit.exe");
  desktop.MakeProcessElevated(regedit.process);
  const WindowHandle admin = Window(regedit, L"Registry Editor");
  const WindowHandle pad = Window(StartProgram(L"notepad.exe"), L"a.txt - Notepad");
  for (const int mode : {2, 3}) {
    UseMode(AttachModeFromStored(mode), mode == 2 ? L"regedit.exe;notepad.exe" : L"registry;notepad");
    Press();
    EXPECT_EQ(Hidden(), Windows{pad}) << "mode " << mode;
    const ShowCalls show = Press();
    EXPECT_TRUE(Visible(pad)) << "mode " << mode;
    EXPECT_FALSE(Touched(show, admin)) << "mode " << mode;
  }
  EXPECT_EQ(engine.globals.refusedPrograms, std::vector<std::wstring>{L"regedit.exe"});
}

TEST(RefusedProgramsNoticeTest, NamesAtMostTwoPrograms) {
  EXPECT_EQ(RefusedProgramsNotice({}), L"");
  EXPECT_EQ(RefusedProgramsNotice({L"a.exe", L"b.exe"}),
            L"Not hidden: a.exe and b.exe run as administrator. Start Hidora as administrator to hide them.");
  EXPECT_EQ(RefusedProgramsNotice({L"a.exe", L"b.exe", L"c.exe", L"d.exe"}),
            L"Not hidden: a.exe, b.exe and 2 more run as administrator. Start Hidora as administrator to hide them.");
}

// --- Monitors ------------------------------------------------------------------------

struct MonitorRow {
  const char* state;
  bool minimized;
  bool maximized;
};

class UnpluggedMonitorTest : public Windows1011Test, public ::testing::WithParamInterface<MonitorRow> {};

// Hidden on the right monitor, shown after it was unplugged: the same size on
// the left one, in its old state.
TEST_P(UnpluggedMonitorTest, TheShowBringsTheWindowOntoTheNearestMonitor) {
  const MonitorRow row = GetParam();
  const FakeDesktop::Monitor left{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
  const FakeDesktop::Monitor right{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}};
  desktop.SetMonitors({left, right});
  const Program notepad = StartProgram(L"notepad.exe");
  const WindowHandle pad = desktop.AddWindow(
      notepad.thread, L"a.txt - Notepad",
      {.minimized = row.minimized, .maximized = row.maximized, .normalPosition = {3000, 900, 3600, 1300}});
  UseMode(AttachMode::kBlackList, L"notepad.exe");
  Press();
  ASSERT_FALSE(Visible(pad));
  desktop.SetMonitors({left});
  Press();
  WindowPlacement now;
  ASSERT_TRUE(desktop.GetWindowPlacement(pad, now));
  EXPECT_EQ(now.normalPosition, (WindowRect{1320, 640, 1920, 1040}));
  EXPECT_TRUE(Visible(pad));
  EXPECT_EQ(desktop.IsMinimized(pad), row.minimized);
  EXPECT_EQ(desktop.IsMaximized(pad), row.maximized);
}

INSTANTIATE_TEST_SUITE_P(EveryState, UnpluggedMonitorTest,
                         ::testing::Values(MonitorRow{"Normal", false, false}, MonitorRow{"Minimised", true, false},
                                           MonitorRow{"Maximised", false, true}),
                         [](const auto& test) { return std::string(test.param.state); });

TEST(MovedIntoTest, KeepsTheSizeAndMovesTheLeast) {
  const WindowRect area{0, 0, 1000, 800};
  struct Row {
    WindowRect rect, expected;
  };
  for (const Row& row : {Row{{1200, 100, 1400, 300}, {800, 100, 1000, 300}},    // off to the right
                         Row{{-500, -400, -100, -100}, {0, 0, 400, 300}},        // above and to the left
                         Row{{100, 100, 300, 300}, {100, 100, 300, 300}},        // inside: stays
                         Row{{2000, 900, 3500, 1900}, {0, 0, 1500, 1000}}}) {   // larger than the area
    EXPECT_EQ(MovedInto(row.rect, area), row.expected)
        << row.rect.left << "," << row.rect.top << "," << row.rect.right << "," << row.rect.bottom;
  }
}

}  // namespace
}  // namespace hidora
