// The shared window and process records: program names, the window-owner scan
// and the enumerations that collect candidates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/title_association.h"
#include "engine/window_records.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

using Names = std::vector<std::wstring>;

// Fixture that lets the tests read the engine's program-name list directly and seed its process
// list without running the engine's own scans.
class WindowRecordsTest : public ::testing::Test, public EngineHarness {
 protected:
  // Copies g_lstRunningExe in list order, so each comparison checks the order as well as the
  // names.
  Names RunningExe() const {
    return {engine.globals.g_lstRunningExe.begin(), engine.globals.g_lstRunningExe.end()};
  }
  // Entries go to the tail in the order given, and each is paired with the name listed.exe
  // whatever the process really runs.
  void ListProcesses(std::initializer_list<ProcessId> processes) {
    for (ProcessId process : processes) engine.globals.g_lstProcess.AddTail({process, L"listed.exe"});
  }
};

// SetFirstModuleName replaces the started name QQ.EXE, so the name is shown to come from the first
// module with its case kept. Only the Lower variant folds it.
TEST_F(WindowRecordsTest, ExeNameComesFromTheFirstModuleAndIsEmptyWhenUnreadableOrGone) {
  const Program qq = StartProgram(L"QQ.EXE");
  desktop.SetFirstModuleName(qq.process, L"QQ.exe");
  const Program admin = StartProgram(L"regedit.exe");
  desktop.MakeModuleUnreadable(admin.process);
  const WindowHandle chat = Window(qq, L"QQ");
  const WindowHandle registry = Window(admin, L"Registry Editor");
  EXPECT_EQ(GetWindowExeName(engine, chat), L"QQ.exe");
  EXPECT_EQ(GetWindowExeNameLower(engine, chat), L"qq.exe");
  // An unreadable module gives an empty name rather than the name the program was started with.
  EXPECT_EQ(GetWindowExeName(engine, registry), L"");
  desktop.DestroyWindow(chat);
  EXPECT_EQ(GetWindowExeName(engine, chat), L"");
}

TEST_F(WindowRecordsTest, OwnerScanListsEachProgramWithATitledWindowOnceInLowerCase) {
  const Program notepad = StartProgram(L"NOTEPAD.EXE");
  Window(notepad, L"a.txt - Notepad");
  Window(notepad, L"b.txt - Notepad", false);  // invisible windows count too
  const Program helper = StartProgram(L"helper.exe");
  Window(helper, L"");  // untitled only: not listed
  const Program shell = StartProgram(L"explorer.exe");
  const WindowHandle desk = Window(shell, L"Program Manager");
  desktop.AddWindow(shell.thread, L"Properties", {.owner = desk});  // owned popup: has a parent
  // A program that ends while the scan runs has no name any more: skipped.
  const Program leaving = StartProgram(L"leaving.exe");
  const WindowHandle last = Window(leaving, L"Closing");
  // The observer sees every desktop call. Ending the process just as its only window's title is
  // read leaves the later name lookup empty.
  desktop.ObserveCalls([&](std::string_view call, WindowHandle window) {
    if (window == last && call == "GetWindowTitle") desktop.ExitProcess(leaving.process);
  });

  ScanRunningPrograms(engine);
  // hidora.exe heads the list from the harness's own window. The other names follow the order
  // their windows were scanned in. explorer.exe appears once despite two titled windows, and
  // helper.exe is absent because its only window is untitled.
  EXPECT_EQ(RunningExe(), (Names{L"hidora.exe", L"notepad.exe", L"explorer.exe"}));
}

TEST_F(WindowRecordsTest, ListedProcessProcTakesParentlessTitledWindowsOfListedProcesses) {
  const Program word = StartProgram(L"word.exe");
  const WindowHandle document = Window(word, L"Report");
  const WindowHandle invisible = Window(word, L"Hidden helper", false);
  const WindowHandle untitled = Window(word, L"");
  const WindowHandle dialog = desktop.AddWindow(word.thread, L"Save As", {.owner = document});
  const WindowHandle palette =
      desktop.AddWindow(word.thread, L"Styles", {.owner = document, .ownedStyle = FakeDesktop::OwnedStyle::kOverlapped});
  const Program other = StartProgram(L"calc.exe");
  Window(other, L"Calculator");
  // The harness's own process is listed too, yet the expectation below takes none of its windows.
  // calc.exe is not listed and is never taken.
  ListProcesses({word.process, self.process});

  CollectListedProcessWindows(engine);
  // The owned popup has a parent and is left out; its owner is taken. An owned
  // overlapped window has none (GetParent gives 0) and is taken itself.
  EXPECT_EQ(Candidates(), (Windows{document, invisible, palette}));
  (void)untitled;
  (void)dialog;
}

TEST_F(WindowRecordsTest, UntitledWindowsAreTakenOnlyFromTheListedMaxthonProcess) {
  const Program maxthon = StartProgram(L"Maxthon.exe");
  const WindowHandle browserFrame = Window(maxthon, L"");
  const Program word = StartProgram(L"word.exe");
  Window(word, L"");
  ListProcesses({maxthon.process, word.process});

  // Listing the process alone is not enough: both untitled windows are dropped.
  CollectListedProcessWindows(engine);
  EXPECT_TRUE(Candidates().empty());

  // Both the flag and the pid are set. Only the window of that pid is then taken, and word's
  // untitled window stays out.
  engine.globals.g_bMaxthonListed = true;
  engine.globals.g_dwMaxthonPid = maxthon.process;
  CollectListedProcessWindows(engine);
  EXPECT_EQ(Candidates(), (Windows{browserFrame}));
}

TEST_F(WindowRecordsTest, TitleMatchTrimsAndLowersTitlesAndHonoursQuotes) {
  const Program editor = StartProgram(L"abc.exe");
  const WindowHandle padded = Window(editor, L"  ABC Editor \t");
  const Program other = StartProgram(L"other.exe");
  const WindowHandle exact = Window(other, L"abc");
  struct Row {
    const char* name;
    std::wstring typed;
    Windows expected;
  };
  const std::vector<Row> rows = {
      {"substring", L"abc", {exact, padded}},
      {"quoted: whole title only", L"\"abc\"", {exact}},
      {"quoted: whole title, trimmed and lower-cased", L"\"abc editor\"", {padded}},
      {"no match", L"xyz", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts a fresh association, so candidates from the previous row do not carry over.
    AssociateByTitle(engine, row.typed);
    Windows got = Candidates();
    // Both sides are sorted because this test checks which windows match, not their order.
    std::sort(got.begin(), got.end());
    Windows expected = row.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(WindowRecordsTest, EmptyKeywordListCollectsEveryRootButTheMainWindowIncludingInvisibleOnes) {
  const Program app = StartProgram(L"app.exe");
  const WindowHandle shown = Window(app, L"Shown");
  const WindowHandle hiddenOne = Window(app, L"", false);
  const WindowHandle dialog = desktop.AddWindow(app.thread, L"Dialog", {.owner = shown});
  desktop.AddChildWindow(shown, L"child");
  // A list holding only the separator has no keyword, and the expectation shows it matches
  // everything. Even the untitled, invisible window is taken, while the child window is not.
  engine.globals.g_strKeyList = L";";
  CollectTitleMatches(engine);
  // The owned dialog leads to its owner, which is held already.
  EXPECT_EQ(Candidates(), (Windows{shown, hiddenOne}));
  (void)dialog;
}

TEST_F(WindowRecordsTest, TitleMatchKeepsAProgramsWindowsTogetherAndPutsNewThreadsAtTheHead) {
  const Program one = StartProgram(L"one.exe");
  const Program two = StartProgram(L"two.exe");
  const WindowHandle one1 = Window(one, L"doc 1");
  const WindowHandle two1 = Window(two, L"doc 2");
  const WindowHandle one2 = Window(one, L"doc 3");
  const WindowHandle two2 = Window(two, L"doc 4");
  // The typed text is stored trimmed, lower-cased and followed by the separator, as the next check
  // shows. Every title here contains doc, so only the order of the candidates is under test.
  AssociateByTitle(engine, L"  DOC ");
  EXPECT_EQ(engine.globals.g_strKeyList, L"doc;");
  // one1 at the head; two1 is a new thread: head; one2 and two2 join at the tail.
  EXPECT_EQ(Candidates(), (Windows{two1, one1, one2, two2}));
}

}  // namespace
}  // namespace hidora
