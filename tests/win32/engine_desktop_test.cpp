// The hiding engine against real programs: a drop-down list whose parent is the
// desktop window, a title that changes while hidden, an owned dialog, a program
// that stops answering, and windows left maximised, minimised, placed and
// stacked. Presses go straight to the engine; results are read from the real
// windows once their programs have carried the commands out.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/hiding_engine.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "framework/window.h"
#include "platform/fake/fake_mixer.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/prompts_win32.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "support/e2e_steps.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::FixtureProcess;
using testing::MakeForeground;
using testing::Narrow;
using testing::PumpFor;
using testing::PumpUntil;

constexpr wchar_t kHostClass[] = L"HidoraEngineDesktopMain";
constexpr UINT kHangMessage = WM_APP + 7;  // the sample program sleeps wParam ms

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }
WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

std::wstring OwnExeName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name = path;
  return name.substr(name.find_last_of(L"\\/") + 1);
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM param) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The visible top-level windows now, topmost first.
std::vector<HWND> VisibleTopLevel() {
  std::vector<HWND> windows;
  EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The given windows in the order EnumWindows meets them.
std::vector<HWND> StackOf(const std::vector<HWND>& windows) {
  std::vector<HWND> stack;
  for (HWND window : VisibleTopLevel()) {
    if (std::find(windows.begin(), windows.end(), window) != windows.end()) stack.push_back(window);
  }
  return stack;
}

class EngineDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CWindow::RegisterWindowClass(kHostClass));
    ASSERT_TRUE(host.Create(kHostClass, L"Hidora", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    tray.FindTrayToolBar();
    engine = std::make_unique<CHidingEngine>(EnginePorts{desktop, prompts, tray, mixer}, config);
    engine->globals.g_hMainWnd = Handle(host.GetHwnd());
  }
  void TearDown() override { host.Destroy(); }

  void UseMode(AttachMode mode, const std::wstring& list) {
    config.nAttachType = mode;
    config.strBlackList = list;
    config.strWhiteList = list;
    std::wstring keys = list + L";";
    for (wchar_t& c : keys) c = static_cast<wchar_t>(towlower(c));
    engine->globals.g_strKeyList = keys;
  }
  // One press, straight into the engine; returns how long the engine took.
  double Press() {
    const ULONGLONG start = GetTickCount64();
    engine->OnHotKey(kIdMainKey);
    return static_cast<double>(GetTickCount64() - start);
  }
  static ::testing::AssertionResult AllBecome(const std::vector<HWND>& windows, bool visible, unsigned ms = 4000) {
    if (PumpUntil([&] { return std::all_of(windows.begin(), windows.end(), [&](HWND w) { return Visible(w) == visible; }); },
                  ms)) {
      return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (HWND w : windows) {
      if (Visible(w) != visible) failure << Narrow(testing::TextOf(w)) << (visible ? " stayed hidden; " : " stayed visible; ");
    }
    return failure;
  }
  bool Listed(HWND window) const {
    const EngineGlobals& g = engine->globals;
    const WindowHandle w = Handle(window);
    return g.g_lstHidden.Contains(w) || g.g_lstCandidate.Contains(w) || g.hiddenRecords.count(w) != 0;
  }

  CConfigInfo config;
  Win32Desktop desktop;
  Win32Prompts prompts;
  Win32TrayToolbar trayPort;
  CTrayIconToolBarCtrl tray{trayPort};
  FakeMixer mixer;
  CWindow host;
  std::unique_ptr<CHidingEngine> engine;
};

TEST_F(EngineDesktopTest, DropDownListsAndEveryWindowComeBackPressAfterPress) {
  FixtureProcess form(L"writer.exe", {L"combo:Order form", L"deskchild:Drop list", L"top:Notes"});
  ASSERT_TRUE(form.Ok()) << form.Error();
  HWND dropList = form.Window(L"Drop list");
  ASSERT_EQ(GetParent(dropList), GetDesktopWindow()) << "the sample's list is not a child of the desktop";
  // The keyword list after a start: every window.
  UseMode(AttachMode::kTitleSearch, L"");
  engine->globals.g_strKeyList = L";";
  std::vector<HWND> before = VisibleTopLevel();
  before.erase(std::remove(before.begin(), before.end(), host.GetHwnd()), before.end());
  ASSERT_FALSE(before.empty());
  auto hiddenThrough = [](HWND w) { return !Visible(w) && IsIconic(w); };
  auto allShown = [&] { return std::all_of(before.begin(), before.end(), [](HWND w) { return Visible(w); }); };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Press();
    // The combo box's own list among them: a top-level window whose parent is
    // the desktop window. Each is hidden, minimised and hidden again: the next
    // press waits until the programs are through with that, or it would meet
    // a window shown minimised for a moment and hide it again.
    EXPECT_TRUE(AllBecome(before, false));
    EXPECT_TRUE(PumpUntil([&] { return std::all_of(before.begin(), before.end(), hiddenThrough); }));
    EXPECT_FALSE(Listed(GetDesktopWindow()));
    // Now and then the combo box shows its list again by itself (it still
    // thinks it is dropped down): a press that finds a window on screen hides
    // it, as it would any window that came back on its own, and the press
    // after it shows everything.
    for (int press = 0; press < 3 && !allShown(); ++press) {
      Press();
      if (PumpUntil(allShown, 1500)) break;
      PumpUntil([&] { return std::all_of(before.begin(), before.end(), hiddenThrough); });
    }
    EXPECT_TRUE(AllBecome(before, true));
    EXPECT_TRUE(engine->globals.g_lstHidden.IsEmpty());
    EXPECT_FALSE(Listed(GetDesktopWindow()));
  }
}

TEST_F(EngineDesktopTest, ModeOneWithADropDownListInFrontNeverListsTheDesktop) {
  FixtureProcess form(L"writer.exe", {L"top:Order form", L"deskchild:Drop list"});
  ASSERT_TRUE(form.Ok()) << form.Error();
  HWND main = form.Window(L"Order form"), dropList = form.Window(L"Drop list");
  UseMode(AttachMode::kTopLevel, L"");
  ASSERT_TRUE(MakeForeground(main));
  Press();
  EXPECT_TRUE(AllBecome({main, dropList}, false));
  EXPECT_FALSE(Listed(GetDesktopWindow()));
  Press();
  EXPECT_TRUE(AllBecome({main, dropList}, true));
}

TEST_F(EngineDesktopTest, AWindowRenamedWhileHiddenComesBack) {
  FixtureProcess writer(L"writer.exe", {L"top:report.doc - Writer"});
  ASSERT_TRUE(writer.Ok()) << writer.Error();
  HWND document = writer.Window(L"report.doc - Writer");
  UseMode(AttachMode::kTitleSearch, L"report");
  Press();
  ASSERT_TRUE(AllBecome({document}, false));
  SetWindowTextW(document, L"final.doc - Writer");  // saved under another name
  Press();
  EXPECT_TRUE(AllBecome({document}, true));
}

TEST_F(EngineDesktopTest, AnOwnedDialogGoesAndComesBackWithItsOwner) {
  FixtureProcess writer(L"writer.exe", {L"top:Document", L"owned:Find"});
  FixtureProcess other(L"calc.exe", {L"top:Calculator"});
  ASSERT_TRUE(writer.Ok()) << writer.Error();
  ASSERT_TRUE(other.Ok()) << other.Error();
  HWND document = writer.Window(L"Document"), find = writer.Window(L"Find");
  HWND calculator = other.Window(L"Calculator");
  struct Case {
    int mode;
    std::wstring list;
  };
  for (const Case& c : {Case{2, L"writer.exe"}, Case{4, L"calc.exe;explorer.exe;" + OwnExeName()}}) {
    SCOPED_TRACE(c.mode);
    UseMode(AttachModeFromStored(c.mode), c.list);
    Press();
    EXPECT_TRUE(AllBecome({document, find}, false));
    EXPECT_TRUE(Visible(calculator));
    Press();
    EXPECT_TRUE(AllBecome({document, find}, true));
    EXPECT_EQ(GetWindow(find, GW_OWNER), document);
  }
}

TEST_F(EngineDesktopTest, AProgramThatStopsAnsweringHoldsUpNeitherThePressNorTheOthers) {
  FixtureProcess writer(L"writer.exe", {L"top:Document"});
  FixtureProcess game(L"game.exe", {L"top:Game", L"top:Game chat"});
  ASSERT_TRUE(writer.Ok()) << writer.Error();
  ASSERT_TRUE(game.Ok()) << game.Error();
  HWND document = writer.Window(L"Document");
  const std::vector<HWND> games{game.Window(L"Game"), game.Window(L"Game chat")};
  UseMode(AttachMode::kBlackList, L"writer.exe;game.exe");

  PostMessageW(games[0], kHangMessage, 4000, 0);
  PumpFor(200);  // the sample is asleep now
  const double hideMs = Press();
  EXPECT_LT(hideMs, 500.0) << "the press waited on the program that does not answer";
  EXPECT_TRUE(AllBecome({document}, false, 1000));
  // Its windows go once it answers again, in the order they were asked.
  EXPECT_TRUE(AllBecome(games, false, 8000));

  PostMessageW(games[0], kHangMessage, 4000, 0);
  PumpFor(200);
  const double showMs = Press();
  EXPECT_LT(showMs, 1500.0) << "the show waited on the program that does not answer";
  EXPECT_TRUE(AllBecome({document}, true, 1000));
  EXPECT_TRUE(AllBecome(games, true, 8000));
}

// Five windows of two programs stacked alternately, one maximised, one
// minimised, the others at their own places: after a hide and a show the
// stacking, places, sizes, states and the foreground are as before.
TEST_F(EngineDesktopTest, WindowsComeBackStackedPlacedAndInTheirStates) {
  testing::RunOutsideTheWindowManager(L"writer.exe");
  testing::RunOutsideTheWindowManager(L"viewer.exe");
  struct Case {
    int mode;
    std::wstring list;
  };
  const Case cases[] = {{1, L""}, {2, L"writer.exe"}, {3, L"writer"}, {4, L"viewer.exe;explorer.exe;" + OwnExeName()}};
  FixtureProcess writer(L"writer.exe", {L"top:one - Writer", L"top:two - Writer", L"top:three - Writer"});
  FixtureProcess viewer(L"viewer.exe", {L"top:photo - Viewer", L"top:map - Viewer"});
  ASSERT_TRUE(writer.Ok()) << writer.Error();
  ASSERT_TRUE(viewer.Ok()) << viewer.Error();
  HWND w1 = writer.Window(L"one - Writer"), w2 = writer.Window(L"two - Writer"), w3 = writer.Window(L"three - Writer");
  HWND v1 = viewer.Window(L"photo - Viewer"), v2 = viewer.Window(L"map - Viewer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ShowWindow(w2, SW_RESTORE);
    ShowWindow(w3, SW_RESTORE);
    const std::vector<HWND> normal{w1, v1, v2};
    const RECT places[] = {{30, 40, 430, 340}, {90, 60, 590, 460}, {150, 200, 450, 400}};
    for (size_t i = 0; i < normal.size(); ++i) {
      const RECT& r = places[i];
      SetWindowPos(normal[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(w2, SW_MAXIMIZE);
    ShowWindow(w3, SW_MINIMIZE);
    // Stacked alternately, w1, v1, w2, v2 from the top. Under Wine, activating
    // a window does not restack it and the window manager stacks new windows a
    // moment later: each is raised until it is on top of those before it.
    const std::vector<HWND> stacked{w1, v1, w2, v2};
    for (size_t i = stacked.size(); i-- > 0;) {
      const std::vector<HWND> lower(stacked.begin() + static_cast<std::ptrdiff_t>(i), stacked.end());
      ASSERT_TRUE(PumpUntil([&] {
        SetWindowPos(stacked[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return StackOf(lower) == lower;
      }));
    }
    ASSERT_TRUE(MakeForeground(w1));
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(w2) && IsIconic(w3) && StackOf(stacked) == stacked; }, 3000))
        << "the desktop was not arranged as asked: zoomed " << IsZoomed(w2) << " iconic " << IsIconic(w3) << " stack "
        << ::testing::PrintToString(StackOf(stacked)) << " wanted " << ::testing::PrintToString(stacked);
    const std::vector<HWND> all{w1, v1, w2, v2, w3};
    const std::vector<HWND> stackBefore = StackOf(all);
    RECT zoomed{};
    GetWindowRect(w2, &zoomed);

    UseMode(AttachModeFromStored(c.mode), c.list);
    Press();
    ASSERT_TRUE(AllBecome({w1, w2, w3}, false));
    EXPECT_TRUE(Visible(v1) && Visible(v2));
    Press();
    ASSERT_TRUE(AllBecome({w1, w2, w3}, true)) << "hidden list " << engine->globals.g_lstHidden.GetCount();
    EXPECT_TRUE(PumpUntil([&] { return StackOf(all) == stackBefore && GetForegroundWindow() == w1; }, 3000))
        << "the stacking or the foreground changed: " << ::testing::PrintToString(StackOf(all)) << " was "
        << ::testing::PrintToString(stackBefore) << ", foreground " << GetForegroundWindow() << " was " << w1;
    EXPECT_TRUE(IsZoomed(w2));
    EXPECT_TRUE(IsIconic(w3));
    RECT now{};
    GetWindowRect(w2, &now);
    EXPECT_TRUE(EqualRect(&now, &zoomed));
    for (size_t i = 0; i < normal.size(); ++i) {
      GetWindowRect(normal[i], &now);
      EXPECT_TRUE(EqualRect(&now, &places[i]))
          << Narrow(testing::TextOf(normal[i])) << " moved to " << now.left << "," << now.top << "," << now.right << ","
          << now.bottom;
      EXPECT_FALSE(IsIconic(normal[i]) || IsZoomed(normal[i]));
    }
  }
}

// Three programs' windows stacked one under the other, the middle one maximised
// with a hidden window of its own program right above it (programs keep hidden
// windows anywhere in the z-order), and a fourth program's window minimised:
// the show press puts each back in its place, whichever program's thread gets
// to its placement first.
TEST_F(EngineDesktopTest, AMaximisedWindowComesBackBetweenTheWindowsItWasBetween) {
  for (const wchar_t* exe : {L"alpha.exe", L"bravo.exe", L"charlie.exe", L"delta.exe"}) {
    testing::RunOutsideTheWindowManager(exe);
  }
  FixtureProcess delta(L"delta.exe", {L"top:Delta page"});
  FixtureProcess charlie(L"charlie.exe", {L"top:Charlie page"});
  FixtureProcess bravo(L"bravo.exe", {L"top:Bravo page", L"hidden:Bravo helper"});
  FixtureProcess alpha(L"alpha.exe", {L"top:Alpha page"});
  for (const FixtureProcess* program : {&alpha, &bravo, &charlie, &delta}) {
    ASSERT_TRUE(program->Ok()) << program->Error();
  }
  HWND a = alpha.Window(L"Alpha page"), b = bravo.Window(L"Bravo page"), helper = bravo.Window(L"Bravo helper");
  HWND c = charlie.Window(L"Charlie page"), d = delta.Window(L"Delta page");
  const std::vector<HWND> all{a, b, c, d};
  auto names = [&](const std::vector<HWND>& windows) {
    std::string text;
    for (HWND w : windows) text += w == a ? "A " : w == b ? "B " : w == c ? "C " : w == d ? "D " : "? ";
    return text;
  };
  // From the bottom up: each window raised goes on top of the ones before it.
  // Programs started a moment ago may still raise their windows by themselves:
  // the arrangement counts once it has stayed for a while.
  auto arrange = [&] {
    auto arranged = [&] { return StackOf(all) == all && GetWindow(b, GW_HWNDPREV) == helper; };
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!IsIconic(d)) ShowWindow(d, SW_MINIMIZE);
      if (!IsZoomed(b)) ShowWindow(b, SW_MAXIMIZE);
      for (HWND w : {d, c, b, helper, a}) {
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      if (!PumpUntil(arranged, 1000) || !MakeForeground(a)) continue;
      testing::PumpFor(300);
      if (arranged() && GetForegroundWindow() == a) return true;
    }
    return false;
  };
  struct Case {
    int mode;
    std::wstring list;
  };
  const Case cases[] = {{2, L"alpha.exe;bravo.exe;charlie.exe;delta.exe"},
                        {3, L"alpha page;bravo page;charlie page;delta page"},
                        {4, L"explorer.exe;" + OwnExeName()}};
  for (const Case& each : cases) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("mode " + std::to_string(each.mode) + " round " + std::to_string(round));
      ASSERT_TRUE(arrange()) << "the desktop was not arranged as asked: " << names(StackOf(all));
      UseMode(AttachModeFromStored(each.mode), each.list);
      Press();
      // Carried out to the end (hide, minimise, hide in modes 3 and 4): a
      // window that was minimised looks the same when it is minimised again in
      // the middle, and a press then would take it for one on the screen.
      ASSERT_TRUE(PumpUntil([&] {
        return std::none_of(all.begin(), all.end(), Visible) &&
               (each.mode == 2 || std::all_of(all.begin(), all.end(), IsIconic));
      }));
      Press();
      ASSERT_TRUE(AllBecome(all, true));
      // In place, and still in place a moment later (nothing late moves them).
      PumpUntil([&] { return StackOf(all) == all && GetForegroundWindow() == a; }, 2000);
      testing::PumpFor(300);
      EXPECT_EQ(names(StackOf(all)), names(all));
      EXPECT_EQ(GetForegroundWindow(), a);
      EXPECT_TRUE(IsZoomed(b));
      EXPECT_TRUE(IsIconic(d));
    }
  }
}

}  // namespace
}  // namespace hidora
