#include "engine/press_steps.h"

#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/window_batches.h"

namespace hidora {

// The program names looked up during a press are kept only for that press: a
// process id can belong to another program by the next one.
PressGuard::PressGuard(CHidingEngine& engine) : engine_(engine) {
  engine_.globals.pressRunning = true;
  engine_.globals.pressProgramKinds.clear();
  ForgetPressDesktop(engine_.globals);
}

PressGuard::~PressGuard() {
  // Nothing may leave a destructor (the program would end with windows hidden),
  // and the press ends whatever happened here: a press left marked as running
  // would drop every trigger after it.
  try {
    ForgetShownRecords(engine_);
    ReportHiddenWindows(engine_);
  } catch (...) {
  }
  engine_.globals.pressRunning = false;
  engine_.globals.pressProgramKinds.clear();
  ForgetPressDesktop(engine_.globals);
}

PressLocals BeginPress(CHidingEngine& engine) {
  PressLocals press;
  // Any non-zero answer counts as muted, "unreadable" (-1) included: the
  // program never mutes a sound it cannot read.
  if (engine.config.bAutoMute) press.wasMuted = engine.ports.mixer.GetMute() != 0;
  if (engine.config.bHideTrayIcon || engine.config.bAutoMute) engine.ports.tray.SnapshotButtons();
  return press;
}

void MuteAfterHide(CHidingEngine& engine, const PressLocals& press) {
  if (!engine.config.bAutoMute || press.wasMuted) return;
  // SetMute's result is not used: the show that follows unmutes either way.
  engine.ports.mixer.SetMute(1);
  engine.ports.tray.SetVolumeIconVisible(false);
  engine.bMutedByUs = 1;
}

void UnmuteAfterShow(CHidingEngine& engine) {
  if (!engine.config.bAutoMute || !engine.bMutedByUs) return;
  engine.ports.mixer.SetMute(0);
  engine.ports.tray.SetVolumeIconVisible(true);
  engine.bMutedByUs = 0;
}

void SetProcessIconVisible(CHidingEngine& engine, WindowHandle window, bool show) {
  engine.ports.tray.SetProcessIconVisible(window, show);
  engine.ports.tray.SnapshotButtons();
}

void AfterWindowShown(CHidingEngine& engine, WindowHandle window) {
  engine.globals.g_lstHidden.Remove(window);
  if (engine.config.bHideTrayIcon) SetProcessIconVisible(engine, window, true);
  UnmuteAfterShow(engine);
}

}  // namespace hidora
