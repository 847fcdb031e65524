// Mode 1: the foreground window and the other visible windows of its thread.
// The press hides when the program holds no hidden window, and shows them all
// otherwise.
#include "engine/hiding_engine.h"
#include "engine/mode_routines.h"
#include "engine/press_desktop.h"
#include "engine/press_steps.h"
#include "engine/window_batches.h"
#include "engine/window_records.h"

namespace hidora {

namespace {

void HideForegroundThread(CHidingEngine& engine, const PressLocals& press) {
  EngineGlobals& g = engine.globals;

  const WindowHandle foreground = PressForeground(engine);
  if (foreground == 0 || g.g_bTipShowing) return;
  // The desktop or the taskbar has the focus: there is no program to hide.
  if (IsShellWindow(engine, foreground)) return;
  if (foreground == g.g_hMainWnd) {
    // The main window is hidden only by its own key; say which one. The tip is
    // modal, and a press that arrives while it shows must not open another.
    g.g_bTipShowing = true;
    engine.ports.prompts.ShowTip(L"Use " + engine.hkSelfText + L" to hide the Hidora itself.");
    g.g_bTipShowing = false;
    return;
  }

  g.g_lstCandidate.RemoveAll();
  g.g_dwTargetThreadId = WindowThread(engine, foreground);
  g.g_lstCandidate.AddTail(foreground);
  CollectSameThreadWindows(engine);

  HideBatch hide(engine);
  for (WindowHandle window : g.g_lstCandidate.Items()) {
    if (engine.LastIdIsShowKey()) return;
    if (!PressVisible(engine, window)) continue;  // closed or hidden meanwhile
    hide.Add(window, kSingleWindowHide);
    g.g_lstHidden.AddTail(window);
    if (engine.config.bHideTrayIcon) SetProcessIconVisible(engine, window, false);
    MuteAfterHide(engine, press);
  }
}

void ShowHiddenWindows(CHidingEngine& engine, PressLocals& press) {
  DesktopPort& desktop = engine.ports.desktop;
  EngineGlobals& g = engine.globals;

  if (engine.config.bUseSpecialKeyShow && !engine.LastIdIsShowKey()) return;
  // Each icon comes back once its window's show went out; the sound once they all did.
  ShowBatch show(engine, [&engine](WindowHandle window) {
    if (engine.config.bHideTrayIcon) SetProcessIconVisible(engine, window, true);
  });
  for (WindowHandle window : g.g_lstHidden.Items()) {
    if (!desktop.IsWindow(window)) continue;  // closed meanwhile: forgotten below
    // A refused password keeps every window hidden and listed.
    if (!engine.AskPassword(press.passwordAsked)) return;
    // Every window that still exists is shown, including one whose process
    // cannot be examined (an elevated program): the list is emptied below, so
    // a window left out here could never be shown again.
    show.Add(window, kSingleWindowShow);
  }
  show.Run();
  UnmuteAfterShow(engine);
  g.g_lstHidden.RemoveAll();
}

}  // namespace

void ToggleTopLevel(CHidingEngine& engine) {
  PressLocals press = BeginPress(engine);
  if (engine.globals.g_lstHidden.IsEmpty()) {
    HideForegroundThread(engine, press);
  } else {
    ShowHiddenWindows(engine, press);
  }
}

}  // namespace hidora
