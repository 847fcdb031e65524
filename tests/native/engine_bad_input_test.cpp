// Desktops that change under the engine's feet: windows that close and
// processes that exit in the middle of a press, and a long randomised run that
// checks what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <unordered_map>

#include "base/text_case.h"
#include "engine/title_association.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

// Fixture parameterised over the five stored attach modes, with three windows of one program that
// each mode's configuration below is set up to take.
class VanishingTest : public ::testing::TestWithParam<int>, public EngineHarness {
 protected:
  VanishingTest() {
    const Program player = StartProgram(L"player.exe");
    a = Window(player, L"Player A");
    b = Window(player, L"Player B");
    c = Window(player, L"Player C");
    config.nAttachType = AttachModeFromStored(GetParam());
    config.strBlackList = L"player.exe";
    config.strWhiteList = L"hidora.exe";
    engine.globals.g_strKeyList = L"player;";
    // Only mode 0 needs a title association; the other modes select through the black list, the
    // key list or the foreground window.
    if (GetParam() == 0) AssociateByTitle(engine, L"player");
    desktop.SetForegroundWindow(a);
    StartRecording();
  }
  WindowHandle a = 0, b = 0, c = 0;
};

TEST_P(VanishingTest, WindowClosedWhileThePressHidesOthersIsForgotten) {
  // b closes while the press posts the hide of the window below it.
  bool closed = false;
  // The hook sees every port call; the flag makes b close once, at the first async show command
  // sent to c, which the first test expects during the hiding press.
  desktop.ObserveCalls([&](std::string_view call, WindowHandle window) {
    if (!closed && call == "ShowWindowAsync" && window == c) {
      closed = true;
      desktop.DestroyWindow(b);
    }
  });
  Press();
  EXPECT_TRUE(closed);
  // Losing b in the middle of the press must not stop a and c from being hidden.
  EXPECT_FALSE(Visible(a) || Visible(c));
  // The hook is removed so the showing press runs without closing anything.
  desktop.ClearHooks();
  Press();
  // A set ignores order and repeated calls, so this checks that exactly a and c were shown and the
  // closed b was never addressed.
  std::set<WindowHandle> shown;
  for (const auto& call : desktop.ShowCalls()) shown.insert(call.window);
  EXPECT_EQ(shown, (std::set<WindowHandle>{a, c}));
  EXPECT_TRUE(Visible(a) && Visible(c));
  EXPECT_TRUE(Hidden().empty());
  // Empty records after the show mean the closed window left no entry behind.
  EXPECT_TRUE(engine.globals.hiddenRecords.empty());
}

TEST_P(VanishingTest, WindowClosedWhileHiddenDoesNotDisturbTheShow) {
  Press();
  desktop.DestroyWindow(b);
  Press();
  EXPECT_TRUE(Visible(a) && Visible(c));
  // A handle that no longer exists must never be sent a show command.
  for (const auto& call : desktop.ShowCalls()) EXPECT_NE(call.window, b);
}

TEST_P(VanishingTest, ProcessExitingInThePressLeavesNothingBehind) {
  const ProcessId player = desktop.GetWindowProcessId(a);
  // Ending the process takes its windows with it, as the IsWindow check below confirms for a.
  auto exitNow = [&] { desktop.ExitProcess(player); };
  bool done = false;
  // The program ends when the press first looks at one of its windows.
  desktop.ObserveCalls([&](std::string_view, WindowHandle window) {
    // Fires on the first call of any kind that names a, so the process ends before the engine has
    // sent any show.
    if (!done && window == a) {
      done = true;
      exitNow();
    }
  });
  Press();
  EXPECT_FALSE(desktop.IsWindow(a));
  // With the program gone before any show went out, the press records no show calls and leaves
  // nothing hidden.
  EXPECT_TRUE(desktop.ShowCalls().empty());
  EXPECT_TRUE(Hidden().empty());
}

// Names the cases Mode0 to Mode4 after the stored mode value.
INSTANTIATE_TEST_SUITE_P(EveryMode, VanishingTest, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& row) { return "Mode" + std::to_string(row.param); });

// A randomised run over crowded, changing desktops. After every press:
//  - the main window was never sent a show command;
//  - a window was shown only if the program owed it a show (mode 0's first
//    press with one association excepted);
//  - modes 2 and 4 hid only windows of the programs their lists select, and
//    mode 1 only windows of one thread;
//  - every window the program hid, that still exists and is still hidden, is
//    still owed a show.
class RandomDesktop {
 public:
  // A fixed seed makes each run repeatable; the test reports the seed through SCOPED_TRACE.
  explicit RandomDesktop(unsigned seed) : random_(seed) {}

  // Uniform over 0 to count-1, so count must be at least 1; Pick(8) gives 0 to 7.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  // True for 30 of the 100 outcomes 0 to 99 when percent is 30.
  bool Chance(int percent) { return Pick(100) < percent; }

  // Builds 3 to 10 programs, each with one or two threads of 1 to 4 top-level windows, some
  // hidden, some owned by the previous window of their thread.
  void Populate(EngineHarness& h) {
    // Names come in mixed case; exeOf keeps them lower-cased so they compare with the lower-case
    // sets in the test.
    static const wchar_t* const kNames[] = {L"notepad.exe", L"NOTEPAD.EXE", L"qq.exe", L"Firefox.exe",
                                            L"maxthon.exe", L"word.exe",    L"calc.exe", L"explorer.exe"};
    static const wchar_t* const kTitles[] = {L"", L"Notepad", L"  Document - Word ", L"chat", L"\"quoted\"",
                                             L"Calculator"};
    const int programs = 3 + Pick(8);
    for (int p = 0; p < programs; ++p) {
      const std::wstring exe = kNames[Pick(8)];
      const EngineHarness::Program program = h.StartProgram(exe);
      // About one program in ten cannot have its module read.
      if (Chance(10)) h.desktop.MakeModuleUnreadable(program.process);
      for (int t = 0; t < 1 + Pick(2); ++t) {
        const ThreadId thread = t == 0 ? program.thread : h.desktop.AddThread(program.process);
        WindowHandle last = 0;
        for (int w = 0; w < 1 + Pick(4); ++w) {
          FakeDesktop::WindowOptions options;
          options.visible = Chance(75);
          if (last != 0 && Chance(30)) options.owner = last;
          if (Chance(30)) options.ownedStyle = FakeDesktop::OwnedStyle::kOverlapped;
          last = h.desktop.AddWindow(thread, kTitles[Pick(6)], options);
          // Only top-level windows are recorded here; the child windows added below are not.
          exeOf[last] = ToLowerCase(exe);
          if (Chance(20)) h.desktop.AddChildWindow(last, L"child");
        }
      }
    }
  }

  std::mt19937 random_;
  std::unordered_map<WindowHandle, std::wstring> exeOf;
};

TEST(EngineRandomRun, InvariantsHoldOnChangingDesktops) {
  // 300 seeds of eight presses each.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomDesktop r(seed);
    EngineHarness h;
    r.Populate(h);
    const int mode = r.Pick(5);
    h.config.nAttachType = AttachModeFromStored(mode);
    h.config.bHideTrayIcon = r.Chance(50);
    h.config.bAutoMute = r.Chance(50);
    h.config.bUseSpecialKeyShow = r.Chance(30);
    h.config.bPassword = r.Chance(30);
    // The lists as typed (any case, stray empty items) and the lower-case
    // program names each one selects.
    const bool chatList = r.Chance(50);
    // The typed list mixes case and holds an empty item; listed holds what it must select.
    h.config.strBlackList = chatList ? L"Notepad.exe;;qq.exe;maxthon.exe" : L"word.exe;firefox.exe";
    const std::set<std::wstring> listed = chatList ? std::set<std::wstring>{L"notepad.exe", L"qq.exe", L"maxthon.exe"}
                                                   : std::set<std::wstring>{L"word.exe", L"firefox.exe"};
    h.config.strWhiteList = r.Chance(50) ? L"hidora.exe;EXPLORER.exe;calc.exe" : L"";
    h.engine.globals.g_strKeyList = KeyListFromTypedText(r.Chance(50) ? L"notepad;\"chat\";;" : L"");
    if (mode == 0) AssociateByTitle(h.engine, r.Chance(80) ? L"document" : L";");
    // Captures the generator by reference, so tray answers draw from the same seeded sequence.
    h.tray.hasVisibleIcon = [&r](WindowHandle) { return r.Chance(50) ? 1 : 0; };
    std::set<std::wstring> white;
    if (!h.config.strWhiteList.empty()) white = {L"hidora.exe", L"explorer.exe", L"calc.exe"};

    // For each window, whether the last command the engine sent it in any press was a hide.
    std::unordered_map<WindowHandle, bool> hiddenByUs;
    for (int press = 0; press < 8; ++press) {
      // The world moves between presses: focus, programs showing or closing windows.
      const Windows top = h.desktop.TopLevelWindows();
      if (!top.empty()) h.desktop.SetForegroundWindow(top[static_cast<size_t>(r.Pick(static_cast<int>(top.size())))]);
      if (r.Chance(30) && !top.empty()) {
        const WindowHandle w = top[static_cast<size_t>(r.Pick(static_cast<int>(top.size())))];
        if (w != h.mainWnd) {
          // The user shows or hides a window directly, so whatever the engine last sent it no
          // longer decides its state.
          h.desktop.ShowWindow(w, r.Chance(50) ? kSwRestore : kSwHide);
          hiddenByUs.erase(w);
        }
      }
      if (r.Chance(40)) {
        // Schedules the closing of a random top-level window, other than the main window, before
        // the 1st to 60th port call of the press.
        h.desktop.RunBeforeCall(static_cast<size_t>(1 + r.Pick(60)), [&h, &r] {
          const Windows now = h.desktop.TopLevelWindows();
          const WindowHandle victim = now[static_cast<size_t>(r.Pick(static_cast<int>(now.size())))];
          if (victim != h.mainWnd) h.desktop.DestroyWindow(victim);
        });
      }
      // Prompts answer OK 70% of the time and otherwise give a different answer.
      h.prompts.defaultAnswer = r.Chance(70) ? kIdOk : 2;
      const Windows owedBefore = h.Owed();
      // Captured before the press, because the press can change both the first-press flag and the
      // candidate list.
      const bool firstPressSingle = h.engine.bFirstPress && h.engine.globals.g_lstCandidate.GetCount() == 1;
      const WindowHandle foreground = h.desktop.GetForegroundWindow();
      // Mode 1 may hide only windows of this thread, taken before the press moves focus.
      const ThreadId foregroundThread = h.desktop.GetWindowThreadId(foreground);

      const ShowCalls calls = h.Press(r.Chance(70) ? kIdMainKey : kIdShowKey);
      h.desktop.ClearHooks();

      std::unordered_map<WindowHandle, int> firstCommand;
      // emplace keeps only a window's first command, so a window hidden and then shown in one
      // press is checked as a hide.
      for (const auto& call : calls) firstCommand.emplace(call.window, call.command);
      for (const auto& [window, command] : firstCommand) {
        ASSERT_NE(window, h.mainWnd);
        const bool owed = std::find(owedBefore.begin(), owedBefore.end(), window) != owedBefore.end();
        // Shows must be owed; only hides go on to the list checks.
        if (command != kSwHide) {
          EXPECT_TRUE(owed || (mode == 0 && firstPressSingle)) << "shown without being owed: " << window;
          continue;
        }
        const std::wstring& exe = r.exeOf[window];
        if (mode == 2) {
          EXPECT_TRUE(listed.count(exe)) << "mode 2 hid an unlisted program's window";
        }
        if (mode == 4) {
          EXPECT_FALSE(white.count(exe)) << "mode 4 hid a white-listed program's window";
        }
      }
      if (mode == 1) {
        for (const auto& [window, command] : firstCommand) {
          // A window closed during the press has no thread left to compare.
          if (command == kSwHide && h.desktop.IsWindow(window)) {
            EXPECT_EQ(h.desktop.GetWindowThreadId(window), foregroundThread);
          }
        }
      }
      // Unlike firstCommand, the last command of the press wins here.
      for (const auto& call : calls) hiddenByUs[call.window] = call.command == kSwHide;
      for (const auto& [window, ours] : hiddenByUs) {
        // Only windows the engine last hid, that still exist and are still off screen, must remain
        // owed.
        if (!ours || !h.desktop.IsWindow(window) || h.desktop.IsWindowVisible(window)) continue;
        const Windows owed = h.Owed();
        EXPECT_TRUE(std::find(owed.begin(), owed.end(), window) != owed.end()) << "forgot hidden window " << window;
      }
    }
  }
}

}  // namespace
}  // namespace hidora
