// Press latency on the real desktop: from the key press (SendInput of
// Ctrl+Shift+A) to the last target window hidden, against a bare loop of the
// same ShowWindow calls on the same windows. The ratio says what the hot key's
// delivery and the engine's own work (snapshots, enumeration, module names) add
// to the show calls that any hiding must make.
//
// One line per measurement:
//   latency mode=N windows=W ratio=R
// followed by the raw times in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/hiding_engine.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "framework/window.h"
#include "journal/journal_keeper.h"
#include "platform/fake/fake_mixer.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/hotkey_registrar_win32.h"
#include "platform/win32/journal_store_win32.h"
#include "platform/win32/prompts_win32.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "settings/hotkey_info.h"
#include "support/clock_ms.h"
#include "support/fixture_process.h"
#include "support/key_input.h"
#include "support/message_pump.h"

namespace hidora {
namespace {

using testing::FixtureProcess;
using testing::PumpFor;
using testing::PumpUntil;

// More than the 11 the goal asks for: on a machine that is never quite quiet,
// a median of 21 moves less from run to run. A hide of a few windows takes a
// few milliseconds, which the machine's own stalls move by a tenth from one
// round to the next: such a scenario takes twice the rounds.
constexpr int kRepetitions = 21;
constexpr int kRepetitionsForFewWindows = 41;
constexpr std::size_t kFewWindows = 5;
// Presses made with every port call timed, after the timed ones.
constexpr int kTallyPresses = 5;
constexpr wchar_t kHostClass[] = L"HidoraLatencyMainWindow";

using testing::NowMs;

// Polls without sleeping: the times measured are a few milliseconds, and a
// sleeping wait would round them up to its tick. Nor does it poll flat out:
// each poll is a few calls to the Wine server, which also carries every call of
// the programs whose windows are going, and a poller that never lets up slowed
// the very hides it timed (a posted hide of fifty windows by a fifth, more than
// the calls that wait for each hide). Between two polls it only yields the
// processor, for a tenth of a millisecond.
bool SpinUntil(const std::function<bool()>& done, unsigned timeoutMs) {
  constexpr double kPollEveryMs = 0.1;
  const double deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    testing::PumpPending();
    if (done()) return true;
    const double nextPoll = NowMs() + kPollEveryMs;
    while (NowMs() < nextPoll) SwitchToThread();
  }
  return done();
}

class HotKeyHost : public CWindow {
 public:
  CHidingEngine* engine = nullptr;
  int hotKeysHandled = 0;
  double handlerStartMs = 0;  // when the last WM_HOTKEY reached the window
  double handlerMs = 0;       // and how long the engine took with it

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HOTKEY) {
      handlerStartMs = NowMs();
      if (engine) engine->OnHotKey(static_cast<int>(wParam));
      handlerMs = NowMs() - handlerStartMs;
      ++hotKeysHandled;
      return 0;
    }
    return CWindow::OnMessage(message, wParam, lParam);
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

bool AllVisible(const std::vector<HWND>& windows, bool visible) {
  return std::all_of(windows.begin(), windows.end(),
                     [&](HWND w) { return (IsWindowVisible(w) != FALSE) == visible; });
}

std::string Join(const std::vector<double>& values) {
  std::string out;
  char buffer[32];
  for (double v : values) {
    std::snprintf(buffer, sizeof(buffer), "%s%.2f", out.empty() ? "" : " ", v);
    out += buffer;
  }
  return out;
}

// The real desktop with the time spent in each kind of port call added up, to
// show where a press goes.
class TimedDesktop final : public DesktopPort {
 public:
  struct Tally {
    int calls = 0;
    double ms = 0;
  };
  std::map<std::string, Tally> tallies;
  // Only the presses made for the tally count: the clock and the tally cost
  // time of their own, which the timed presses must not carry.
  bool counting = false;
  bool watching = false;       // a press is under way: its first show command is noted
  double firstHideAtMs = -1;   // when that press posted its first show command
  double timedMs = 0;          // a counted press's time in port calls so far
  double callsBeforeFirstHideMs = 0;  // and up to its first show command
  std::size_t listedCount = 0;  // how many windows the last enumeration met

  // Runs one port call and adds its time to the call's tally (defined before the
  // calls: its return type is deduced).
  template <typename F>
  auto Time(const char* name, F&& call) {
    if (!counting) return call();
    const double start = NowMs();
    auto result = call();
    const double took = NowMs() - start;
    Tally& tally = tallies[name];
    ++tally.calls;
    tally.ms += took;
    timedMs += took;
    return result;
  }

  std::vector<WindowHandle> StackedWindows() override {
    std::vector<WindowHandle> windows = Time("StackedWindows", [&] { return real_.StackedWindows(); });
    listedCount = windows.size();
    return windows;
  }
  void KeepTopLevelWindows(std::vector<WindowHandle>& windows) override {
    Time("KeepTopLevelWindows", [&] { real_.KeepTopLevelWindows(windows); return 0; });
  }
  WindowHandle GetParent(WindowHandle w) override { return Time("GetParent", [&] { return real_.GetParent(w); }); }
  std::wstring GetWindowTitle(WindowHandle w) override { return Time("GetWindowTitle", [&] { return real_.GetWindowTitle(w); }); }
  ThreadId GetWindowThreadId(WindowHandle w) override { return Time("GetWindowThreadId", [&] { return real_.GetWindowThreadId(w); }); }
  ProcessId GetWindowProcessId(WindowHandle w) override { return Time("GetWindowProcessId", [&] { return real_.GetWindowProcessId(w); }); }
  ThreadId GetWindowThreadProcessId(WindowHandle w, ProcessId& p) override {
    return Time("GetWindowThreadProcessId", [&] { return real_.GetWindowThreadProcessId(w, p); });
  }
  bool IsWindow(WindowHandle w) override { return Time("IsWindow", [&] { return real_.IsWindow(w); }); }
  bool IsWindowVisible(WindowHandle w) override { return Time("IsWindowVisible", [&] { return real_.IsWindowVisible(w); }); }
  bool IsWindowCloaked(WindowHandle w) override { return Time("IsWindowCloaked", [&] { return real_.IsWindowCloaked(w); }); }
  ProcessId FramedAppProcess(WindowHandle w) override {
    return Time("FramedAppProcess", [&] { return real_.FramedAppProcess(w); });
  }
  bool MonitorWorkArea(const WindowRect& r, bool nearest, WindowRect& work) override {
    return Time("MonitorWorkArea", [&] { return real_.MonitorWorkArea(r, nearest, work); });
  }
  WindowHandle GetParentAndVisibility(WindowHandle w, bool& visible) override {
    return Time("GetParentAndVisibility", [&] { return real_.GetParentAndVisibility(w, visible); });
  }
  void ShowWindow(WindowHandle w, int command) override {
    Time("ShowWindow", [&] { real_.ShowWindow(w, command); return 0; });
  }
  WindowHandle GetForegroundWindow() override { return Time("GetForegroundWindow", [&] { return real_.GetForegroundWindow(); }); }
  void SetForegroundWindow(WindowHandle w) override {
    Time("SetForegroundWindow", [&] { real_.SetForegroundWindow(w); return 0; });
  }
  std::vector<ProcessEntry> ProcessSnapshot() override { return Time("ProcessSnapshot", [&] { return real_.ProcessSnapshot(); }); }
  std::wstring FirstModuleName(ProcessId p) override { return Time("FirstModuleName", [&] { return real_.FirstModuleName(p); }); }
  std::wstring ProcessExeName(ProcessId p) override { return Time("ProcessExeName", [&] { return real_.ProcessExeName(p); }); }
  std::uint64_t ProcessStartTime(ProcessId p) override { return Time("ProcessStartTime", [&] { return real_.ProcessStartTime(p); }); }
  WindowHandle GetOwner(WindowHandle w) override { return Time("GetOwner", [&] { return real_.GetOwner(w); }); }
  WindowHandle GetDesktopWindow() override { return Time("GetDesktopWindow", [&] { return real_.GetDesktopWindow(); }); }
  std::vector<WindowHandle> ShellWindows() override { return Time("ShellWindows", [&] { return real_.ShellWindows(); }); }
  void ShowWindowAsync(WindowHandle w, int command) override {
    if (watching && firstHideAtMs < 0) {
      firstHideAtMs = NowMs();
      callsBeforeFirstHideMs = timedMs;
    }
    Time("ShowWindowAsync", [&] { real_.ShowWindowAsync(w, command); return 0; });
  }
  bool IsResponding(WindowHandle w) override { return Time("IsResponding", [&] { return real_.IsResponding(w); }); }
  std::vector<WindowHandle> ThreadWindows(ThreadId t) override { return Time("ThreadWindows", [&] { return real_.ThreadWindows(t); }); }
  void PlaceBelow(WindowHandle w, WindowHandle above) override {
    Time("PlaceBelow", [&] { real_.PlaceBelow(w, above); return 0; });
  }
  void PlaceBelowAsync(WindowHandle w, WindowHandle above) override {
    Time("PlaceBelowAsync", [&] { real_.PlaceBelowAsync(w, above); return 0; });
  }
  bool GetWindowPlacement(WindowHandle w, WindowPlacement& p) override {
    return Time("GetWindowPlacement", [&] { return real_.GetWindowPlacement(w, p); });
  }
  void SetWindowPlacement(WindowHandle w, const WindowPlacement& p) override {
    Time("SetWindowPlacement", [&] { real_.SetWindowPlacement(w, p); return 0; });
  }

 private:
  Win32Desktop real_;
};

// Ctrl and Shift held down, as a person holds them for the hot key, until the
// end of the scope: the focused program has them a moment before anything
// else happens, as it has before the hot key's letter goes down.
class ModifiersHeld {
 public:
  ModifiersHeld() : ok_(testing::SendKeys({VK_CONTROL, VK_SHIFT}, false)) { PumpFor(50); }
  ~ModifiersHeld() {
    if (ok_) testing::SendKeys({VK_SHIFT, VK_CONTROL}, true);
  }
  ModifiersHeld(const ModifiersHeld&) = delete;
  ModifiersHeld& operator=(const ModifiersHeld&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

// The engine on a hidden main window that holds the real main hot key.
class Rig {
 public:
  // The list serves as the blacklist (mode 2), the white list (mode 4) and the
  // keywords (mode 3).
  explicit Rig(AttachMode attachType, const std::wstring& blackList) {
    config.nAttachType = attachType;
    config.strBlackList = blackList;
    config.strWhiteList = blackList;
    CWindow::RegisterWindowClass(kHostClass);
    host.Create(kHostClass, L"Hidora", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100);
    tray.FindTrayToolBar();
    engine = std::make_unique<CHidingEngine>(EnginePorts{desktop, prompts, tray, mixer}, config);
    engine->globals.g_hMainWnd = reinterpret_cast<WindowHandle>(host.GetHwnd());
    std::wstring keyList = blackList + L";";
    for (wchar_t& c : keyList) c = static_cast<wchar_t>(towlower(c));
    engine->globals.g_strKeyList = keyList;
    host.engine = engine.get();
    FormatHotKeyText(kHotKeyControl | kHotKeyShift, hkMain, 'A');
    RegisterHotKeyPair(registrar, kIdMainKey, reinterpret_cast<WindowHandle>(host.GetHwnd()), hkMain);
  }
  ~Rig() { UnregisterHotKeyPair(registrar, hkMain); }

  // Presses the key and returns when the condition holds; -1 on a timeout.
  // As a person presses it: Ctrl and Shift go down first and reach the focused
  // program before A does, and the keys come up long after the windows are
  // gone. The time runs from A going down.
  double PressUntil(const std::function<bool()>& done) {
    const int before = host.hotKeysHandled;
    const ModifiersHeld modifiers;
    if (!modifiers.Ok()) return -1;
    const double start = lastPressStartMs = NowMs();
    const bool pressed = testing::SendKeys({'A'}, false);
    struct ReleaseKey {
      ~ReleaseKey() { testing::SendKeys({'A'}, true); }
    } release;
    if (!pressed) return -1;
    // The key reaches a program that waits for it in its message loop, as the
    // program's own main window does; a loop that also polled the windows
    // would see it only between two polls.
    const double deadline = NowMs() + 10000;
    while (host.hotKeysHandled == before && NowMs() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      testing::PumpPending();
    }
    double end = -1;
    SpinUntil(
        [&] {
          if (host.hotKeysHandled > before && done()) {
            end = NowMs();
            return true;
          }
          return false;
        },
        10000);
    return end < 0 ? -1 : end - start;
  }

  double lastPressStartMs = 0;  // when the last press's A went down
  CConfigInfo config;
  TimedDesktop desktop;
  Win32Prompts prompts;
  Win32TrayToolbar trayPort;
  CTrayIconToolBarCtrl tray{trayPort};
  FakeMixer mixer;
  Win32HotKeyRegistrar registrar;
  CHotKeyInfo hkMain;
  HotKeyHost host;
  std::unique_ptr<CHidingEngine> engine;
};

bool MakeForeground(HWND window) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    SetForegroundWindow(window);
    if (PumpUntil([&] { return GetForegroundWindow() == window; }, 1000)) {
      PumpFor(100);
      if (GetForegroundWindow() == window) return true;
    }
  }
  return false;
}

struct Program {
  std::wstring exeName;
  std::vector<std::wstring> windowArgs;
};

struct Scenario {
  int mode;
  std::vector<Program> programs;
  std::wstring list;              // the blacklist, the white list or the keywords
  std::vector<int> hideCommands;  // the engine's hide sequence for one window
  std::vector<int> showCommands;  // and its show sequence (not timed)
  bool journal = false;           // the press writes the journal of hidden windows, as the program's does
};

// The scenario's windows in the z-order they have now, topmost first.
std::vector<HWND> InZOrder(const std::vector<HWND>& windows) {
  std::vector<HWND> ordered;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (std::find(windows.begin(), windows.end(), w) != windows.end()) ordered.push_back(w);
  }
  return ordered;
}

double Floor3(double a, double b, double c) { return std::min(a, std::min(b, c)); }

bool Measure(const Scenario& scenario) {
  std::vector<std::unique_ptr<FixtureProcess>> apps;
  std::vector<HWND> windows;
  for (const Program& program : scenario.programs) {
    // As the engine tests run theirs.
    testing::RunOutsideTheWindowManager(program.exeName);
    // The sample programs end by themselves after a minute unless told to
    // live longer: a scenario's rounds take longer than that.
    std::vector<std::wstring> args{L"--timeout", L"900"};
    args.insert(args.end(), program.windowArgs.begin(), program.windowArgs.end());
    apps.push_back(std::make_unique<FixtureProcess>(program.exeName, args, 30000));
    if (!apps.back()->Ok()) {
      std::printf("latency mode=%d: sample program did not start: %s\n", scenario.mode, apps.back()->Error().c_str());
      return false;
    }
    for (HWND w : apps.back()->AllWindows()) windows.push_back(w);
  }
  Rig rig(AttachModeFromStored(scenario.mode), scenario.list);
  // The journal in a folder of its own, written before each hide and after
  // each press that changed what is owed.
  Win32JournalStore journalStore({testing::NewScratchFolder(L"hidora-bench-journal")}, GetCurrentProcessId());
  JournalKeeper journal(rig.desktop, journalStore, CurrentJournalWriter(), ComputerName());
  if (scenario.journal) rig.engine->ports.journal = &journal;

  const bool minimises = std::find(scenario.hideCommands.begin(), scenario.hideCommands.end(), SW_MINIMIZE) !=
                         scenario.hideCommands.end();
  // A hide is through once every window is hidden and, for a sequence with a
  // minimise step, minimised: only then may the windows be shown again.
  auto hideThrough = [&] {
    return std::all_of(windows.begin(), windows.end(),
                       [&](HWND w) { return !IsWindowVisible(w) && (!minimises || IsIconic(w)); });
  };
  auto showAll = [&] {
    for (HWND window : InZOrder(windows)) {
      SetForegroundWindow(window);
      for (int command : scenario.showCommands) ShowWindow(window, command);
    }
    PumpFor(300);  // the window manager finishes with the shown windows
  };
  auto hiddenNow = [&] { return AllVisible(windows, false); };
  // Every loop and the press start from the same state: the windows stacked
  // in the order they were opened, the first one on top and focused (mode 1
  // takes the focused window). The shows between them leave the last window
  // shown on top, so the order would otherwise turn over from one loop to the
  // next, and which window goes first changes what the hides cost.
  // The window manager may still be handling the last shows (an activation
  // that raises a window late): a stacking that did not hold is tried again.
  auto settle = [&] {
    bool focused = false;
    for (int attempt = 0; attempt < 5; ++attempt) {
      for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      focused = MakeForeground(windows.front());
      if (focused && InZOrder(windows) == windows) return true;
      PumpFor(200);
    }
    const std::vector<HWND> order = InZOrder(windows);
    std::size_t firstWrong = 0;
    while (firstWrong < order.size() && firstWrong < windows.size() && order[firstWrong] == windows[firstWrong]) {
      ++firstWrong;
    }
    std::printf("latency mode=%d: could not stack and focus the sample windows (%s; %d of %d stacked in order)\n",
                scenario.mode, focused ? "focused" : "the first one never came to the front",
                static_cast<int>(firstWrong), static_cast<int>(windows.size()));
    return false;
  };

  // One bare loop from the settled state, its time in milliseconds (-1, with
  // the reason printed, when it does not get through); the windows are shown
  // again after it. The keys of the hot key are held down, as they are when
  // the engine hides: the programs whose windows go have them.
  enum class BareLoop { kTopDown, kBottomUp, kPosted };
  auto bareLoop = [&](BareLoop kind) {
    if (!settle()) return -1.0;
    std::vector<HWND> order = InZOrder(windows);
    if (kind != BareLoop::kTopDown) std::reverse(order.begin(), order.end());
    double took = -1;
    {
      const ModifiersHeld modifiers;
      const double start = NowMs();
      for (HWND window : order) {
        for (int command : scenario.hideCommands) {
          if (kind == BareLoop::kPosted) {
            ShowWindowAsync(window, command);
          } else {
            ShowWindow(window, command);
          }
        }
      }
      if (kind == BareLoop::kPosted && !SpinUntil(hiddenNow, 10000)) {
        std::printf("latency mode=%d: the posted loop did not hide every window\n", scenario.mode);
        return -1.0;
      }
      took = NowMs() - start;
      SpinUntil(hideThrough, 10000);
    }
    showAll();
    return took;
  };

  // What one hiding press took, in milliseconds.
  struct HidePress {
    double press = -1;          // key to the last window hidden
    double delivery = 0;        // key to WM_HOTKEY
    double engine = 0;          // the engine's handling of the key
    double firstHide = 0;       // the engine's start to its first hide posted
    double callsBeforeFirstHide = 0;  // of which in port calls (tallied presses only)
  };
  // One press that hides and one that shows again; false, with the reason
  // printed, when either does not get through.
  auto pressHideAndShow = [&](bool tally, HidePress& hide) {
    if (!settle()) return false;
    rig.desktop.counting = tally;
    rig.desktop.watching = true;
    rig.desktop.firstHideAtMs = -1;
    rig.desktop.timedMs = 0;
    const double press = rig.PressUntil(hiddenNow);
    rig.desktop.counting = false;
    rig.desktop.watching = false;
    hide = {press, rig.host.handlerStartMs - rig.lastPressStartMs, rig.host.handlerMs,
            rig.desktop.firstHideAtMs - rig.host.handlerStartMs, rig.desktop.callsBeforeFirstHideMs};
    if (press < 0) {
      std::printf("latency mode=%d: the press did not hide every window\n", scenario.mode);
      return false;
    }
    if (!SpinUntil(hideThrough, 10000)) {
      int visible = 0, iconic = 0;
      for (HWND w : windows) {
        visible += IsWindowVisible(w) ? 1 : 0;
        iconic += IsIconic(w) ? 1 : 0;
      }
      std::printf("latency mode=%d: the press's hide did not end (%d visible, %d minimised of %d)\n", scenario.mode,
                  visible, iconic, static_cast<int>(windows.size()));
      return false;
    }
    // Wine reports a window hidden a moment before its program is through
    // with the hide: the show press waits as a user's would.
    PumpFor(300);
    // The next press shows them again (not timed).
    if (rig.PressUntil([&] { return AllVisible(windows, true); }) < 0) {
      int visible = 0;
      for (HWND w : windows) visible += IsWindowVisible(w) ? 1 : 0;
      std::printf("latency mode=%d: the second press did not show every window (%d of %d visible, %d owed, %d keys, %d candidates)\n",
                  scenario.mode, visible, static_cast<int>(windows.size()),
                  static_cast<int>(rig.engine->globals.g_lstHidden.GetCount()), rig.host.hotKeysHandled,
                  static_cast<int>(rig.engine->globals.g_lstCandidate.GetCount()));
      for (WindowHandle c : rig.engine->globals.g_lstCandidate) {
        HWND w = reinterpret_cast<HWND>(c);
        if (std::find(windows.begin(), windows.end(), w) != windows.end()) continue;
        wchar_t title[128] = {};
        GetWindowTextW(w, title, 128);
        std::printf("  other candidate %p visible %d title %ls\n", static_cast<void*>(w), IsWindowVisible(w) ? 1 : 0, title);
      }
      return false;
    }
    PumpFor(300);
    return true;
  };

  std::vector<double> pressTimes, floorTimes, topDownTimes, bottomUpTimes, postedTimes;
  std::vector<double> deliveryTimes;  // key press to WM_HOTKEY
  std::vector<double> engineTimes;    // the engine's handling of the press
  std::vector<double> firstHideTimes; // the engine's start to its first hide posted
  std::vector<double> callsBeforeFirstHide;  // of which in port calls
  std::vector<double> firstHideToHidden;     // the first hide posted to the last window hidden
  const int rounds = windows.size() <= kFewWindows ? kRepetitionsForFewWindows : kRepetitions;
  for (int round = 0; round < rounds; ++round) {
    // The bare loops, each from the same state: the engine's hide calls and
    // nothing else, from the top of the z-order, from the bottom, and posted.
    const double topDown = bareLoop(BareLoop::kTopDown);
    const double bottomUp = bareLoop(BareLoop::kBottomUp);
    const double posted = bareLoop(BareLoop::kPosted);
    if (topDown < 0 || bottomUp < 0 || posted < 0) return false;

    // The press: key to the last window hidden.
    HidePress hide;
    if (!pressHideAndShow(false, hide)) return false;
    pressTimes.push_back(hide.press);
    topDownTimes.push_back(topDown);
    bottomUpTimes.push_back(bottomUp);
    postedTimes.push_back(posted);
    floorTimes.push_back(Floor3(topDown, bottomUp, posted));
    deliveryTimes.push_back(hide.delivery);
    engineTimes.push_back(hide.engine);
    firstHideTimes.push_back(hide.firstHide);
    firstHideToHidden.push_back(hide.press - hide.delivery - hide.firstHide);
  }
  // Then a few presses with every port call timed, for the tally.
  for (int round = 0; round < kTallyPresses; ++round) {
    HidePress hide;
    if (!pressHideAndShow(true, hide)) return false;
    callsBeforeFirstHide.push_back(hide.callsBeforeFirstHide);
  }

  const double pressMedian = Median(pressTimes);
  const double floorMedian = Median(floorTimes);
  std::printf("latency mode=%d windows=%d %sratio=%.2f\n", scenario.mode, static_cast<int>(windows.size()),
              scenario.journal ? "journal=on " : "", floorMedian > 0 ? pressMedian / floorMedian : 0.0);
  std::printf("  press-to-hidden   median_ms=%.2f all_ms=[%s]\n", pressMedian, Join(pressTimes).c_str());
  std::printf("  floor (best loop) median_ms=%.2f all_ms=[%s]\n", floorMedian, Join(floorTimes).c_str());
  std::printf("  bare loops median_ms: top-down %.2f, bottom-up %.2f, posted %.2f\n", Median(topDownTimes),
              Median(bottomUpTimes), Median(postedTimes));
  std::printf(
      "  of the press: key-to-hotkey median_ms=%.2f, engine median_ms=%.2f (first hide posted after %.2f; in the "
      "tallied presses, %.2f in port calls before it)\n",
      Median(deliveryTimes), Median(engineTimes), Median(firstHideTimes), Median(callsBeforeFirstHide));
  std::printf("  first hide posted to last window hidden median_ms=%.2f all_ms=[%s]\n", Median(firstHideToHidden),
              Join(firstHideToHidden).c_str());
  std::printf("  posted loop all_ms=[%s]\n", Join(postedTimes).c_str());
  std::printf("  engine's port calls per press (mean):");
  for (const auto& [name, tally] : rig.desktop.tallies) {
    std::printf(" %s %dx %.2fms;", name.c_str(), tally.calls / kTallyPresses, tally.ms / kTallyPresses);
  }
  std::printf(" (%d windows in the desktop's list)\n", static_cast<int>(rig.desktop.listedCount));
  std::fflush(stdout);
  return true;
}

std::wstring OwnExeName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name = path;
  return name.substr(name.find_last_of(L"\\/") + 1);
}

}  // namespace
}  // namespace hidora

// With a mode number as argument, runs that mode's scenario only.
int main(int argc, char** argv) {
  const int onlyMode = argc > 1 ? std::atoi(argv[1]) : -1;
  using hidora::Program;
  using hidora::Scenario;
  std::vector<Program> tenPrograms;
  for (int i = 0; i < 10; ++i) {
    tenPrograms.push_back({L"tool" + std::to_wstring(i) + L".exe", {L"many:5:Tool " + std::to_wstring(i) + L" page "}});
  }
  const Scenario scenarios[] = {
      // Mode 1: the focused window and a second window of its thread; hidden
      // with hide, minimise, hide and shown with restore.
      {1, {{L"editor.exe", {L"top:Document", L"top:Document tools"}}}, L"", {SW_HIDE, SW_MINIMIZE, SW_HIDE}, {SW_RESTORE}},
      // Mode 2: fifty windows of a blacklisted program; one hide each, shown
      // with minimise and restore.
      {2, {{L"NOTEPAD.EXE", {L"many:50:Page "}}}, L"notepad.exe", {SW_HIDE}, {SW_MINIMIZE, SW_RESTORE}},
      // Mode 3: fifty windows found by a title keyword.
      {3, {{L"report.exe", {L"many:50:Quarterly report "}}}, L"quarterly report", {SW_HIDE, SW_MINIMIZE, SW_HIDE},
       {SW_RESTORE}},
      // Mode 4: ten programs of five windows each, none on the white list.
      {4, tenPrograms, L"explorer.exe;" + hidora::OwnExeName(), {SW_HIDE, SW_MINIMIZE, SW_HIDE}, {SW_RESTORE}},
  };
  bool ok = true;
  // Each mode without the journal, then with it written, as the program
  // writes it.
  for (const bool journal : {false, true}) {
    for (Scenario scenario : scenarios) {
      scenario.journal = journal;
      if (onlyMode < 0 || scenario.mode == onlyMode) ok = hidora::Measure(scenario) && ok;
    }
  }
  return ok ? 0 : 1;
}
