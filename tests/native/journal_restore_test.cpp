// Putting back what an ended copy's journal names, on the in-memory desktop:
// only windows that are still hidden and still belong to the process that
// owned them are shown, in their old state and stacking order, and a journal
// that cannot be trusted shows nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "journal/journal_restore.h"
#include "platform/fake/fake_desktop.h"

namespace hidora {
namespace {

using ShowCall = FakeDesktop::ShowCall;
using ShowCalls = std::vector<ShowCall>;

constexpr wchar_t kMachine[] = L"HOST";

class JournalRestoreTest : public ::testing::Test {
 protected:
  JournalRestoreTest() {
    // The copy that wrote the journal, gone now; and the copy reading it.
    oldCopy = desktop.AddProcess(L"Hidora.exe");
    oldWriter = {oldCopy, desktop.ProcessStartTime(oldCopy)};
    desktop.ExitProcess(oldCopy);
    const ProcessId reader = desktop.AddProcess(L"Hidora.exe");
    self = {reader, desktop.ProcessStartTime(reader)};

    editor = desktop.AddProcess(L"Editor.exe");
    const ThreadId editorThread = desktop.AddThread(editor);
    top = desktop.AddWindow(editorThread, L"top");
    middle = desktop.AddWindow(editorThread, L"middle", {.minimized = true});
    bottom = desktop.AddWindow(editorThread, L"bottom", {.maximized = true});
    spy = desktop.AddProcess(L"Spy.exe");
    foreign = desktop.AddWindow(desktop.AddThread(spy), L"hidden by its own program", {.visible = false});
    visibleBystander = desktop.AddWindow(desktop.AddThread(spy), L"bystander");
    desktop.SetForegroundWindow(visibleBystander);
  }

  // A journal entry as the running copy wrote it before hiding the window.
  JournalEntry EntryFor(WindowHandle window, int zOrder) {
    JournalEntry entry;
    entry.record.window = window;
    entry.record.process = desktop.GetWindowProcessId(window);
    entry.record.zOrder = zOrder;
    const std::vector<WindowHandle> z = desktop.ZOrder();
    const auto at = std::find(z.begin(), z.end(), window);
    entry.record.above = at == z.begin() || at == z.end() ? 0 : *(at - 1);
    desktop.GetWindowPlacement(window, entry.record.placement);
    entry.processStartTime = desktop.ProcessStartTime(entry.record.process);
    entry.exeName = desktop.FirstModuleName(entry.record.process);
    entry.title = desktop.GetWindowTitle(window);
    return entry;
  }

  // The editor's three windows, journalled and hidden.
  Journal HideEditor() {
    Journal journal;
    journal.writer = oldWriter;
    journal.machine = kMachine;
    journal.entries = {EntryFor(top, 0), EntryFor(middle, 1), EntryFor(bottom, 2)};
    for (WindowHandle w : {top, middle, bottom}) desktop.ShowWindow(w, kSwHide);
    desktop.ClearRecords();
    return journal;
  }

  JournalFate Restore(const std::string& bytes, std::size_t* shown = nullptr) {
    return RestoreJournal(bytes, desktop, self, kMachine, shown);
  }

  FakeDesktop desktop;
  ProcessId oldCopy = 0;
  JournalWriter oldWriter;
  JournalWriter self;
  ProcessId editor = 0;
  ProcessId spy = 0;
  WindowHandle top = 0, middle = 0, bottom = 0, foreign = 0, visibleBystander = 0;
};

TEST_F(JournalRestoreTest, AnEndedCopysWindowsComeBackBottomFirstInTheirOldStateAndPlaces) {
  Journal journal = HideEditor();
  // Hidden minimised (a hide may minimise first): it still comes back normal.
  desktop.ShowWindow(top, kSwMinimize);
  desktop.ShowWindow(top, kSwHide);
  desktop.ClearRecords();
  // The editor moved its window while it was hidden.
  desktop.SetNormalPosition(top, {5, 5, 50, 50});
  // Rearranged meanwhile: the bystander went to the bottom, the foreign window
  // to the top.
  desktop.PlaceBelow(visibleBystander, foreign);
  desktop.PlaceBelow(foreign, 0);
  std::size_t shown = 0;
  EXPECT_EQ(Restore(FormatJournal(journal), &shown), JournalFate::kRestore);
  EXPECT_EQ(shown, 3u);
  EXPECT_EQ(desktop.ShowCalls(),
            (ShowCalls{{bottom, kSwShowMaximized}, {middle, kSwShowMinNoActive}, {top, kSwShowNoActivate}}));
  // Each under the window it was under.
  EXPECT_EQ(desktop.ZOrder(), (std::vector<WindowHandle>{foreign, visibleBystander, top, middle, bottom}));
  for (WindowHandle w : {top, middle, bottom}) EXPECT_TRUE(desktop.IsWindowVisible(w));
  EXPECT_FALSE(desktop.IsMinimized(top));
  EXPECT_TRUE(desktop.IsMinimized(middle));
  EXPECT_TRUE(desktop.IsMaximized(bottom));
  WindowPlacement now;
  desktop.GetWindowPlacement(top, now);
  EXPECT_EQ(now.normalPosition, journal.entries[0].record.placement.normalPosition);
  EXPECT_TRUE(desktop.ForegroundCalls().empty());
}

TEST_F(JournalRestoreTest, WithTheWindowsTheyWereUnderGoneTheyComeBackOnTopInTheirOldOrder) {
  Journal journal = HideEditor();
  desktop.DestroyWindow(visibleBystander);
  for (JournalEntry& entry : journal.entries) entry.record.above = entry.record.window == top ? visibleBystander : 0;
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);
  EXPECT_EQ(desktop.ZOrder(), (std::vector<WindowHandle>{top, middle, bottom, foreign}));
}

TEST_F(JournalRestoreTest, WindowsInTheirNormalOrMinimisedStateAreNotActivated) {
  Journal journal = HideEditor();
  journal.entries.pop_back();  // the maximised one
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);
  EXPECT_EQ(desktop.Foreground(), visibleBystander);
  EXPECT_TRUE(desktop.ForegroundCalls().empty());
}

TEST_F(JournalRestoreTest, OnlyWhatIsStillHiddenAndStillTheSameProcessIsShown) {
  Journal journal = HideEditor();
  // Shown again by its program meanwhile; closed; and a window of the same
  // process that the copy never hid.
  desktop.ShowWindow(middle, kSwShowNoActivate);
  desktop.DestroyWindow(bottom);
  const WindowHandle neverHidden =
      desktop.AddWindow(desktop.AddThread(editor), L"hidden by the editor itself", {.visible = false});
  desktop.ClearRecords();
  std::size_t shown = 0;
  EXPECT_EQ(Restore(FormatJournal(journal), &shown), JournalFate::kRestore);
  EXPECT_EQ(desktop.ShowCalls(), (ShowCalls{{top, kSwShowNoActivate}}));
  EXPECT_EQ(shown, 1u);
  EXPECT_FALSE(desktop.IsWindowVisible(neverHidden));
  EXPECT_FALSE(desktop.IsWindowVisible(foreign));
}

// A copy that ends in the middle of its own hide (a crash, a kill) may leave a
// window between the steps of hide, minimise, hide: shown minimised, the last
// hide still waiting in the program's queue or never sent. Whoever restores
// takes it back to its old state; a show posted to a program that does not
// answer lands after the hide.
TEST_F(JournalRestoreTest, AWindowInTheMiddleOfAHideIsTakenBack) {
  Journal journal;
  journal.writer = self;
  journal.machine = kMachine;
  journal.entries = {EntryFor(top, 0)};
  desktop.ShowWindow(top, kSwHide);
  desktop.ShowWindow(top, kSwMinimize);
  desktop.SetProcessHung(editor, true);
  desktop.ShowWindowAsync(top, kSwHide);
  ASSERT_TRUE(desktop.IsWindowVisible(top));

  for (RestoreWhich which : {RestoreWhich::kStillHidden, RestoreWhich::kAlsoShownNow}) {
    const std::vector<JournalEntry> plan = PlanRestore(journal, desktop, which);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].record.window, top);
  }
  EXPECT_EQ(RestoreWindows(PlanRestore(journal, desktop), desktop), 1u);
  desktop.SetProcessHung(editor, false);
  EXPECT_TRUE(desktop.IsWindowVisible(top));
  WindowPlacement now;
  ASSERT_TRUE(desktop.GetWindowPlacement(top, now));
  EXPECT_FALSE(now.Minimized());
}

// Shown again since their hide, by the user or their program: a window in its
// normal state, and one minimised now that was minimised before.
TEST_F(JournalRestoreTest, WindowsShownSinceTheirHideAreLeftAsTheyAre) {
  Journal journal;
  journal.writer = oldWriter;
  journal.machine = kMachine;
  journal.entries = {EntryFor(top, 0), EntryFor(middle, 1)};
  for (WindowHandle window : {top, middle}) {
    for (int command : {kSwHide, kSwMinimize, kSwHide}) desktop.ShowWindow(window, command);
  }
  desktop.ShowWindow(top, kSwRestore);
  desktop.ShowWindow(middle, kSwShowMinNoActive);
  ASSERT_TRUE(desktop.IsWindowVisible(top) && desktop.IsWindowVisible(middle));
  EXPECT_TRUE(PlanRestore(journal, desktop).empty());
}

TEST_F(JournalRestoreTest, AHungProgramIsOnlyPostedItsShow) {
  Journal journal = HideEditor();
  desktop.SetProcessHung(editor, true);
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);
  EXPECT_EQ(desktop.ShowCalls(), (ShowCalls{{bottom, kSwShowMaximized, true},
                                            {middle, kSwShowMinNoActive, true},
                                            {top, kSwShowNoActivate, true}}));
  EXPECT_EQ(desktop.WaitsOnHungPrograms(), 0u);
  desktop.SetProcessHung(editor, false);
  EXPECT_TRUE(desktop.IsWindowVisible(top));
}

TEST_F(JournalRestoreTest, ARunningCopysJournalIsLeftToIt) {
  Journal journal = HideEditor();
  const ProcessId otherCopy = desktop.AddProcess(L"Hidora.exe");
  journal.writer = {otherCopy, desktop.ProcessStartTime(otherCopy)};
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kLeave);
  journal.writer = self;
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kLeave);
  EXPECT_TRUE(desktop.ShowCalls().empty());
  // The same id, started at another time, is another process: that copy ended.
  journal.writer = {otherCopy, desktop.ProcessStartTime(otherCopy) - 1};
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);
  EXPECT_EQ(desktop.ShowCalls().size(), 3u);
}

TEST_F(JournalRestoreTest, AJournalThatCannotBeTrustedShowsNothing) {
  const Journal good = HideEditor();
  const std::string goodText = FormatJournal(good);

  // The editor ends and a new program is given its id; its hidden window is
  // named with the old process's start time.
  auto reusedId = [&] {
    Journal journal = good;
    desktop.ExitProcess(editor);
    const ProcessId newcomer = desktop.AddProcess(L"Other.exe", editor);
    const WindowHandle w = desktop.AddWindow(desktop.AddThread(newcomer), L"theirs", {.visible = false});
    journal.entries = {EntryFor(w, 0)};
    journal.entries[0].processStartTime = good.entries[0].processStartTime;
    return FormatJournal(journal);
  };
  // Another program's hidden window, named with the editor's process.
  auto foreignWindow = [&] {
    Journal journal = good;
    journal.entries = {good.entries[0]};
    journal.entries[0].record.window = foreign;
    return FormatJournal(journal);
  };
  // The start time could not be read: the executable's name must match.
  auto otherExe = [&] {
    Journal journal = good;
    for (JournalEntry& entry : journal.entries) {
      entry.processStartTime = 0;
      entry.exeName = L"Spy.exe";
    }
    return FormatJournal(journal);
  };
  // Handles of another machine, none of which exist here; and the editor's own
  // handles under another machine's name.
  auto otherMachine = [&] {
    Journal journal = good;
    journal.machine = L"FAR-AWAY";
    return FormatJournal(journal);
  };
  auto missingWindows = [&] {
    Journal journal = good;
    for (JournalEntry& entry : journal.entries) entry.record.window += 0x100000;
    return FormatJournal(journal);
  };
  std::string otherVersion = goodText;
  otherVersion.replace(0, std::string("hidora-journal 1").size(), "hidora-journal 7");

  struct Case {
    const char* name;
    std::function<std::string()> text;
    JournalFate fate;
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, JournalFate::kDiscard},
      {"corrupt", [] { return std::string("\x89PNG\r\n\x1a\n junk"); }, JournalFate::kDiscard},
      {"truncated", [&] { return goodText.substr(0, goodText.size() * 2 / 3); }, JournalFate::kDiscard},
      {"truncated at a line's end", [&] { return goodText.substr(0, goodText.rfind("end ")); }, JournalFate::kDiscard},
      {"another version", [&] { return otherVersion; }, JournalFate::kLeave},
      {"another machine", otherMachine, JournalFate::kDiscard},
      {"windows that do not exist", missingWindows, JournalFate::kRestore},
      {"another program's window", foreignWindow, JournalFate::kRestore},
      {"another executable", otherExe, JournalFate::kRestore},
      {"a reused process id", reusedId, JournalFate::kRestore},
  };
  for (const Case& c : cases) {
    std::size_t shown = 99;
    EXPECT_EQ(Restore(c.text(), &shown), c.fate) << c.name;
    EXPECT_EQ(shown, 0u) << c.name;
    EXPECT_TRUE(desktop.ShowCalls().empty()) << c.name << ": showed " << desktop.ShowCalls().front();
    desktop.ClearRecords();
  }
  EXPECT_FALSE(desktop.IsWindowVisible(foreign));
}

TEST_F(JournalRestoreTest, AKnownExecutableStandsInForAnUnreadableStartTime) {
  Journal journal = HideEditor();
  for (JournalEntry& entry : journal.entries) {
    entry.processStartTime = 0;
    entry.exeName = L"EDITOR.EXE";
  }
  EXPECT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);
  EXPECT_EQ(desktop.ShowCalls().size(), 3u);
}

}  // namespace
}  // namespace hidora

namespace hidora {
namespace {

// A monitor unplugged while the windows were hidden: each comes back at the
// same size on the nearest monitor that is left, in its old state.
TEST_F(JournalRestoreTest, AWindowOnAMonitorThatIsGoneComesBackOnTheNearestOne) {
  const FakeDesktop::Monitor left{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
  const FakeDesktop::Monitor right{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}};
  desktop.SetMonitors({left, right});
  const WindowRect onRight{2500, 300, 3100, 700};
  const WindowRect straddling{1800, 100, 2200, 500};  // mostly on the right one
  for (WindowHandle w : {top, middle, bottom}) desktop.SetNormalPosition(w, onRight);
  desktop.SetNormalPosition(visibleBystander, straddling);
  Journal journal = HideEditor();
  desktop.SetMonitors({left});
  ASSERT_EQ(Restore(FormatJournal(journal)), JournalFate::kRestore);

  // 600 x 400 against the left monitor's right edge, whatever the state.
  const WindowRect moved{1320, 300, 1920, 700};
  for (WindowHandle w : {top, middle, bottom}) {
    WindowPlacement now;
    ASSERT_TRUE(desktop.GetWindowPlacement(w, now));
    EXPECT_EQ(now.normalPosition, moved) << desktop.GetWindowTitle(w);
  }
  EXPECT_FALSE(desktop.IsMinimized(top) || desktop.IsMaximized(top));
  EXPECT_TRUE(desktop.IsMinimized(middle));
  EXPECT_TRUE(desktop.IsMaximized(bottom));
  EXPECT_TRUE(desktop.ForegroundCalls().empty());

  // A window a monitor still shows part of keeps its place.
  Journal second;
  second.writer = oldWriter;
  second.machine = kMachine;
  second.entries = {EntryFor(visibleBystander, 0)};
  desktop.ShowWindow(visibleBystander, kSwHide);
  ASSERT_EQ(Restore(FormatJournal(second)), JournalFate::kRestore);
  WindowPlacement now;
  desktop.GetWindowPlacement(visibleBystander, now);
  EXPECT_EQ(now.normalPosition, straddling);
}

// A Store app's frame is named for its app in the journal; without a start
// time to go by, that name proves it is still the same window.
TEST_F(JournalRestoreTest, AStoreAppsFrameIsKnownByItsAppsName) {
  const ProcessId host = desktop.AddProcess(L"ApplicationFrameHost.exe");
  const ProcessId app = desktop.AddProcess(L"CalculatorApp.exe");
  const WindowHandle frame = desktop.AddStoreAppFrame(desktop.AddThread(host), desktop.AddThread(app), L"Calculator", {});
  for (const bool appNamed : {true, false}) {
    Journal journal;
    journal.writer = oldWriter;
    journal.machine = kMachine;
    JournalEntry entry = EntryFor(frame, 0);
    entry.processStartTime = 0;
    entry.exeName = appNamed ? L"CalculatorApp.exe" : L"Photos.exe";
    journal.entries = {entry};
    desktop.ShowWindow(frame, kSwHide);
    std::size_t shown = 0;
    Restore(FormatJournal(journal), &shown);
    EXPECT_EQ(shown, appNamed ? 1u : 0u) << "named " << appNamed;
    EXPECT_EQ(desktop.IsWindowVisible(frame), appNamed);
  }
}

}  // namespace
}  // namespace hidora
