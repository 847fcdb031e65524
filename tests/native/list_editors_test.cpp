// The list editors' logic on the fake desktop: cutting and joining the stored
// lists, the blacklist editor's scan and caption lookup, and Generate.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogs/list_editors.h"
#include "engine_test_harness.h"

namespace hidora {

// A failing row prints as {name, caption}.
void PrintTo(const ProgramRow& row, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(row.name) << ", " << ::testing::PrintToString(row.caption) << "}";
}

namespace {

using Names = std::vector<std::wstring>;
using Rows = std::vector<ProgramRow>;

Names NumberedNames(int count) {
  Names names;
  for (int i = 0; i < count; ++i) names.push_back(L"p" + std::to_wstring(i) + L".exe");
  return names;
}

Names RowNames(const Rows& rows) {
  Names names;
  for (const ProgramRow& row : rows) names.push_back(row.name);
  return names;
}

// Per these cases, cutting keeps every empty entry: an empty string gives one empty entry,
// "a.exe;" gives a trailing one, and "a.exe;;b.exe" keeps the empty middle one. The case of each
// name is kept as stored.
TEST(ListTextTest, StoredListsCutIntoEveryEntryAndJoinBack) {
  struct Case {
    std::wstring stored;
    Names entries;
  };
  const Case cases[] = {
      {L"", {L""}},
      {L"a.exe;b.exe", {L"a.exe", L"b.exe"}},
      {L"a.exe;;b.exe", {L"a.exe", L"", L"b.exe"}},
      {L"a.exe;", {L"a.exe", L""}},
      {L"Notepad.EXE", {L"Notepad.EXE"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutProgramList(c.stored), c.entries) << ::testing::PrintToString(c.stored);

  // The 150 names run from p0.exe to p149.exe. Joining and cutting them back must give the same
  // list, so neither step stops at 100 entries.
  const Names many = NumberedNames(150);
  const std::wstring joined = JoinListRows(many);
  EXPECT_EQ(CutProgramList(joined), many) << "no limit of 100";
}

// Empty rows are dropped when joining, so the result never starts with or doubles a semicolon. For
// example, {"", "a.exe", "B.exe"} joins to "a.exe;B.exe", and rows that are all empty join to "".
TEST(ListTextTest, JoiningPutsEachRowAfterASemicolonExceptIntoAnEmptyResult) {
  struct Case {
    Names rows;
    std::wstring joined;
  };
  const Case cases[] = {
      {{}, L""},
      {{L""}, L""},
      {{L"", L""}, L""},
      {{L"a.exe", L"b.exe"}, L"a.exe;b.exe"},
      {{L"", L"a.exe", L"B.exe"}, L"a.exe;B.exe"},  // the sorted white list's empty rows come first
  };
  for (const Case& c : cases) EXPECT_EQ(JoinListRows(c.rows), c.joined) << ::testing::PrintToString(c.rows);
}

// The caption callback looks in captionsNow first and falls back to the fake desktop's title. A
// test can therefore change what the editor sees for a window after the scan without touching the
// desktop.
class BlackListEditorTest : public ::testing::Test, public EngineHarness {
 protected:
  BlackListEditorGlobals globals;
  std::map<WindowHandle, std::wstring> captionsNow;  // titles changed after the scan
  BlackListEditor editor{engine, globals, [this](WindowHandle window) {
                           auto changed = captionsNow.find(window);
                           return changed != captionsNow.end() ? changed->second : desktop.GetWindowTitle(window);
                         }};
};

TEST_F(BlackListEditorTest, ScanListsEachTitledProgramOnceWithItsFirstQualifyingWindow) {
  const Program notepad = StartProgram(L"NOTEPAD.EXE");
  const Program notepadLower = StartProgram(L"notepad.exe");
  const Program calc = StartProgram(L"calc.exe");
  const Program trayProgram = StartProgram(L"tray.exe");
  const Program word = StartProgram(L"winword.exe");
  const Program paint = StartProgram(L"mspaint.exe");
  Window(calc, L"");                                   // untitled: skipped
  const WindowHandle first = Window(notepad, L"First");  // topmost window of the program
  Window(notepad, L"Second");
  Window(notepadLower, L"Other copy");  // same name in another case: the same program
  Window(calc, L"Calculator");
  FakeDesktop::WindowOptions owned;
  owned.owner = Window(trayProgram, L"");
  desktop.AddWindow(trayProgram.thread, L"Owned popup", owned);  // has a parent: skipped
  Window(word, L"Document1");
  const WindowHandle canvas = Window(paint, L"Untitled - Paint");
  editor.Begin(L"WinWord.EXE");
  // This is set after Begin but before Scan, so the caption lookup made while filling the list
  // sees the empty title.
  captionsNow[canvas] = L"";  // lost its title by the time the list is filled

  EXPECT_EQ(editor.Scan(), (Rows{{L"NOTEPAD.EXE", L"First"}, {L"calc.exe", L"Calculator"}}))
      << "this program's main window, the listed program and the untitled window stay out";
  ASSERT_FALSE(globals.g_lstProcessWnd.empty());
  EXPECT_EQ(globals.g_lstProcessWnd[0].hWndOwner, first);
  EXPECT_EQ(engine.globals.g_lstProcess.GetCount(), 7u) << "the snapshot refills the engine's list";
}

// Windows made with false are hidden. With the switch on, agent.exe has no visible window and is
// left out, and edit.exe shows its visible window. With the switch off, each program is listed
// with its first window, hidden or not.
TEST_F(BlackListEditorTest, TheOnlyVisibleSwitchDecidesAboutProgramsWithHiddenWindowsOnly) {
  const Program agent = StartProgram(L"agent.exe");
  const Program editorProgram = StartProgram(L"edit.exe");
  Window(agent, L"Agent", false);
  Window(editorProgram, L"Hidden document", false);
  Window(editorProgram, L"Shown document");
  editor.Begin(L"");
  EXPECT_EQ(editor.Scan(), (Rows{{L"edit.exe", L"Shown document"}}));
  editor.SetOnlyVisible(false);
  EXPECT_EQ(editor.Scan(), (Rows{{L"agent.exe", L"Agent"}, {L"edit.exe", L"Hidden document"}}));
  editor.SetOnlyVisible(true);
  EXPECT_EQ(editor.Scan().size(), 1u);
  editor.SetOnlyVisible(false);
  // Begin is called with the switch still off, to show that Begin itself turns it back on.
  editor.Begin(L"");
  EXPECT_EQ(globals.g_bOnlyVisible, 1) << "each start begins with the switch on";
}

// At first the untitled frame is skipped like any untitled window. Once the engine marks maxthon
// as listed with this process id, the frame is kept and becomes the program's first window.
TEST_F(BlackListEditorTest, UntitledWindowsCountOnlyForTheListedBrowser) {
  const Program maxthon = StartProgram(L"maxthon.exe");
  const WindowHandle frame = Window(maxthon, L"");
  Window(maxthon, L"Start page");
  editor.Begin(L"");
  EXPECT_EQ(editor.Scan(), (Rows{{L"maxthon.exe", L"Start page"}}));
  engine.globals.g_bMaxthonListed = true;
  engine.globals.g_dwMaxthonPid = maxthon.process;
  editor.Scan();
  ASSERT_EQ(globals.g_lstProcessWnd.size(), 1u);
  EXPECT_EQ(globals.g_lstProcessWnd[0].hWndOwner, frame) << "the untitled frame is its first window now";
}

// WorkingList drops the empty entry but keeps both names, so Scan leaves both programs off the
// right. LeftRows stops at the first empty entry, so only a.exe is shown. A stored list that
// starts with a semicolon shows nothing at all.
TEST_F(BlackListEditorTest, TheLeftListEndsAtTheFirstEmptyEntryYetEveryNameStaysOffTheRight) {
  const Program a = StartProgram(L"a.exe");
  const Program c = StartProgram(L"c.exe");
  Window(a, L"Alpha");
  Window(c, L"Gamma");
  editor.Begin(L"a.exe;;c.exe");
  EXPECT_EQ(editor.WorkingList(), (Names{L"a.exe", L"c.exe"}));
  EXPECT_TRUE(editor.Scan().empty());
  const Rows left = editor.LeftRows(L"a.exe;;c.exe");
  EXPECT_EQ(left, (Rows{{L"a.exe", L"Alpha"}}));
  EXPECT_EQ(JoinListRows(RowNames(left)), L"a.exe") << "what OK stores";
  EXPECT_TRUE(editor.LeftRows(L"").empty());
  EXPECT_TRUE(editor.LeftRows(L";a.exe").empty());
}

// QQ has the visible windows Friends and Chat, and Chat, the later one, wins. Agent has only
// hidden windows, so the second pass over all windows picks the later one, "Agent two". LeftRows
// keeps a name with no running program, with an empty caption, and keeps the stored case "QQ.exe".
TEST_F(BlackListEditorTest, CaptionsPreferVisibleWindowsThenAnyAndTheLastInZOrderWins) {
  const Program qq = StartProgram(L"QQ.EXE");
  const Program agent = StartProgram(L"agent.exe");
  Window(qq, L"Login", false);
  Window(qq, L"Friends");
  Window(qq, L"Chat");
  Window(qq, L"Hidden later", false);
  Window(agent, L"Agent one", false);
  Window(agent, L"Agent two", false);
  editor.Begin(L"");
  editor.Scan();
  EXPECT_EQ(editor.FindCaption(L"qq.exe"), L"Chat") << "compared without regard to case";
  EXPECT_EQ(editor.FindCaption(L"agent.exe"), L"Agent two") << "all hidden: the any-window pass";
  EXPECT_EQ(editor.FindCaption(L"absent.exe"), L"");
  EXPECT_EQ(editor.FindCaption(L"Hidora.exe"), L"") << "the main window is never a caption";
  EXPECT_EQ(editor.LeftRows(L"absent.exe;QQ.exe"), (Rows{{L"absent.exe", L""}, {L"QQ.exe", L"Chat"}}));
}

// The working list holds two entries equal to notepad.exe regardless of case. After one Removed
// call the other still hides the program from Scan. After the second, the program appears under
// its running name "Notepad.exe". Added puts it back on the left.
TEST_F(BlackListEditorTest, AddAndRemoveMoveAProgramBetweenTheLists) {
  const Program notepad = StartProgram(L"Notepad.exe");
  Window(notepad, L"Notes");
  editor.Begin(L"x.exe;NOTEPAD.EXE;notepad.exe");
  EXPECT_TRUE(editor.Scan().empty());
  editor.Removed(L"notepad.exe");
  EXPECT_EQ(editor.WorkingList(), (Names{L"x.exe", L"notepad.exe"})) << "only the first equal entry goes";
  EXPECT_TRUE(editor.Scan().empty());
  editor.Removed(L"Notepad.exe");
  EXPECT_EQ(editor.Scan(), (Rows{{L"Notepad.exe", L"Notes"}}));
  editor.Added(L"Notepad.exe");
  EXPECT_TRUE(editor.Scan().empty());
}

// All 130 names pass through Begin and LeftRows, and the list joins back to the stored text. The
// caption on the last row proves the 130th entry is looked up too.
TEST_F(BlackListEditorTest, ListsLongerThanAHundredEntriesAreShownWhole) {
  const Names names = NumberedNames(130);
  const std::wstring stored = JoinListRows(names);
  const Program last = StartProgram(L"p129.exe");
  Window(last, L"Last one");
  editor.Begin(stored);
  EXPECT_EQ(editor.WorkingList(), names);
  EXPECT_TRUE(editor.Scan().empty()) << "the 130th name is listed too";
  const Rows left = editor.LeftRows(stored);
  EXPECT_EQ(RowNames(left), names);
  EXPECT_EQ(left.back().caption, L"Last one");
  EXPECT_EQ(JoinListRows(RowNames(left)), stored);
}

class GenerateTest : public ::testing::Test, public EngineHarness {};

// The expected list puts hidora.exe first, then programs in their start order, all in lower case.
// agent.exe is listed although its window is hidden, because the window has a title. calc.exe has
// only an untitled window and is left out.
TEST_F(GenerateTest, ListsEveryProgramWithATitledWindowOnceInLowerCaseThisOneIncluded) {
  const Program qq = StartProgram(L"QQ.EXE");
  const Program agent = StartProgram(L"agent.exe");
  const Program calc = StartProgram(L"calc.exe");
  Window(qq, L"Friends");
  Window(qq, L"Chat");
  Window(agent, L"Agent", false);
  Window(calc, L"");
  // The stale entry already in g_lstRunningExe does not reach the result.
  engine.globals.g_lstRunningExe.AddTail(L"stale.exe");
  EXPECT_EQ(GenerateWhiteList(engine), (Names{L"hidora.exe", L"qq.exe", L"agent.exe"}));
}

}  // namespace
}  // namespace hidora
