// The desktop port over user32/kernel32, against real windows of sample
// programs started under the names the engine cares about.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fake/fake_desktop.h"
#include "platform/win32/desktop_win32.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"

namespace hidora {
namespace {

using testing::FixtureProcess;
using testing::PumpUntil;

WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

BOOL CALLBACK CollectEnumerated(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(H(window));
  return TRUE;
}

int Position(const std::vector<WindowHandle>& windows, HWND window) {
  auto at = std::find(windows.begin(), windows.end(), H(window));
  return at == windows.end() ? -1 : static_cast<int>(at - windows.begin());
}

class DesktopPortTest : public ::testing::Test {
 protected:
  Win32Desktop desktop;
};

TEST_F(DesktopPortTest, EnumeratesTopLevelWindowsInZOrder) {
  FixtureProcess app(L"zorder.exe", {L"top:Back", L"top:Front", L"owned:Popup"});
  ASSERT_TRUE(app.Ok()) << app.Error();
  HWND back = app.Window(L"Back");
  HWND front = app.Window(L"Front");
  EXPECT_NE(Position(desktop.TopLevelWindows(), app.Window(L"Popup")), -1) << "owned popups are top-level too";

  // Raised with SetWindowPos: under Wine, SetForegroundWindow activates a window
  // without restacking it, so the foreground says nothing about the order. The
  // window manager may still be stacking the new windows and Wine follows it,
  // so the order is awaited, not read once.
  for (HWND raised : {back, front, back}) {
    HWND other = raised == back ? front : back;
    SCOPED_TRACE(raised == back ? "back raised" : "front raised");
    std::vector<WindowHandle> windows;
    EXPECT_TRUE(PumpUntil([&] {
      SetWindowPos(raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      windows = desktop.TopLevelWindows();
      return Position(windows, raised) != -1 && Position(windows, raised) < Position(windows, other);
    })) << "raised at " << Position(windows, raised) << ", other at " << Position(windows, other);
  }
}

// Wine lists the message-only windows with the top-level ones, at the end;
// EnumWindows leaves them out.
TEST_F(DesktopPortTest, TopLevelWindowsLeaveOutMessageOnlyWindows) {
  // Visible in style, so that only the lists can keep it out.
  HWND messageOnly =
      CreateWindowExW(0, L"STATIC", L"message only", WS_VISIBLE, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HWND topLevel = CreateWindowExW(0, L"STATIC", L"top level", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(messageOnly && topLevel);
  std::vector<WindowHandle> enumerated, windows, stacked;
  // Other programs may open or close a window between the reads: they are
  // read again until the desktop holds still.
  EXPECT_TRUE(PumpUntil([&] {
    enumerated.clear();
    EnumWindows(&CollectEnumerated, reinterpret_cast<LPARAM>(&enumerated));
    windows = desktop.TopLevelWindows();
    stacked = desktop.StackedWindows();
    return windows == enumerated && stacked.size() >= windows.size() &&
           std::equal(windows.begin(), windows.end(), stacked.begin());
  })) << windows.size() << " windows against EnumWindows' " << enumerated.size() << ", " << stacked.size()
      << " stacked";
  EXPECT_EQ(Position(windows, messageOnly), -1);
  EXPECT_NE(Position(windows, topLevel), -1);
  // The uncut list may hold the message-only window after the top-level ones;
  // the thread's own list never does, which lets a press find a thread's
  // windows in the uncut list.
  const int stackedAt = Position(stacked, messageOnly);
  EXPECT_TRUE(stackedAt == -1 || stackedAt >= static_cast<int>(windows.size()));
  const std::vector<WindowHandle> ofThread = desktop.ThreadWindows(GetCurrentThreadId());
  EXPECT_EQ(Position(ofThread, messageOnly), -1);
  EXPECT_NE(Position(ofThread, topLevel), -1);
  DestroyWindow(messageOnly);
  DestroyWindow(topLevel);
}

TEST_F(DesktopPortTest, ParentIsTheOwnerOfAnOwnedPopupOnly) {
  FixtureProcess app(L"owners.exe", {L"top:Owner", L"owned:Popup", L"ownedoverlapped:Overlapped"});
  ASSERT_TRUE(app.Ok()) << app.Error();
  EXPECT_EQ(desktop.GetParent(H(app.Window(L"Owner"))), 0u);
  EXPECT_EQ(desktop.GetParent(H(app.Window(L"Popup"))), H(app.Window(L"Owner")));
  // GetParent answers NULL for an owned window that is not a popup.
  EXPECT_EQ(desktop.GetParent(H(app.Window(L"Overlapped"))), 0u);
}

TEST_F(DesktopPortTest, TitlesAcrossProcessesAreCutAt499Characters) {
  const std::wstring longTitle(600, L'x');
  // A character outside the basic plane straddling the cut, and one just inside it.
  const std::wstring smiley = L"\U0001F600";
  const std::wstring straddling = std::wstring(498, L'y') + smiley + L"tail";
  const std::wstring inside = std::wstring(497, L'z') + smiley + L"tail";
  FixtureProcess app(L"titles.exe", {L"top:Plain title", L"top:中文标题", L"top:" + longTitle, L"untitled:blank",
                                     L"top:" + straddling, L"top:" + inside});
  ASSERT_TRUE(app.Ok()) << app.Error();
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(L"Plain title"))), L"Plain title");
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(L"中文标题"))), L"中文标题");
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(longTitle))), std::wstring(499, L'x'));
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(L"blank"))), L"");
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(straddling))), std::wstring(498, L'y')) << "no half character";
  EXPECT_EQ(desktop.GetWindowTitle(H(app.Window(inside))), std::wstring(497, L'z') + smiley);
}

TEST_F(DesktopPortTest, ThreadAndProcessIdsOfAnotherProgram) {
  FixtureProcess app(L"threads.exe", {L"top:Main", L"thread2:Second"});
  ASSERT_TRUE(app.Ok()) << app.Error();
  WindowHandle main = H(app.Window(L"Main"));
  WindowHandle second = H(app.Window(L"Second"));
  EXPECT_EQ(desktop.GetWindowThreadId(main), app.Thread(L"Main"));
  EXPECT_EQ(desktop.GetWindowThreadId(second), app.Thread(L"Second"));
  EXPECT_NE(desktop.GetWindowThreadId(main), desktop.GetWindowThreadId(second));
  EXPECT_EQ(desktop.GetWindowProcessId(main), app.ProcessId());
  EXPECT_EQ(desktop.GetWindowProcessId(second), app.ProcessId());
  EXPECT_NE(desktop.GetWindowProcessId(main), GetCurrentProcessId());
  ProcessId process = 0;
  EXPECT_EQ(desktop.GetWindowThreadProcessId(second, process), app.Thread(L"Second"));
  EXPECT_EQ(process, app.ProcessId());

  // A window that no longer exists has neither.
  PostMessageW(app.Window(L"Second"), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !desktop.IsWindow(second); }));
  EXPECT_EQ(desktop.GetWindowThreadId(second), 0u);
  EXPECT_EQ(desktop.GetWindowProcessId(second), 0u);
  EXPECT_EQ(desktop.GetWindowThreadProcessId(second, process), 0u);
  EXPECT_EQ(process, 0u);
  EXPECT_FALSE(desktop.IsWindow(0));
}

TEST_F(DesktopPortTest, ShowCommandsChangeVisibilityOfAnotherProgramsWindow) {
  FixtureProcess app(L"show.exe", {L"top:Target", L"hidden:Ghost"});
  ASSERT_TRUE(app.Ok()) << app.Error();
  WindowHandle target = H(app.Window(L"Target"));
  HWND hwnd = app.Window(L"Target");
  EXPECT_TRUE(desktop.IsWindowVisible(target));
  EXPECT_FALSE(desktop.IsWindowVisible(H(app.Window(L"Ghost"))));

  struct Step {
    int command;
    bool visible;
    bool minimised;
  };
  const Step steps[] = {
      {kSwHide, false, false},     {kSwMinimize, true, true}, {kSwHide, false, true},
      {kSwRestore, true, false},   {kSwHide, false, false},   {kSwShowNormal, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("show command " + std::to_string(step.command));
    desktop.ShowWindow(target, step.command);
    EXPECT_EQ(desktop.IsWindowVisible(target), step.visible);
    EXPECT_EQ(IsIconic(hwnd) != FALSE, step.minimised);
  }

  // A child with the visible style is visible only while its parents are.
  HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent && child);
  EXPECT_FALSE(desktop.IsWindowVisible(H(child)));
  ::ShowWindow(parent, SW_SHOWNA);
  EXPECT_TRUE(desktop.IsWindowVisible(H(child)));
  DestroyWindow(parent);
  EXPECT_FALSE(desktop.IsWindowVisible(H(child)));
}

// The parent and the visibility read at once agree with GetParent and
// IsWindowVisible for every kind of window, gone ones included.
TEST_F(DesktopPortTest, ParentAndVisibilityAtOnceAgreeWithTheTwoCalls) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND hiddenOwner = CreateWindowExW(0, L"STATIC", L"hidden owner", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND ownedPopup = CreateWindowExW(0, L"STATIC", L"owned popup", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, owner, nullptr, nullptr, nullptr);
  HWND ownedOverlapped = CreateWindowExW(0, L"STATIC", L"owned overlapped", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 20, 20, owner, nullptr, nullptr, nullptr);
  HWND childOfHidden = CreateWindowExW(0, L"STATIC", L"child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hiddenOwner, nullptr, nullptr, nullptr);
  HWND hiddenPopup = CreateWindowExW(0, L"STATIC", L"hidden popup", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  HWND popupOfHidden = CreateWindowExW(0, L"STATIC", L"popup of hidden", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, hiddenOwner, nullptr, nullptr, nullptr);
  HWND hiddenChild = CreateWindowExW(0, L"STATIC", L"hidden child", WS_CHILD, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  HWND gone = CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner && hiddenOwner && ownedPopup && ownedOverlapped && childOfHidden && hiddenPopup && popupOfHidden &&
              hiddenChild && gone);
  DestroyWindow(gone);
  const struct {
    const char* kind;
    HWND window;
  } windows[] = {{"visible", owner},         {"hidden", hiddenOwner},
                 {"owned pop-up", ownedPopup}, {"owned overlapped", ownedOverlapped},
                 {"child of a hidden window", childOfHidden}, {"hidden owned pop-up", hiddenPopup},
                 {"pop-up of a hidden owner", popupOfHidden}, {"hidden child", hiddenChild}, {"gone", gone}};
  for (const auto& [kind, window] : windows) {
    SCOPED_TRACE(kind);
    bool visible = !IsWindowVisible(window);
    EXPECT_EQ(desktop.GetParentAndVisibility(H(window), visible), H(GetParent(window)));
    EXPECT_EQ(visible, IsWindowVisible(window) != FALSE);
  }
  bool visible = false;
  EXPECT_EQ(desktop.GetParentAndVisibility(H(ownedPopup), visible), H(owner));
  EXPECT_TRUE(visible);
  DestroyWindow(owner);
  DestroyWindow(hiddenOwner);
}

// The in-memory desktop used by the engine tests must end every sequence of show
// commands in the state Windows (here Wine) ends it in.
TEST_F(DesktopPortTest, FakeDesktopFollowsTheRealShowStates) {
  struct Sequence {
    const char* name;
    bool startsVisible;
    std::vector<int> commands;
  };
  const Sequence sequences[] = {
      {"hide sequence then restore", true, {kSwHide, kSwMinimize, kSwHide, kSwRestore}},
      {"hide sequence then show-normal", true, {kSwHide, kSwMinimize, kSwHide, kSwShowNormal}},
      {"show-blacklist sequence", true, {kSwHide, kSwMinimize, kSwRestore}},
      {"minimise a hidden window", true, {kSwHide, kSwMinimize}},
      {"restore a hidden window", true, {kSwHide, kSwRestore}},
      {"minimise then show-normal", true, {kSwMinimize, kSwShowNormal}},
      {"restore and show-normal of a normal window", true, {kSwRestore, kSwShowNormal}},
      {"hide twice, minimise twice", true, {kSwHide, kSwHide, kSwMinimize, kSwMinimize, kSwRestore}},
      {"never shown, restored", false, {kSwRestore}},
      {"never shown, minimised then restored", false, {kSwMinimize, kSwRestore}},
      {"never shown, shown normally", false, {kSwShowNormal, kSwHide}},
  };
  FixtureProcess app(L"states.exe", {L"top:Shown", L"hidden:Never shown"});
  ASSERT_TRUE(app.Ok()) << app.Error();

  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    HWND real = app.Window(sequence.startsVisible ? L"Shown" : L"Never shown");
    // Back to the starting state: visible and normal, or never shown (hidden,
    // normal). Under Wine the window manager answers minimise requests a moment
    // later and Wine follows it, so the state must stay put for a while before
    // the sequence starts.
    auto inStartState = [&] { return (IsWindowVisible(real) != FALSE) == sequence.startsVisible && !IsIconic(real); };
    ASSERT_TRUE(PumpUntil([&] {
      ShowWindow(real, SW_RESTORE);
      if (!sequence.startsVisible) ShowWindow(real, SW_HIDE);
      testing::PumpFor(150);
      return inStartState();
    }));

    FakeDesktop fake;
    ThreadId thread = fake.AddThread(fake.AddProcess(L"states.exe"));
    FakeDesktop::WindowOptions options;
    options.visible = sequence.startsVisible;
    WindowHandle imitation = fake.AddWindow(thread, L"imitation", options);

    for (size_t step = 0; step < sequence.commands.size(); ++step) {
      const int command = sequence.commands[step];
      SCOPED_TRACE("step " + std::to_string(step) + ", show command " + std::to_string(command));
      desktop.ShowWindow(H(real), command);
      fake.ShowWindow(imitation, command);
      // The window manager answers a minimise or restore a moment later, and
      // Wine follows it: compare the settled state.
      testing::PumpFor(120);
      EXPECT_EQ(fake.IsWindowVisible(imitation), IsWindowVisible(real) != FALSE);
      EXPECT_EQ(fake.IsMinimized(imitation), IsIconic(real) != FALSE);
    }
  }
}

TEST_F(DesktopPortTest, ForegroundMovesBetweenProgramsWindows) {
  FixtureProcess app(L"focus.exe", {L"top:First", L"top:Second"});
  ASSERT_TRUE(app.Ok()) << app.Error();
  for (const wchar_t* name : {L"First", L"Second", L"First"}) {
    SCOPED_TRACE(testing::Narrow(name));
    WindowHandle window = H(app.Window(name));
    desktop.SetForegroundWindow(window);
    EXPECT_TRUE(PumpUntil([&] { return desktop.GetForegroundWindow() == window; }));
  }
}

TEST_F(DesktopPortTest, ProcessSnapshotKeepsTheCaseTheProgramWasStartedWith) {
  FixtureProcess notepad(L"NOTEPAD.EXE", {L"top:Untitled - Notepad"});
  FixtureProcess qq(L"qq.exe", {L"top:QQ"});
  ASSERT_TRUE(notepad.Ok()) << notepad.Error();
  ASSERT_TRUE(qq.Ok()) << qq.Error();

  std::vector<ProcessEntry> entries = desktop.ProcessSnapshot();
  auto byPid = [&](DWORD pid) {
    return std::find_if(entries.begin(), entries.end(), [&](const ProcessEntry& e) { return e.th32ProcessID == pid; });
  };
  auto notepadEntry = byPid(notepad.ProcessId());
  auto qqEntry = byPid(qq.ProcessId());
  ASSERT_NE(notepadEntry, entries.end());
  ASSERT_NE(qqEntry, entries.end());
  EXPECT_EQ(notepadEntry->szExeFile, L"NOTEPAD.EXE");
  EXPECT_EQ(qqEntry->szExeFile, L"qq.exe");
  EXPECT_NE(byPid(GetCurrentProcessId()), entries.end()) << "the snapshot lists this process too";
  // One process's name alone is the snapshot's, case and all, asked twice
  // (the second time from what the port kept).
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(desktop.ProcessExeName(notepad.ProcessId()), L"NOTEPAD.EXE");
    EXPECT_EQ(desktop.ProcessExeName(qq.ProcessId()), L"qq.exe");
  }
}

TEST_F(DesktopPortTest, FirstModuleNameIsTheExecutable) {
  FixtureProcess notepad(L"NOTEPAD.EXE", {L"top:Untitled - Notepad"});
  ASSERT_TRUE(notepad.Ok()) << notepad.Error();
  // The case is whatever the system stores; callers compare in lower case.
  EXPECT_EQ(Lower(desktop.FirstModuleName(notepad.ProcessId())), L"notepad.exe");
  EXPECT_EQ(Lower(ModuleSnapshotName(notepad.ProcessId())), L"notepad.exe");
  EXPECT_EQ(Lower(ImageFileName(notepad.ProcessId())), L"notepad.exe");
  EXPECT_EQ(Lower(desktop.FirstModuleName(GetCurrentProcessId())), L"win_desktop_port_test.exe");
}

TEST_F(DesktopPortTest, FirstModuleNameOfAProcessThatIsGoneIsEmpty) {
  DWORD pid = 0;
  {
    FixtureProcess app(L"gone.exe", {L"top:Gone"});
    ASSERT_TRUE(app.Ok()) << app.Error();
    pid = app.ProcessId();
  }
  EXPECT_EQ(ModuleSnapshotName(pid), L"");
  EXPECT_EQ(ImageFileName(pid), L"");
  EXPECT_EQ(desktop.FirstModuleName(pid), L"");
  EXPECT_EQ(desktop.ProcessExeName(pid), L"");
  // Process id 0 asks a module snapshot for this very process: never a name.
  EXPECT_EQ(desktop.FirstModuleName(0), L"");
}

TEST_F(DesktopPortTest, AProcessLookedUpWhileItRanHasNoStartTimeOnceItHasEnded) {
  // The start time tells whether a copy that wrote a journal is still alive:
  // what the port kept of the process must not keep it alive.
  DWORD pid = 0;
  {
    FixtureProcess app(L"ended.exe", {L"top:Ended"});
    ASSERT_TRUE(app.Ok()) << app.Error();
    pid = app.ProcessId();
    EXPECT_NE(desktop.ProcessStartTime(pid), 0u);
    EXPECT_EQ(Lower(desktop.FirstModuleName(pid)), L"ended.exe");
  }
  EXPECT_EQ(desktop.ProcessStartTime(pid), 0u);
}

}  // namespace
}  // namespace hidora

namespace hidora {
namespace {

// Wine has no cloaking: whatever DwmGetWindowAttribute answers there (or a
// handle that is no window), no window counts as cloaked, and asking again
// stays cheap and quiet.
TEST_F(DesktopPortTest, NoWindowIsCloakedWhereTheSystemCannotSay) {
  FixtureProcess app(L"cloak.exe", {L"top:Plain", L"hidden:Hidden"});
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(desktop.IsWindowCloaked(H(app.Window(L"Plain"))));
    EXPECT_FALSE(desktop.IsWindowCloaked(H(app.Window(L"Hidden"))));
    EXPECT_FALSE(desktop.IsWindowCloaked(0));
    EXPECT_FALSE(desktop.IsWindowCloaked(0x7ff0));
  }
}

// A Store app's frame is a window of the frame host; the app's own window in
// it belongs to the app's process. The frame here is the test's, the app
// window a sample program's, put into the frame as Windows puts it.
TEST_F(DesktopPortTest, AStoreAppsFrameGivesTheProcessOfTheAppWindowInIt) {
  WNDCLASSW frameClass{};
  frameClass.lpfnWndProc = DefWindowProcW;
  frameClass.hInstance = GetModuleHandleW(nullptr);
  frameClass.lpszClassName = L"ApplicationFrameWindow";
  RegisterClassW(&frameClass);
  HWND frame = CreateWindowExW(0, L"ApplicationFrameWindow", L"Calculator", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(frame, nullptr);
  FixtureProcess app(L"CalculatorApp.exe", {L"coreapp:Calculator", L"top:Other"});
  EXPECT_EQ(desktop.FramedAppProcess(H(frame)), 0u) << "an empty frame";
  // Another class in another program's window says nothing.
  SetParent(app.Window(L"Other"), frame);
  EXPECT_EQ(desktop.FramedAppProcess(H(frame)), 0u);
  SetParent(app.Window(L"Calculator"), frame);
  EXPECT_EQ(desktop.FramedAppProcess(H(frame)), app.ProcessId());
  EXPECT_EQ(desktop.FramedAppProcess(H(app.Window(L"Other"))), 0u) << "not a frame";
  // Taken out of the frame while the app is minimised.
  SetParent(app.Window(L"Calculator"), nullptr);
  EXPECT_EQ(desktop.FramedAppProcess(H(frame)), 0u);
  SetParent(app.Window(L"Other"), nullptr);
  DestroyWindow(frame);
}

// Wine's one monitor: a place on it gives its work area; a place far off gives
// nothing, or the same monitor when the nearest is asked for.
TEST_F(DesktopPortTest, MonitorWorkAreasOfPlacesOnAndOffTheScreen) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const WindowRect expected{0, 0, work.right - work.left, work.bottom - work.top};
  WindowRect area;
  ASSERT_TRUE(desktop.MonitorWorkArea({100, 100, 400, 300}, false, area));
  EXPECT_EQ(area, expected);
  EXPECT_FALSE(desktop.MonitorWorkArea({50000, 50000, 50600, 50400}, false, area));
  ASSERT_TRUE(desktop.MonitorWorkArea({50000, 50000, 50600, 50400}, true, area));
  EXPECT_EQ(area, expected);
}

}  // namespace
}  // namespace hidora
