// The engine on the in-memory desktop, against programs that behave as real
// ones do: drop-down lists parented to the desktop, titles that change while
// hidden, owned dialogs, programs that stop answering, and windows the user left
// maximised, minimised, placed and stacked.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text_case.h"
#include "engine/press_desktop.h"
#include "engine/title_association.h"
#include "engine/window_batches.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

class FakeProgramsTest : public ::testing::Test, public EngineHarness {
 protected:
  FakeProgramsTest() {
    taskbar = desktop.AddWindow(desktop.AddThread(desktop.AddProcess(L"explorer.exe")), L"", {.shell = true});
    editor = StartProgram(L"writer.exe");
    document = Window(editor, L"report.doc - Writer");
  }
  void UseMode(AttachMode mode) {
    config.nAttachType = mode;
    config.strBlackList = L"writer.exe";
    config.strWhiteList = L"hidora.exe;explorer.exe;calc.exe";
    engine.globals.g_strKeyList = mode == AttachMode::kTitleSearch ? L"writer;" : L"writer.exe;";
    if (mode == AttachMode::kAssociated) AssociateByTitle(engine, L"writer");
  }
  bool NeverListed(WindowHandle window) const {
    const EngineGlobals& g = engine.globals;
    return !g.g_lstHidden.Contains(window) && !g.g_lstCandidate.Contains(window) &&
           g.hiddenRecords.count(window) == 0;
  }

  WindowHandle taskbar = 0;
  Program editor;
  WindowHandle document = 0;
};

TEST_F(FakeProgramsTest, DropDownListNeverBringsTheDesktopWindowIntoAList) {
  // A combo box's open list: top-level, yet its parent is the desktop window.
  const WindowHandle dropDown = desktop.AddWindow(editor.thread, L"", {.childOfDesktop = true});
  const WindowHandle calc = Window(StartProgram(L"calc.exe"), L"Calculator");
  config.nAttachType = AttachMode::kTitleSearch;
  engine.globals.g_strKeyList = KeyListFromTypedText(L"");  // ";": every window
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Press();
    EXPECT_FALSE(Visible(document) || Visible(dropDown) || Visible(calc));
    EXPECT_TRUE(Visible(taskbar) && Visible(mainWnd));
    Press();
    EXPECT_TRUE(Visible(document) && Visible(dropDown) && Visible(calc));
    EXPECT_TRUE(Hidden().empty());
    for (WindowHandle never : {FakeDesktop::kDesktopWindow, taskbar}) EXPECT_TRUE(NeverListed(never));
  }

  // Mode 1 with the list in front takes the list and its thread's windows.
  config.nAttachType = AttachMode::kTopLevel;
  desktop.SetForegroundWindow(dropDown);
  Press();
  EXPECT_EQ(Hidden(), (Windows{dropDown, document}));
  EXPECT_TRUE(NeverListed(FakeDesktop::kDesktopWindow));
  // The taskbar in front: nothing of a program to hide.
  Press();
  desktop.SetForegroundWindow(taskbar);
  EXPECT_TRUE(Press().empty());
  EXPECT_TRUE(NeverListed(taskbar));
}

TEST_F(FakeProgramsTest, MessageOnlyWindowsAreNeverTaken) {
  // Wine lists them after the desktop's top-level windows, with titles that a
  // keyword or a program's name would match.
  const WindowHandle writerHelper = desktop.AddMessageOnlyWindow(editor.thread, L"writer helper");
  const WindowHandle calcHelper = desktop.AddMessageOnlyWindow(StartProgram(L"calc.exe").thread, L"writer link");
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    UseMode(AttachModeFromStored(mode));
    desktop.SetForegroundWindow(document);
    bool cut = false;
    desktop.ObserveCalls([&](std::string_view call, WindowHandle) { cut = cut || call == "KeepTopLevelWindows"; });
    Press();
    desktop.ObserveCalls(nullptr);
    EXPECT_FALSE(Visible(document));
    // Mode 1 looks only for its thread's windows, and need not ask where the
    // top-level ones end.
    if (mode == 1) {
      EXPECT_FALSE(cut);
    }
    for (WindowHandle helper : {writerHelper, calcHelper}) EXPECT_TRUE(NeverListed(helper)) << helper;
    Press();
    EXPECT_TRUE(Visible(document));
  }
}

TEST_F(FakeProgramsTest, TheShellsWindowsAreKeptUntilTheShellSaysItHasRestarted) {
  config.nAttachType = AttachMode::kTitleSearch;
  engine.globals.g_strKeyList = KeyListFromTypedText(L"");  // ";": every window
  Press();
  Press();
  // The shell restarts: its new taskbar is a window the engine has not met.
  desktop.DestroyWindow(taskbar);
  const WindowHandle newTaskbar =
      desktop.AddWindow(desktop.AddThread(desktop.AddProcess(L"explorer.exe")), L"", {.shell = true});
  ForgetShellWindows(engine.globals);  // what the main window does on "TaskbarCreated"
  for (int round = 0; round < 2; ++round) {
    Press();
    EXPECT_FALSE(Visible(document));
    EXPECT_TRUE(Visible(newTaskbar));
    Press();
    EXPECT_TRUE(Visible(document));
    EXPECT_TRUE(NeverListed(newTaskbar));
  }
}

TEST_F(FakeProgramsTest, WindowRenamedWhileHiddenComesBack) {
  for (int mode : {0, 3}) {
    SCOPED_TRACE(mode);
    UseMode(AttachModeFromStored(mode));
    Press();
    ASSERT_FALSE(Visible(document));
    desktop.SetWindowTitle(document, L"final.doc - Editor");  // saved under another name
    Press();
    EXPECT_TRUE(Visible(document));
    EXPECT_TRUE(Hidden().empty());
    desktop.SetWindowTitle(document, L"report.doc - Writer");
  }
}

TEST_F(FakeProgramsTest, OwnedWindowsGoAndComeBackWithTheirOwner) {
  const WindowHandle find = desktop.AddWindow(editor.thread, L"Find", {.owner = document});
  const WindowHandle replace = desktop.AddWindow(editor.thread, L"Replace", {.owner = find});  // owned in turn
  const WindowHandle closedPalette = desktop.AddWindow(editor.thread, L"Palette", {.visible = false, .owner = document});
  const WindowHandle other = Window(StartProgram(L"calc.exe"), L"Calculator");
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    UseMode(AttachModeFromStored(mode));
    desktop.SetForegroundWindow(document);
    StartRecording();
    Press();
    EXPECT_FALSE(Visible(document) || Visible(find) || Visible(replace));
    EXPECT_TRUE(Visible(other));
    Press();
    EXPECT_TRUE(Visible(document) && Visible(find) && Visible(replace));
    EXPECT_FALSE(Visible(closedPalette));  // it was not on screen: it stays off
    EXPECT_TRUE(Hidden().empty());
    EXPECT_TRUE(engine.globals.hiddenRecords.empty());
  }
}

TEST_F(FakeProgramsTest, AProgramThatDoesNotAnswerHoldsUpNothing) {
  const Program frozen = StartProgram(L"game.exe");
  const WindowHandle game = Window(frozen, L"Game");
  const WindowHandle gameChat = Window(frozen, L"Game chat");
  config.nAttachType = AttachMode::kBlackList;
  config.strBlackList = L"writer.exe;game.exe";
  desktop.SetProcessHung(frozen.process, true);

  Press();
  EXPECT_EQ(desktop.WaitsOnHungPrograms(), 0u);
  EXPECT_FALSE(Visible(document));  // hidden at once
  EXPECT_TRUE(Visible(game));       // its hide waits in its queue
  desktop.SetProcessHung(frozen.process, false);
  EXPECT_FALSE(Visible(game) || Visible(gameChat));

  // It stops answering again before the show: the show does not wait on it either.
  desktop.SetProcessHung(frozen.process, true);
  Press();
  EXPECT_EQ(desktop.WaitsOnHungPrograms(), 0u);
  EXPECT_TRUE(Visible(document));
  desktop.SetProcessHung(frozen.process, false);
  EXPECT_TRUE(Visible(game) && Visible(gameChat));
  EXPECT_TRUE(Hidden().empty());
}

// The show of a program that does not answer waits in its queue, and so does
// its window's place in the z-order: the others go to their places at once
// (under the nearest window that is in its place), and once the program answers
// its window goes back between the two it was between.
TEST_F(FakeProgramsTest, AWindowWhoseProgramDoesNotAnswerComesBackInItsPlaceOnceItDoes) {
  const Program frozen = StartProgram(L"game.exe");
  const WindowHandle game = Window(frozen, L"Game");
  const WindowHandle viewer = Window(StartProgram(L"viewer.exe"), L"Viewer");
  config.nAttachType = AttachMode::kBlackList;
  config.strBlackList = L"writer.exe;game.exe;viewer.exe";
  desktop.SetForegroundWindow(viewer);
  desktop.PlaceBelow(game, viewer);
  desktop.PlaceBelow(document, game);
  auto stackOf = [&](const Windows& windows) {
    Windows stack;
    for (WindowHandle w : desktop.ZOrder()) {
      if (std::find(windows.begin(), windows.end(), w) != windows.end()) stack.push_back(w);
    }
    return stack;
  };
  ASSERT_EQ(stackOf({viewer, game, document}), (Windows{viewer, game, document}));

  Press();
  desktop.SetProcessHung(frozen.process, true);
  Press();
  EXPECT_EQ(desktop.WaitsOnHungPrograms(), 0u);
  EXPECT_FALSE(Visible(game));
  EXPECT_EQ(stackOf({viewer, document}), (Windows{viewer, document}));
  desktop.SetProcessHung(frozen.process, false);
  EXPECT_TRUE(Visible(game));
  EXPECT_EQ(stackOf({viewer, game, document}), (Windows{viewer, game, document}));
  EXPECT_TRUE(Hidden().empty());
}

TEST_F(FakeProgramsTest, AQuickSecondPressShowsWhatTheFirstIsStillHiding) {
  for (int mode : {0, 3, 4}) {
    SCOPED_TRACE(mode);
    UseMode(AttachModeFromStored(mode));
    Press();
    ASSERT_FALSE(Visible(document));
    // The program is between the minimise and the last hide of the sequence:
    // on screen, minimised, for a moment.
    desktop.ShowWindow(document, kSwMinimize);
    ASSERT_TRUE(Visible(document));
    const ShowCalls calls = Press();
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().async) << "the show must queue up behind the hide";
    EXPECT_NE(calls.front().command, kSwHide) << "taken for a window on screen and hidden again";
    EXPECT_TRUE(Hidden().empty());
  }
}

// Five windows of two programs, stacked alternately, one maximised, one
// minimised, the others at their own places: a hide and a show leave the
// desktop as it was, whichever mode hides the first program.
TEST_F(FakeProgramsTest, WindowsComeBackStackedPlacedAndInTheirStates) {
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    EngineHarness h;
    const Program writer = h.StartProgram(L"writer.exe");
    const Program viewer = h.StartProgram(L"viewer.exe");
    auto add = [&](const Program& p, const wchar_t* title, FakeDesktop::WindowOptions options) {
      return h.desktop.AddWindow(p.thread, title, options);
    };
    const WindowHandle w1 = add(writer, L"one - Writer", {.normalPosition = {10, 20, 410, 320}});
    const WindowHandle v1 = add(viewer, L"photo - Viewer", {.normalPosition = {50, 60, 650, 560}});
    const WindowHandle w2 = add(writer, L"two - Writer", {.maximized = true, .normalPosition = {30, 30, 330, 330}});
    const WindowHandle v2 = add(viewer, L"map - Viewer", {.normalPosition = {70, 80, 370, 280}});
    const WindowHandle w3 = add(writer, L"three - Writer", {.minimized = true, .normalPosition = {5, 5, 205, 105}});
    h.config.nAttachType = AttachModeFromStored(mode);
    h.config.strBlackList = L"writer.exe";
    h.config.strWhiteList = L"hidora.exe;viewer.exe";
    h.engine.globals.g_strKeyList = mode == 3 ? L"writer;" : L"writer.exe;";
    h.desktop.SetForegroundWindow(w1);
    const Windows stackBefore = h.desktop.ZOrder();
    std::vector<WindowPlacement> before;
    for (WindowHandle w : {w1, w2, w3}) {
      WindowPlacement p;
      h.desktop.GetWindowPlacement(w, p);
      before.push_back(p);
    }

    h.Press();
    ASSERT_FALSE(h.Visible(w1) || h.Visible(w2) || h.Visible(w3));
    h.Press();

    EXPECT_EQ(h.desktop.ZOrder(), stackBefore);
    EXPECT_EQ(h.desktop.Foreground(), w1);
    EXPECT_TRUE(h.desktop.IsMaximized(w2));
    EXPECT_TRUE(h.desktop.IsMinimized(w3));
    EXPECT_FALSE(h.desktop.IsMinimized(w1) || h.desktop.IsMaximized(w1));
    int i = 0;
    for (WindowHandle w : {w1, w2, w3}) {
      WindowPlacement p;
      h.desktop.GetWindowPlacement(w, p);
      EXPECT_EQ(p.normalPosition, before[static_cast<size_t>(i++)].normalPosition);
      EXPECT_TRUE(h.Visible(w));
    }
    EXPECT_TRUE(h.Visible(v1) && h.Visible(v2));
  }
}

// Records what the engine says it owes, and whether the windows it names for
// the first time were still on screen when it said so.
class RecordingJournal : public HiddenJournalPort {
 public:
  explicit RecordingJournal(FakeDesktop& desktop) : desktop_(desktop) {}
  void Record(const std::vector<HiddenWindowRecord>& owed) override {
    Windows windows;
    bool newOnesVisible = true;
    const Windows before = reports.empty() ? Windows{} : reports.back();
    for (const HiddenWindowRecord& record : owed) {
      windows.push_back(record.window);
      if (std::find(before.begin(), before.end(), record.window) == before.end()) {
        newOnesVisible = newOnesVisible && desktop_.IsWindowVisible(record.window);
      }
    }
    std::sort(windows.begin(), windows.end());
    reports.push_back(windows);
    visibleWhenReported.push_back(newOnesVisible);
  }
  std::vector<Windows> reports;
  std::vector<bool> visibleWhenReported;

 private:
  FakeDesktop& desktop_;
};

TEST_F(FakeProgramsTest, TheJournalHearsOfAHideBeforeItAndOfEveryChangeAfter) {
  RecordingJournal journal(desktop);
  CHidingEngine journaled{EnginePorts{desktop, prompts, tray, mixer, &journal}, config};
  journaled.globals.g_hMainWnd = mainWnd;
  const WindowHandle find = desktop.AddWindow(editor.thread, L"Find", {.owner = document});
  config.nAttachType = AttachMode::kBlackList;
  config.strBlackList = L"writer.exe";

  journaled.OnHotKey(kIdMainKey);
  Windows both{document, find};
  std::sort(both.begin(), both.end());
  ASSERT_FALSE(journal.reports.empty());
  EXPECT_EQ(journal.reports.back(), both);
  // Each window was written before it went, the first one on its own.
  EXPECT_EQ(std::count(journal.visibleWhenReported.begin(), journal.visibleWhenReported.end(), false), 0);
  const std::size_t hideReports = journal.reports.size();
  journaled.OnHotKey(kIdMainKey);
  EXPECT_EQ(journal.reports.back(), Windows{});  // nothing owed any more
  EXPECT_EQ(journal.reports.size(), hideReports + 1);  // one report for the show

  // Closing the program shows what is hidden and clears the journal.
  journaled.OnHotKey(kIdMainKey);
  ShowEveryHiddenWindow(journaled, kSwRestore);
  EXPECT_TRUE(Visible(document) && Visible(find));
  EXPECT_TRUE(journaled.globals.g_lstHidden.IsEmpty());
  EXPECT_EQ(journal.reports.back(), Windows{});
}

TEST_F(FakeProgramsTest, AHideOfManyWindowsStartsBeforeTheLastOfThemIsFoundOrWrittenYetNoneGoesUnwritten) {
  RecordingJournal journal(desktop);
  CHidingEngine journaled{EnginePorts{desktop, prompts, tray, mixer, &journal}, config};
  journaled.globals.g_hMainWnd = mainWnd;
  config.nAttachType = AttachMode::kBlackList;
  config.strBlackList = L"writer.exe";
  Windows all{document};
  for (int i = 0; i < 20; ++i) all.push_back(Window(editor, L"page " + std::to_wstring(i) + L" - Writer"));
  std::sort(all.begin(), all.end());
  // Each hide is checked as it goes out: its window is already in the journal.
  // And the first hide goes out while the windows are still being found.
  bool unwrittenHide = false;
  int calls = 0, firstHide = -1, lastTitleRead = -1;
  desktop.ObserveCalls([&](std::string_view call, WindowHandle window) {
    ++calls;
    if (call == "GetWindowTitle") lastTitleRead = calls;
    if (call != "ShowWindowAsync") return;
    if (firstHide < 0) firstHide = calls;
    const Windows written = journal.reports.empty() ? Windows{} : journal.reports.back();
    unwrittenHide = unwrittenHide || std::find(written.begin(), written.end(), window) == written.end();
  });

  journaled.OnHotKey(kIdMainKey);
  desktop.ObserveCalls(nullptr);
  EXPECT_FALSE(unwrittenHide);
  ASSERT_GT(firstHide, 0);
  EXPECT_LT(firstHide, lastTitleRead) << "the first hide waited until every window was found";
  ASSERT_GT(journal.reports.size(), 1u);
  EXPECT_LT(journal.reports.front().size(), all.size()) << "the first hides went out before every window was written";
  EXPECT_EQ(journal.reports.back(), all);
  for (std::size_t i = 0; i < journal.reports.size(); ++i) EXPECT_TRUE(journal.visibleWhenReported[i]) << i;
  for (WindowHandle w : all) EXPECT_FALSE(Visible(w));
}

TEST_F(FakeProgramsTest, ClosingShowsMinimisedWindowsMinimisedAndSkipsClosedOnes) {
  const WindowHandle parked = desktop.AddWindow(editor.thread, L"notes - Writer", {.minimized = true});
  const WindowHandle gone = Window(editor, L"draft - Writer");
  config.nAttachType = AttachMode::kBlackList;
  config.strBlackList = L"writer.exe";
  Press();
  desktop.DestroyWindow(gone);
  desktop.ClearRecords();
  ShowEveryHiddenWindow(engine, kSwShowNormal);
  EXPECT_TRUE(Visible(document) && !desktop.IsMinimized(document));
  EXPECT_TRUE(Visible(parked) && desktop.IsMinimized(parked));
  for (const auto& call : desktop.ShowCalls()) EXPECT_NE(call.window, gone);
  EXPECT_TRUE(engine.globals.hiddenRecords.empty());
}

}  // namespace
}  // namespace hidora
