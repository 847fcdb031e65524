// Modes 2 (blacklist) and 4 (white list): all titled windows of a set of
// programs, hidden when any is visible and shown when none is.
#include <gtest/gtest.h>

#include "base/text_case.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

using Names = std::vector<std::wstring>;

// Builds a desktop with a shell window, two windows of one notepad program and a calculator,
// besides the harness's own main window; recording starts only after setup, so each assertion sees
// just the calls a press makes.
class ListedProgramsTest : public ::testing::Test, public EngineHarness {
 protected:
  ListedProgramsTest() {
    shell = Window(StartProgram(L"explorer.exe"), L"Program Manager");
    notepad = StartProgram(L"notepad.exe");
    pad1 = Window(notepad, L"a.txt - Notepad");
    pad2 = Window(notepad, L"b.txt - Notepad");
    calc = Window(StartProgram(L"calc.exe"), L"Calculator");
    StartRecording();
  }
  // Sets the blacklist mode and also feeds the same names to the engine's key list, lower-cased
  // and closed with a semicolon so the last name is followed by a separator like the others.
  void BlackList(const std::wstring& list) {
    config.nAttachType = AttachMode::kBlackList;
    config.strBlackList = list;
    engine.globals.g_strKeyList = ToLowerCase(list) + L";";
  }
  // Unlike BlackList, only the configuration changes; the engine's key list is left as it is.
  void WhiteList(const std::wstring& list) {
    config.nAttachType = AttachMode::kWhiteList;
    config.strWhiteList = list;
  }
  // Copies the engine's list of hidden program names in its own order, so tests can compare it
  // with a plain vector.
  Names HideExe() const { return {engine.globals.g_lstHideExe.begin(), engine.globals.g_lstHideExe.end()}; }

  WindowHandle shell = 0, pad1 = 0, pad2 = 0, calc = 0;
  Program notepad;
};

TEST_F(ListedProgramsTest, BlackListHidesEveryListedWindowAndShowsThemWithAMinimiseStep) {
  BlackList(L"NOTEPAD.EXE");  // any case matches the process name
  // Hides are posted without waiting, one hide command per window, and pad2, the later window, is
  // handled before pad1.
  EXPECT_EQ(Press(), Posted(pad2, {kSwHide}) + Posted(pad1, {kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{pad1, pad2}));
  EXPECT_TRUE(Visible(calc) && Visible(shell));

  // Showing waits for a minimise and then a restore per window, again pad2 first, so pad1 is the
  // last one brought forward.
  EXPECT_EQ(Press(), Calls(pad2, {kSwMinimize, kSwRestore}) + Calls(pad1, {kSwMinimize, kSwRestore}));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(desktop.ForegroundCalls().back(), pad1);  // the one that was on top ends in front
  EXPECT_FALSE(desktop.IsMinimized(pad1));
}

TEST_F(ListedProgramsTest, AnyVisibleWindowMakesTheWholePressAHide) {
  BlackList(L"notepad.exe");
  Press();
  desktop.ShowWindow(pad2, kSwRestore);  // the program shows one window itself
  // Only pad2 needs a command, yet both stay on the hidden list, so a later show press still owes
  // pad1 its show.
  EXPECT_EQ(Press(), Posted(pad2, {kSwHide}));
  EXPECT_FALSE(Visible(pad1));
  EXPECT_EQ(Hidden(), (Windows{pad1, pad2}));
}

TEST_F(ListedProgramsTest, WindowsHiddenBySomeoneElseAreNeverShown) {
  BlackList(L"notepad.exe");
  desktop.ShowWindow(pad1, kSwHide);
  desktop.ShowWindow(pad2, kSwHide);
  desktop.ClearRecords();
  // Neither window was hidden by the engine, so the hidden list is empty, and with nothing visible
  // the press has nothing to do.
  EXPECT_TRUE(Press().empty());
  EXPECT_FALSE(Visible(pad1));
}

TEST_F(ListedProgramsTest, ProgramWithOnlyUntitledWindowsIsLeftAloneUnlessItIsTheListedMaxthon) {
  const WindowHandle untitled = Window(StartProgram(L"tool.exe"), L"");
  const WindowHandle frame = Window(StartProgram(L"Maxthon.exe"), L"");
  BlackList(L"tool.exe");
  // tool.exe has only an untitled window and notepad is not listed, so the press sends nothing.
  EXPECT_TRUE(Press().empty());
  // Replaces the previous list; the untitled maxthon frame is hidden while the untitled tool
  // window stays visible.
  BlackList(L"tool.exe;maxthon.exe");
  EXPECT_EQ(Press(), Posted(frame, {kSwHide}));
  EXPECT_TRUE(Visible(untitled));
}

TEST_F(ListedProgramsTest, ShowSequencesDependOnTheProgramAndTheMode) {
  struct Row {
    const char* name;
    int mode;
    std::wstring exe;
    std::vector<int> hide;
    std::vector<int> show;
  };
  const std::vector<Row> rows = {
      {"blacklist, plain", 2, L"word.exe", {kSwHide}, {kSwMinimize, kSwRestore}},
      {"blacklist, qq", 2, L"QQ.exe", {kSwHide}, {kSwShowNormal}},
      {"blacklist, firefox", 2, L"firefox.exe", {kSwHide}, {kSwShowNormal}},
      {"white list, plain", 4, L"word.exe", {kSwHide, kSwMinimize, kSwHide}, {kSwRestore}},
      {"white list, qq", 4, L"qq.exe", {kSwHide}, {kSwShowNormal}},
      {"white list, firefox", 4, L"Firefox.exe", {kSwHide}, {kSwShowNormal}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own harness, so only that harness's main window and the row's window
    // exist, and no state carries over from a previous row.
    EngineHarness h;
    const WindowHandle w = h.Window(h.StartProgram(row.exe), L"Window");
    h.config.nAttachType = AttachModeFromStored(row.mode);
    h.config.strBlackList = row.exe;
    // The white list names only this program, so in mode 4 the row's window is the one to hide; in
    // mode 2 the blacklist names it.
    h.config.strWhiteList = L"hidora.exe";
    std::vector<int> hide, show;
    // Calls to any other window are recorded as -1, so an extra call anywhere makes the comparison
    // with the row fail.
    for (const auto& call : h.Press()) hide.push_back(call.window == w ? call.command : -1);
    for (const auto& call : h.Press()) show.push_back(call.window == w ? call.command : -1);
    EXPECT_EQ(hide, row.hide);
    EXPECT_EQ(show, row.show);
  }
}

// 150 names, more than the hundred pieces the settings split keeps; the last one, written without
// a semicolon, is the one that must still hide notepad.
TEST_F(ListedProgramsTest, AllOfALongBlackListIsHonoured) {
  std::wstring list;
  for (int i = 1; i <= 149; ++i) list += L"app" + std::to_wstring(i) + L".exe;";
  list += L"Notepad.exe";  // the 150th name
  BlackList(list);
  EXPECT_EQ(Press(), Posted(pad2, {kSwHide}) + Posted(pad1, {kSwHide}));
}

TEST_F(ListedProgramsTest, WhiteListHidesEveryOtherProgramButSparesTheMainWindow) {
  WhiteList(L"");
  // Every window except the main one gets the hide, minimise, hide sequence, newest first: calc,
  // pad2, pad1, then the shell.
  EXPECT_EQ(Press(), Posted(calc, {kSwHide, kSwMinimize, kSwHide}) + Posted(pad2, {kSwHide, kSwMinimize, kSwHide}) +
                         Posted(pad1, {kSwHide, kSwMinimize, kSwHide}) + Posted(shell, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_TRUE(Visible(mainWnd));
  // The program's own name heads the hidden-name list although its main window stays visible; the
  // others follow in start order.
  EXPECT_EQ(HideExe(), (Names{L"hidora.exe", L"explorer.exe", L"notepad.exe", L"calc.exe"}));
}

TEST_F(ListedProgramsTest, WhiteListedProgramsStayInAnyCaseAndTheOthersComeBack) {
  WhiteList(L"explorer.exe;Notepad.EXE");
  // Names match in any case, so only calc is hidden.
  EXPECT_EQ(Press(), Posted(calc, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(HideExe(), (Names{L"hidora.exe", L"calc.exe"}));
  // A white list show is a single waited restore.
  EXPECT_EQ(Press(), Calls(calc, {kSwRestore}));
  EXPECT_TRUE(Visible(calc));
}

TEST_F(ListedProgramsTest, WhiteListCoveringEveryProgramDoesNothing) {
  WhiteList(L"hidora.exe;explorer.exe;notepad.exe;calc.exe");
  // With every program on the white list, no window is touched and no name is recorded.
  EXPECT_TRUE(Press().empty());
  EXPECT_TRUE(HideExe().empty());
}

TEST_F(ListedProgramsTest, ProgramStartedAfterAHideIsHiddenByTheNextPressToo) {
  WhiteList(L"explorer.exe;notepad.exe");
  Press();
  const WindowHandle late = Window(StartProgram(L"paint.exe"), L"Paint");
  // Each press looks at the desktop again, so paint, started after the first hide, is hidden now,
  // while calc, already hidden, gets nothing.
  EXPECT_EQ(Press(), Posted(late, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{calc, late}));
  // Shows run from the end of the hidden list, so late comes back before calc.
  EXPECT_EQ(Press(), Calls(late, {kSwRestore}) + Calls(calc, {kSwRestore}));
}

// The tray step: programs that live in the notification area only.
TEST_F(ListedProgramsTest, TrayStepFollowsWhatTheWindowsDid) {
  using T = TrayCall;
  config.bHideTrayIcon = 1;
  BlackList(L"notepad.exe");
  Press();
  // The hide press gives the pad1 and pad2 icon pair twice; each icon call is preceded by a
  // snapshot, and one more snapshot closes the sequence.
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot(), T::HideIcon(pad1), T::Snapshot(), T::HideIcon(pad2),
                                        T::Snapshot(), T::HideIcon(pad1), T::Snapshot(), T::HideIcon(pad2),
                                        T::Snapshot()}));
  // Clears the hide press's tray calls so the show press is checked alone.
  tray.calls.clear();
  Press();
  // Each window's icon follows its show, and the windows come back bottom
  // first; then the tray step goes through the candidates.
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot(), T::ShowIcon(pad2), T::Snapshot(), T::ShowIcon(pad1),
                                        T::Snapshot(), T::ShowIcon(pad1), T::Snapshot(), T::ShowIcon(pad2),
                                        T::Snapshot()}));
}

TEST_F(ListedProgramsTest, TrayOnlyProgramIsToggledByItsIcon) {
  using T = TrayCall;
  config.bHideTrayIcon = 1;
  config.bPassword = 1;
  const Program messenger = StartProgram(L"messenger.exe");
  // Created invisible, so the program is reachable only through its tray icon.
  const WindowHandle hiddenMain = Window(messenger, L"Messenger", false);  // sits in the tray
  BlackList(L"messenger.exe");
  bool iconVisible = true;
  // Reads iconVisible by reference, letting the test switch what the tray reports between presses.
  tray.hasVisibleIcon = [&](WindowHandle) { return iconVisible ? 1 : 0; };

  // The visible icon of a window that is not shown is asked about and hidden, with no show calls
  // and, as with every hide, no password prompt.
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot(), T::AskIcon(hiddenMain), T::HideIcon(hiddenMain), T::Snapshot()}));
  EXPECT_TRUE(prompts.passwordPrompts.empty());

  iconVisible = false;
  tray.calls.clear();
  // Queues one refusing answer for the next prompt.
  prompts.passwordAnswers = {0};
  Press();  // refused: the icon stays hidden
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot(), T::AskIcon(hiddenMain)}));
  tray.calls.clear();
  // The next press asks again, and this time the icon is shown.
  Press();
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot(), T::AskIcon(hiddenMain), T::ShowIcon(hiddenMain), T::Snapshot()}));
  EXPECT_EQ(prompts.passwordPrompts.size(), 2u);
  EXPECT_FALSE(Visible(hiddenMain));  // the window itself was never ours

  // With a separate show key the main key stops at the first window it would
  // have to show: no icon, no prompt.
  config.bUseSpecialKeyShow = 1;
  tray.calls.clear();
  Press(kIdMainKey);
  // Only the snapshot is recorded: the icon is neither asked about nor shown, and no third prompt
  // appears.
  EXPECT_EQ(tray.calls, (std::vector<T>{T::Snapshot()}));
  EXPECT_EQ(prompts.passwordPrompts.size(), 2u);
}

}  // namespace
}  // namespace hidora
