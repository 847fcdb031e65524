// Modes 0 and 3: windows found by title keywords. Mode 0 toggles the windows
// associated once by the mode button; mode 3 searches the titles again at every
// press.
#include <vector>

#include "engine/hiding_engine.h"
#include "engine/mode_routines.h"
#include "engine/press_steps.h"
#include "engine/refused_hides.h"
#include "engine/window_batches.h"
#include "engine/window_records.h"

namespace hidora {

namespace {

// Both return false when the press must stop.
bool HideTitledWindow(CHidingEngine& engine, const PressLocals& press, HideBatch& hide, WindowHandle window) {
  if (engine.LastIdIsShowKey()) return false;
  hide.Add(window, kSingleWindowHide);
  engine.globals.g_lstHidden.AddTail(window);
  if (engine.config.bHideTrayIcon) SetProcessIconVisible(engine, window, false);
  MuteAfterHide(engine, press);
  return true;
}

bool ShowTitledWindow(CHidingEngine& engine, PressLocals& press, ShowBatch& show, WindowHandle window) {
  if (!engine.AskPassword(press.passwordAsked)) return false;
  // It leaves the hidden list, and its icon and the sound come back, once its
  // show went out (AfterWindowShown).
  show.Add(window, kSingleWindowShow);
  return true;
}

bool MainKeyMayNotShow(const CHidingEngine& engine) {
  return engine.config.bUseSpecialKeyShow && !engine.LastIdIsShowKey();
}

}  // namespace

void ToggleAssociated(CHidingEngine& engine) {
  DesktopPort& desktop = engine.ports.desktop;
  EngineGlobals& g = engine.globals;
  PressLocals press = BeginPress(engine);
  if (g.g_lstCandidate.IsEmpty()) {
    engine.ports.prompts.ShowTip(L"请先关联程序");
    return;
  }
  // Each associated window is decided by its own visibility.
  const std::vector<WindowHandle> associated = g.g_lstCandidate.Items();
  HideBatch hide(engine);
  ShowBatch show(engine, [&engine](WindowHandle window) { AfterWindowShown(engine, window); });
  for (WindowHandle window : associated) {
    if (!desktop.IsWindow(window)) {  // closed since the association
      g.g_lstHidden.Remove(window);
      continue;
    }
    if (ShownNow(engine, window)) {
      if (!HideTitledWindow(engine, press, hide, window)) return;
      continue;
    }
    if (MainKeyMayNotShow(engine)) return;
    // Before the first press nothing has been hidden yet: a single associated
    // window that is already hidden (sent to the notification area by its
    // program) is shown, so that the first press brings it up.
    const bool owed = engine.bFirstPress ? associated.size() == 1 : g.g_lstHidden.Contains(window);
    if (!owed) continue;
    if (!ShowTitledWindow(engine, press, show, window)) return;
  }
}

void ToggleTitleSearch(CHidingEngine& engine) {
  DesktopPort& desktop = engine.ports.desktop;
  EngineGlobals& g = engine.globals;
  PressLocals press = BeginPress(engine);
  g.g_lstCandidate.RemoveAll();
  CollectTitleMatches(engine);
  // A window hidden by this program is shown again whatever its title says now
  // (a document saved under another name, a browser tab that changed).
  for (WindowHandle held : g.g_lstHidden.Items()) g.g_lstCandidate.AddTail(held);
  if (g.g_lstCandidate.IsEmpty()) return;

  const std::vector<WindowHandle> candidates = g.g_lstCandidate.Items();
  bool anyVisible = false;
  for (WindowHandle window : candidates) {
    if (!RefusedBefore(engine, window) && desktop.IsWindow(window) && ShownNow(engine, window)) {
      anyVisible = true;
      break;
    }
  }
  HideBatch hide(engine);
  ShowBatch show(engine, [&engine](WindowHandle window) { AfterWindowShown(engine, window); });
  for (WindowHandle window : candidates) {
    if (!desktop.IsWindow(window)) {
      g.g_lstHidden.Remove(window);  // closed: nothing is owed to it any more
      continue;
    }
    if (ShownNow(engine, window)) {
      // One this program could not hide before stays as it is at a show press.
      if (!anyVisible) continue;
      if (!HideTitledWindow(engine, press, hide, window)) return;
      continue;
    }
    if (anyVisible) continue;
    if (MainKeyMayNotShow(engine)) return;
    if (!g.g_lstHidden.Contains(window)) continue;  // hidden by someone else: not ours to show
    if (!ShowTitledWindow(engine, press, show, window)) return;
  }
}

}  // namespace hidora
