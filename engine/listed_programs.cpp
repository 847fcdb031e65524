#include "engine/listed_programs.h"

#include "engine/hiding_engine.h"
#include "engine/refused_hides.h"
#include "engine/window_batches.h"
#include "engine/window_records.h"

namespace hidora {

namespace {

// What the window loop did, for the tray step.
enum class TrayResult { kNothing, kHidden, kShown };

bool AnyCandidateVisible(CHidingEngine& engine, const HideBatch& hide) {
  DesktopPort& desktop = engine.ports.desktop;
  for (WindowHandle window : engine.globals.g_lstCandidate) {
    if (hide.Takes(window)) return true;
    if (RefusedBefore(engine, window)) continue;
    if (desktop.IsWindow(window) && ShownNow(engine, window)) return true;
  }
  return false;
}

// Returns false when the press must stop (show key at a hide, main key at a
// show with a separate show key, refused password).
bool HideOrShowWindows(CHidingEngine& engine, PressLocals& press, const ListedProgramSequences& sequences,
                       HideBatch& hide, TrayResult& trayResult) {
  DesktopPort& desktop = engine.ports.desktop;
  EngineGlobals& g = engine.globals;
  const CConfigInfo& config = engine.config;
  const bool anyVisible = AnyCandidateVisible(engine, hide);
  if (!anyVisible) ForgetClosedWindows(engine);

  ShowBatch show(engine, [&engine](WindowHandle window) { AfterWindowShown(engine, window); });
  for (WindowHandle window : g.g_lstCandidate.Items()) {
    // A visible window exists: the existence is asked only of the others. A
    // window whose hide went out while the rest were being found was visible.
    const bool visible = hide.Takes(window) || ShownNow(engine, window);
    if (!visible && !desktop.IsWindow(window)) {
      g.g_lstHidden.Remove(window);  // closed: nothing is owed to it any more
      continue;
    }
    // Only a window this program could not hide before is on the screen at
    // a show press: it stays as it is.
    if (visible && !anyVisible) continue;
    if (visible) {
      if (engine.LastIdIsShowKey()) return false;
      hide.Add(window, sequences.hide);
      if (config.bHideTrayIcon) {
        SetProcessIconVisible(engine, window, false);
        trayResult = TrayResult::kHidden;
      }
      g.g_lstHidden.AddTail(window);
      MuteAfterHide(engine, press);
      continue;
    }
    if (anyVisible) continue;  // a hide press leaves the already invisible alone
    if (config.bUseSpecialKeyShow && !engine.LastIdIsShowKey()) return false;
    if (!g.g_lstHidden.Contains(window)) continue;  // hidden by someone else: not ours to show
    if (!engine.AskPassword(press.passwordAsked)) return false;
    // It leaves the hidden list, and its icon and the sound come back, once
    // its show went out (AfterWindowShown).
    show.Add(window, sequences.show);
    if (config.bHideTrayIcon) trayResult = TrayResult::kShown;
  }
  // The rest of the hides go out before the notification area is worked on.
  hide.Run();
  return true;
}

void SetCandidateIconsVisible(CHidingEngine& engine, bool show) {
  for (WindowHandle window : engine.globals.g_lstCandidate.Items()) {
    // A closed window no longer leads to its process.
    if (engine.ports.desktop.IsWindow(window)) SetProcessIconVisible(engine, window, show);
  }
}

// Programs that sit in the notification area only (their titled windows exist
// but are hidden by the program itself) are hidden and shown by their icons.
void ToggleTrayOnlyPrograms(CHidingEngine& engine, PressLocals& press, TrayResult trayResult) {
  switch (trayResult) {
    case TrayResult::kHidden:
      SetCandidateIconsVisible(engine, false);
      return;
    case TrayResult::kShown:
      if (!engine.AskPassword(press.passwordAsked)) return;
      SetCandidateIconsVisible(engine, true);
      return;
    case TrayResult::kNothing:
      break;
  }
  bool someIconVisible = false;
  for (WindowHandle window : engine.globals.g_lstCandidate) {
    if (engine.ports.desktop.IsWindow(window) && engine.ports.tray.HasVisibleIcon(window)) {
      someIconVisible = true;
      break;
    }
  }
  if (someIconVisible) {
    if (engine.LastIdIsShowKey()) return;
    SetCandidateIconsVisible(engine, false);
    return;
  }
  // The show-key rule comes before the prompt: a press that may not show
  // anything does not ask for the password.
  if (engine.config.bUseSpecialKeyShow && !engine.LastIdIsShowKey()) return;
  if (!engine.AskPassword(press.passwordAsked)) return;
  SetCandidateIconsVisible(engine, true);
}

}  // namespace

void ToggleListedPrograms(CHidingEngine& engine, PressLocals& press, const ListedProgramSequences& sequences) {
  EngineGlobals& g = engine.globals;
  // A visible window makes this a hide press, which hides every visible
  // candidate: the windows found so far from the bottom up start hiding while
  // the rest are still being found. (The show key never hides.)
  HideBatch hide(engine);
  CollectListedProcessWindows(engine, [&](WindowHandle window) {
    // A window that could not be hidden before waits until the press knows
    // it is a hide press.
    if (!engine.LastIdIsShowKey() && !RefusedBefore(engine, window) && ShownNow(engine, window)) {
      hide.AddAndPostWhenReady(window, sequences.hide);
    }
  });
  if (g.g_lstCandidate.IsEmpty()) return;
  TrayResult trayResult = TrayResult::kNothing;
  if (!HideOrShowWindows(engine, press, sequences, hide, trayResult)) return;
  if (engine.config.bHideTrayIcon) ToggleTrayOnlyPrograms(engine, press, trayResult);
}

}  // namespace hidora
