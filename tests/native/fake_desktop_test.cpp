// The in-memory desktop must behave like Win32 where the engine relies on it;
// these cases pin the Win32 behaviours the engine tests depend on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_desktop.h"

namespace hidora {
namespace {

using Windows = std::vector<WindowHandle>;

// Each test gets a fresh desktop holding one process and one thread created in the constructor;
// every window made through Add belongs to that thread and so to that process.
class FakeDesktopTest : public ::testing::Test {
 protected:
  FakeDesktopTest() {
    // The process must exist before AddThread, which takes its id.
    process = desktop.AddProcess(L"Editor.EXE");
    thread = desktop.AddThread(process);
  }
  WindowHandle Add(const std::wstring& title, FakeDesktop::WindowOptions options = {}) {
    return desktop.AddWindow(thread, title, options);
  }

  FakeDesktop desktop;
  ProcessId process = 0;
  ThreadId thread = 0;
};

// Windows join the stacking order in creation order, a above b above c, and the child never
// appears in the list; raising c to the foreground moves it to the front, giving c, a, b.
TEST_F(FakeDesktopTest, ZOrderListsTopLevelWindowsTopmostFirstAndForegroundRaises) {
  const WindowHandle a = Add(L"a");
  const WindowHandle b = Add(L"b");
  const WindowHandle child = desktop.AddChildWindow(a, L"button");
  const WindowHandle c = Add(L"c");
  EXPECT_EQ(desktop.TopLevelWindows(), (Windows{a, b, c}));
  // A new desktop has no foreground window, reported as handle 0.
  EXPECT_EQ(desktop.GetForegroundWindow(), 0u);

  desktop.SetForegroundWindow(c);
  EXPECT_EQ(desktop.TopLevelWindows(), (Windows{c, a, b}));
  EXPECT_EQ(desktop.GetForegroundWindow(), c);
  // A child is never top-level, nor can it take the foreground.
  desktop.SetForegroundWindow(child);
  EXPECT_EQ(desktop.GetForegroundWindow(), c);
  // The foreground request list keeps both requests, including the refused one for the child, so
  // tests can check what was asked as well as what happened.
  EXPECT_EQ(desktop.ForegroundCalls(), (Windows{c, child}));
}

// A popup reports its owner as parent, a child its parent, while an owned overlapped window and an
// unowned top-level window report 0.
TEST_F(FakeDesktopTest, GetParentReportsParentsAndPopupOwnersButNotOverlappedOwners) {
  const WindowHandle owner = Add(L"main");
  const WindowHandle popup = Add(L"dialog", {.owner = owner, .ownedStyle = FakeDesktop::OwnedStyle::kPopup});
  const WindowHandle overlapped = Add(L"tool", {.owner = owner, .ownedStyle = FakeDesktop::OwnedStyle::kOverlapped});
  const WindowHandle child = desktop.AddChildWindow(owner, L"edit");
  EXPECT_EQ(desktop.GetParent(owner), 0u);
  EXPECT_EQ(desktop.GetParent(popup), owner);
  EXPECT_EQ(desktop.GetParent(overlapped), 0u);
  EXPECT_EQ(desktop.GetParent(child), owner);

  // Destroying the owner takes its owned windows and children with it.
  desktop.DestroyWindow(owner);
  // Each destroyed handle answers every query with zero or an empty title rather than stale data.
  for (WindowHandle gone : {owner, popup, overlapped, child}) {
    EXPECT_FALSE(desktop.IsWindow(gone));
    EXPECT_EQ(desktop.GetParent(gone), 0u);
    EXPECT_EQ(desktop.GetWindowThreadId(gone), 0u);
    EXPECT_EQ(desktop.GetWindowProcessId(gone), 0u);
    EXPECT_EQ(desktop.GetWindowTitle(gone), L"");
  }
  // The owner, popup and overlapped window were the only top-level windows, and all went with the
  // owner.
  EXPECT_TRUE(desktop.TopLevelWindows().empty());
}

TEST_F(FakeDesktopTest, TitlesAreCutTo499Utf16UnitsWithoutSplittingAPair) {
  // U+1F600 takes two UTF-16 units (a surrogate pair on Windows).
  const std::wstring astral = sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDE00") : std::wstring(1, wchar_t(0x1F600));
  struct Row {
    const char* name;
    std::wstring title;
    std::wstring expected;
  };
  const std::vector<Row> rows = {
      {"short", L"Notepad", L"Notepad"},
      {"600 letters", std::wstring(600, L'x'), std::wstring(499, L'x')},
      {"pair fits at the end", std::wstring(497, L'x') + astral + L"tail", std::wstring(497, L'x') + astral},
      {"pair would be split", std::wstring(498, L'x') + astral, std::wstring(498, L'x')},
  };
  // Every row adds another window to the same desktop; only the returned title is compared.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(desktop.GetWindowTitle(Add(row.title)), row.expected);
  }
}

TEST_F(FakeDesktopTest, ShowCommandsSetVisibilityAndMinimisedStateAsWindowsDoes) {
  struct Row {
    const char* name;
    bool visible;
    bool minimized;
    int command;
    bool visibleAfter;
    bool minimizedAfter;
  };
  // A hide leaves the minimised flag as it was, and minimise, restore and show-normal all make a
  // hidden window visible.
  const Row rows[] = {
      {"hide a normal window", true, false, kSwHide, false, false},
      {"hide keeps minimised", true, true, kSwHide, false, true},
      {"minimise shows a hidden window", false, false, kSwMinimize, true, true},
      {"restore shows and un-minimises", false, true, kSwRestore, true, false},
      {"show normal shows and un-minimises", false, true, kSwShowNormal, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a new window created with the row's starting visibility and minimised
    // state.
    const WindowHandle w = Add(L"w", {.visible = row.visible, .minimized = row.minimized});
    desktop.ShowWindow(w, row.command);
    EXPECT_EQ(desktop.IsWindowVisible(w), row.visibleAfter);
    EXPECT_EQ(desktop.IsMinimized(w), row.minimizedAfter);
  }
  // Every call is recorded, also the one to a window that no longer exists.
  desktop.ClearRecords();
  const WindowHandle w = Add(L"w");
  desktop.ShowWindow(w, kSwHide);
  desktop.DestroyWindow(w);
  // The call to the destroyed handle is recorded but changes nothing, and a destroyed handle reads
  // as not visible.
  desktop.ShowWindow(w, kSwRestore);
  EXPECT_EQ(desktop.ShowCalls(), (std::vector<FakeDesktop::ShowCall>{{w, kSwHide}, {w, kSwRestore}}));
  EXPECT_FALSE(desktop.IsWindowVisible(w));
}

TEST_F(FakeDesktopTest, ChildIsVisibleOnlyWhileItsParentIs) {
  const WindowHandle parent = Add(L"main");
  const WindowHandle child = desktop.AddChildWindow(parent, L"edit");
  // A child added to a visible parent is visible, and stops being so when the parent is hidden,
  // with no call made on the child itself.
  EXPECT_TRUE(desktop.IsWindowVisible(child));
  desktop.ShowWindow(parent, kSwHide);
  EXPECT_FALSE(desktop.IsWindowVisible(child));
}

// Trace: the order starts a, hidden, b, c; after a is hidden the invisible window is skipped and b
// takes the foreground; once b is minimised, c does; after c is destroyed only hidden or minimised
// windows remain, so the foreground becomes 0.
TEST_F(FakeDesktopTest, HidingMinimisingOrClosingTheForegroundActivatesTheNextWindowBelow) {
  const WindowHandle a = Add(L"a");
  const WindowHandle hiddenOne = Add(L"hidden", {.visible = false});
  const WindowHandle b = Add(L"b");
  const WindowHandle c = Add(L"c");
  desktop.SetForegroundWindow(a);
  desktop.ShowWindow(a, kSwHide);
  EXPECT_EQ(desktop.GetForegroundWindow(), b);  // the invisible window is passed over
  desktop.ShowWindow(b, kSwMinimize);
  EXPECT_EQ(desktop.GetForegroundWindow(), c);
  desktop.DestroyWindow(c);
  EXPECT_EQ(desktop.GetForegroundWindow(), 0u);
  EXPECT_TRUE(desktop.IsWindow(hiddenOne));
}

TEST_F(FakeDesktopTest, ProcessSnapshotKeepsTheStartedCaseAndModuleNamesCanBeUnreadable) {
  const ProcessId locked = desktop.AddProcess(L"taskmgr.exe");
  desktop.MakeModuleUnreadable(locked);
  const ProcessId qq = desktop.AddProcess(L"QQ.EXE");
  desktop.SetFirstModuleName(qq, L"QQ.exe");
  // The snapshot lists processes in the order they were added: the fixture's Editor.EXE, then
  // taskmgr.exe, then QQ.EXE.
  const std::vector<ProcessEntry> snapshot = desktop.ProcessSnapshot();
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0].szExeFile, L"Editor.EXE");
  EXPECT_EQ(snapshot[2].szExeFile, L"QQ.EXE");
  // The first module name defaults to the name the process was started with, can be set apart from
  // it, and reads as empty when made unreadable.
  EXPECT_EQ(desktop.FirstModuleName(process), L"Editor.EXE");
  EXPECT_EQ(desktop.FirstModuleName(qq), L"QQ.exe");
  EXPECT_EQ(desktop.FirstModuleName(locked), L"");

  const WindowHandle w = Add(L"doc");
  // Ending a process destroys its windows and drops it from later snapshots, so three entries
  // become two.
  desktop.ExitProcess(process);
  EXPECT_FALSE(desktop.IsWindow(w));
  EXPECT_EQ(desktop.FirstModuleName(process), L"");
  EXPECT_EQ(desktop.ProcessSnapshot().size(), 2u);
}

TEST_F(FakeDesktopTest, HooksRunBeforeTheNthCallAndAfterTheSnapshot) {
  const WindowHandle a = Add(L"a");
  const WindowHandle b = Add(L"b");
  // Calls are counted from the moment the hook is set, so the first IsWindow below is call 1 and
  // the hook runs just before the second.
  desktop.RunBeforeCall(2, [&] { desktop.DestroyWindow(a); });
  EXPECT_TRUE(desktop.IsWindow(a));   // call 1
  EXPECT_FALSE(desktop.IsWindow(a));  // call 2: destroyed just before it

  // The hook runs after the snapshot has been built, so the snapshot still lists the fixture's
  // only process, which has ended by the time the next line runs.
  desktop.RunAfterNextSnapshot([&] { desktop.ExitProcess(process); });
  EXPECT_EQ(desktop.ProcessSnapshot().size(), 1u);  // taken before the process ended
  EXPECT_FALSE(desktop.IsWindow(b));
  EXPECT_TRUE(desktop.ProcessSnapshot().empty());

  std::vector<std::string> seen;
  // The observer is handed the name of each port call as it is made.
  desktop.ObserveCalls([&](std::string_view call, WindowHandle) { seen.emplace_back(call); });
  desktop.GetForegroundWindow();
  desktop.IsWindowVisible(b);
  EXPECT_EQ(seen, (std::vector<std::string>{"GetForegroundWindow", "IsWindowVisible"}));
}

}  // namespace
}  // namespace hidora
