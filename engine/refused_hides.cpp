#include "engine/refused_hides.h"

#include <algorithm>
#include <unordered_map>

#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/press_steps.h"
#include "engine/program_names.h"

namespace hidora {

namespace {

// A program answers a message sent to it after it has handled the show
// commands queued before it. A few answers in a row leave no doubt that a
// window still on the screen had its hide handled and ignored.
constexpr int kAnswersBeforeJudging = 3;

// Whether the window is still on the screen after its program has answered
// (a program that does not answer is not judged: its hide waits in its queue).
bool StillShownAfterAnswers(CHidingEngine& engine, WindowHandle window,
                            std::unordered_map<ThreadId, bool>& answering) {
  DesktopPort& desktop = engine.ports.desktop;
  const ThreadId thread = WindowThread(engine, window);
  for (int answer = 0; answer < kAnswersBeforeJudging; ++answer) {
    if (!WindowOnScreen(desktop, window)) return false;
    auto [known, added] = answering.try_emplace(thread, true);
    if (!known->second) return false;
    known->second = desktop.IsResponding(window);
    if (!known->second) return false;
  }
  return WindowOnScreen(desktop, window);
}

// The window back as the user left it, in case its hide was only late: a show
// posted after the hide undoes it, and changes nothing where the program drops
// both.
void UndoLateHide(CHidingEngine& engine, WindowHandle window) {
  DesktopPort& desktop = engine.ports.desktop;
  const EngineGlobals& g = engine.globals;
  auto found = g.hiddenRecords.find(window);
  if (found == g.hiddenRecords.end()) return;
  const WindowPlacement& saved = found->second.placement;
  desktop.ShowWindowAsync(window, saved.Minimized()   ? kSwShowMinNoActive
                                  : saved.Maximized() ? kSwShowMaximized
                                                      : kSwShowNoActivate);
  for (const auto& [owned, record] : g.hiddenRecords) {
    if (record.hiddenWith == window) desktop.ShowWindowAsync(owned, kSwShowNa);
  }
}

}  // namespace

std::size_t TakeBackRefusedHides(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  if (g.hidesToConfirm.empty()) return 0;
  // Visibility was noted before the hides went out.
  ForgetPressVisibility(g);
  std::unordered_map<ThreadId, bool> answering;
  std::size_t refused = 0;
  std::erase_if(g.refusedWindows, [&](WindowHandle window) { return !engine.ports.desktop.IsWindow(window); });
  for (WindowHandle window : g.hidesToConfirm) {
    if (!g.g_lstHidden.Contains(window) || !StillShownAfterAnswers(engine, window, answering)) {
      g.refusedWindows.erase(window);
      continue;
    }
    ++refused;
    g.refusedWindows.insert(window);
    UndoLateHide(engine, window);
    g.g_lstHidden.Remove(window);
    if (engine.config.bHideTrayIcon) SetProcessIconVisible(engine, window, true);
    const std::wstring program =
        WindowProgramName(engine, window, engine.ports.desktop.ProcessExeName(WindowProcess(engine, window)));
    if (!program.empty() &&
        std::find(g.refusedPrograms.begin(), g.refusedPrograms.end(), program) == g.refusedPrograms.end()) {
      g.refusedPrograms.push_back(program);
    }
  }
  g.hidesToConfirm.clear();
  // Nothing the press hid is hidden: the sound comes back as a show brings it.
  if (refused != 0 && g.g_lstHidden.IsEmpty()) UnmuteAfterShow(engine);
  return refused;
}

bool RefusedBefore(const CHidingEngine& engine, WindowHandle window) {
  return engine.globals.refusedWindows.count(window) != 0;
}

std::wstring RefusedProgramsNotice(const std::vector<std::wstring>& programs) {
  if (programs.empty()) return {};
  // The tip holds about a hundred characters: two names at most.
  constexpr std::size_t kNamesShown = 2;
  std::wstring names = programs[0];
  if (programs.size() == 2) names += L" and " + programs[1];
  if (programs.size() > kNamesShown) {
    names += L", " + programs[1] + L" and " + std::to_wstring(programs.size() - kNamesShown) + L" more";
  }
  const bool one = programs.size() == 1;
  return L"Not hidden: " + names + (one ? L" runs" : L" run") +
         L" as administrator. Start Hidora as administrator to hide " + (one ? L"it." : L"them.");
}

}  // namespace hidora
