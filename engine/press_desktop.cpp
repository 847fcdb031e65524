/*
 * Caches what a press learns about the desktop in EngineGlobals, so that one press asks the system
 * only once per window, thread or process. While pressRunning is set, each reader fills its cache
 * at the first call and returns the stored value after that. Outside a press every call reads the
 * desktop again, and the read flags stay false. ForgetPressDesktop empties every per-press cache,
 * which PressGuard does when a press starts and again when it ends, while the shell windows
 * persist until ForgetShellWindows. PressParent also notes visibility, which PressVisible prefers
 * until ForgetPressVisibility clears it.
 */
#include "engine/press_desktop.h"

#include <unordered_map>

#include "base/text_case.h"
#include "engine/hiding_engine.h"

namespace hidora {

// Clears every flag and map, so each reader's next call goes back to the desktop; the shell
// windows are left alone.
void ForgetPressDesktop(EngineGlobals& g) {
  g.pressForegroundRead = false;
  g.pressForeground = 0;
  g.pressThreadWindows.clear();
  g.pressWindowsTaken = false;
  g.pressWindowsCut = false;
  g.pressWindows.clear();
  g.pressZOrder.clear();
  g.pressResponding.clear();
  g.pressWindowIds.clear();
  g.pressExeNames.clear();
  g.pressVisibility.clear();
  g.pressParents.clear();
  g.pressTitles.clear();
}

void RefreshShellWindows(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  g.desktopWindow = engine.ports.desktop.GetDesktopWindow();
  g.shellWindows.clear();
  g.shellWindows.insert(g.desktopWindow);
  for (WindowHandle window : engine.ports.desktop.ShellWindows()) g.shellWindows.insert(window);
  // Drops a null handle, so a window of 0 never counts as a shell window.
  g.shellWindows.erase(0);
}

void ForgetShellWindows(EngineGlobals& g) {
  g.shellWindows.clear();
  g.desktopWindow = 0;
}

bool IsShellWindow(CHidingEngine& engine, WindowHandle window) {
  // Read at the first need and kept until the shell says it has restarted
  // (ForgetShellWindows): finding them costs a search of the desktop, which a
  // press would otherwise make before its first hide. A scan outside a press
  // reads them first itself.
  if (engine.globals.shellWindows.empty()) RefreshShellWindows(engine);
  return engine.globals.shellWindows.count(window) != 0;
}

WindowHandle DesktopWindow(CHidingEngine& engine) {
  if (engine.globals.shellWindows.empty()) RefreshShellWindows(engine);
  return engine.globals.desktopWindow;
}

WindowHandle PressForeground(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  if (g.pressRunning && g.pressForegroundRead) return g.pressForeground;
  g.pressForeground = engine.ports.desktop.GetForegroundWindow();
  // Copying pressRunning means a stored value is reused only if it was read during a press.
  g.pressForegroundRead = g.pressRunning;
  return g.pressForeground;
}

const std::vector<WindowHandle>& PressThreadWindows(CHidingEngine& engine, ThreadId thread) {
  EngineGlobals& g = engine.globals;
  auto [known, added] = g.pressThreadWindows.try_emplace(thread);
  // A new thread gets its list read; outside a press an existing entry is kept but read again at
  // every call.
  if (added || !g.pressRunning) known->second = engine.ports.desktop.ThreadWindows(thread);
  return known->second;
}

const std::vector<WindowHandle>& PressStackedWindows(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  if (g.pressRunning && g.pressWindowsTaken) return g.pressWindows;
  g.pressWindows = engine.ports.desktop.StackedWindows();
  // A fresh enumeration is uncut again, so PressTopLevelWindows trims it once more.
  g.pressWindowsCut = false;
  g.pressZOrder.clear();
  g.pressZOrder.reserve(g.pressWindows.size());
  // Maps each window to its index, e.g. the third window from the top gets 2.
  for (std::size_t place = 0; place < g.pressWindows.size(); ++place) {
    g.pressZOrder.emplace(g.pressWindows[place], static_cast<int>(place));
  }
  g.pressWindowsTaken = g.pressRunning;
  return g.pressWindows;
}

const std::vector<WindowHandle>& PressTopLevelWindows(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  PressStackedWindows(engine);
  // Only a tail is cut off: the places of the windows kept stay as they are.
  if (!g.pressWindowsCut) engine.ports.desktop.KeepTopLevelWindows(g.pressWindows);
  // Set even when the trim was skipped, so later calls on the same list never trim it twice.
  g.pressWindowsCut = true;
  return g.pressWindows;
}

int PressZOrder(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  // Outside a press the taken flag stays false, so this enumerates again at every call.
  if (!g.pressWindowsTaken) PressStackedWindows(engine);
  auto found = g.pressZOrder.find(window);
  // A window cut off the end of the list is not a top-level one.
  if (found == g.pressZOrder.end() || found->second >= static_cast<int>(g.pressWindows.size())) return -1;
  return found->second;
}

WindowHandle PressWindowAbove(CHidingEngine& engine, WindowHandle window) {
  const int place = PressZOrder(engine, window);
  // Place 0 and -1 both give 0; otherwise the entry one index up, e.g. place 3 gives
  // pressWindows[2].
  return place > 0 ? engine.globals.pressWindows[static_cast<std::size_t>(place - 1)] : 0;
}

namespace {

// A value read from the desktop once per press (every time outside a press).
template <typename Key, typename Value, typename Read>
Value ReadOncePerPress(const EngineGlobals& g, std::unordered_map<Key, Value>& cache, Key key, Read read) {
  if (!g.pressRunning) return read();
  // Inserts a default first; only a new key triggers the read, and later calls for the same key
  // return the stored value.
  auto [known, added] = cache.emplace(key, Value{});
  if (added) known->second = read();
  return known->second;
}

EngineGlobals::WindowIds WindowIdsOf(CHidingEngine& engine, WindowHandle window) {
  return ReadOncePerPress(engine.globals, engine.globals.pressWindowIds, window, [&] {
    EngineGlobals::WindowIds ids;
    // The process comes back through the out-parameter and the thread as the result.
    ids.thread = engine.ports.desktop.GetWindowThreadProcessId(window, ids.process);
    return ids;
  });
}

}  // namespace

void NoteWindowIds(CHidingEngine& engine, WindowHandle window, ThreadId thread, ProcessId process) {
  // Ignored outside a press; overwrites any ids already read for the window.
  if (engine.globals.pressRunning) engine.globals.pressWindowIds[window] = {thread, process};
}

ThreadId WindowThread(CHidingEngine& engine, WindowHandle window) { return WindowIdsOf(engine, window).thread; }

ProcessId WindowProcess(CHidingEngine& engine, WindowHandle window) { return WindowIdsOf(engine, window).process; }

std::wstring ProcessExeNameLower(CHidingEngine& engine, ProcessId process) {
  // Process 0 gives an empty name without asking the desktop or touching the cache.
  if (process == 0) return {};
  return ReadOncePerPress(engine.globals, engine.globals.pressExeNames, process, [&] {
    std::wstring name = engine.ports.desktop.ProcessExeName(process);
    LowerCaseInPlace(name);
    return name;
  });
}

WindowHandle PressParent(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  // Outside a press the plain parent is read and no visibility is noted.
  if (!g.pressRunning) return engine.ports.desktop.GetParent(window);
  auto known = g.pressParents.find(window);
  if (known != g.pressParents.end()) return known->second;
  bool visible = false;
  const WindowHandle parent = engine.ports.desktop.GetParentAndVisibility(window, visible);
  // One call gives parent and visibility; a cloaked window is noted as hidden, as WindowOnScreen
  // would judge it.
  g.pressVisibility[window] = visible && !engine.ports.desktop.IsWindowCloaked(window);
  g.pressParents.emplace(window, parent);
  return parent;
}

std::wstring PressTitle(CHidingEngine& engine, WindowHandle window) {
  return ReadOncePerPress(engine.globals, engine.globals.pressTitles, window,
                          [&] { return engine.ports.desktop.GetWindowTitle(window); });
}

std::optional<std::wstring> TitleReadThisPress(const CHidingEngine& engine, WindowHandle window) {
  // Only the cache is consulted, so outside a press, or before this press read the title, the
  // result is nullopt.
  auto known = engine.globals.pressTitles.find(window);
  if (known == engine.globals.pressTitles.end()) return std::nullopt;
  return known->second;
}

bool PressVisible(CHidingEngine& engine, WindowHandle window) {
  const EngineGlobals& g = engine.globals;
  auto noted = g.pressVisibility.find(window);
  if (noted != g.pressVisibility.end()) return noted->second;
  // Not noted by PressParent: read now and not stored.
  return WindowOnScreen(engine.ports.desktop, window);
}

bool WindowOnScreen(DesktopPort& desktop, WindowHandle window) {
  // Cloaking is asked only of a visible window: most windows a press meets
  // are hidden ones, and they cost nothing more.
  return desktop.IsWindowVisible(window) && !desktop.IsWindowCloaked(window);
}

void ForgetPressVisibility(EngineGlobals& g) { g.pressVisibility.clear(); }

bool ProgramAnswers(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  const ThreadId thread = WindowThread(engine, window);
  if (thread == 0) return false;  // gone: nothing to wait for
  // Cached by thread, so every window of one thread gets the answer asked of the first window
  // seen.
  return ReadOncePerPress(g, g.pressResponding, thread, [&] { return engine.ports.desktop.IsResponding(window); });
}

}  // namespace hidora
