// Steps that every mode routine takes in the same way: the start of a press
// (mute state, tray snapshot), the per-window mute and unmute, and one tray
// icon hidden or shown.
#pragma once

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;
struct EngineGlobals;

// Marks a press as running for its whole length. The password prompt and the
// tip are modal and keep dispatching messages, so a trigger can arrive in the
// middle of a press; OnHotKey drops it while this mark is set. At its end the
// records of windows shown again are dropped and the journal hears what is
// still owed.
class PressGuard {
 public:
  explicit PressGuard(CHidingEngine& engine);
  ~PressGuard();
  PressGuard(const PressGuard&) = delete;
  PressGuard& operator=(const PressGuard&) = delete;

 private:
  CHidingEngine& engine_;
};

// What one press remembers from its start to its end.
struct PressLocals {
  bool wasMuted = false;       // the sound was already off (or unreadable) when the press began
  bool passwordAsked = false;  // the password prompt has run in this press
};

// Reads the mute state (automatic mute on) and takes a new snapshot of the
// notification-area buttons (tray hiding or automatic mute on: the volume icon
// is found in that snapshot).
PressLocals BeginPress(CHidingEngine& engine);

// After a window is hidden: mutes and hides the volume icon, unless the user
// had muted the sound already. Remembers that this program muted it.
void MuteAfterHide(CHidingEngine& engine, const PressLocals& press);

// After a window is shown: unmutes and shows the volume icon, when this program
// muted the sound. With automatic mute switched off meanwhile the sound stays
// as it is and the debt is kept for a later show.
void UnmuteAfterShow(CHidingEngine& engine);

// Hides one icon of the window's process (or shows one this program hid), then
// takes a new snapshot: the toolbar has changed.
void SetProcessIconVisible(CHidingEngine& engine, WindowHandle window, bool show);

// A window's show commands went out (a show batch's after-show step): it is no
// longer owed (off g_lstHidden), and its program's icon, with tray hiding on,
// and the sound this program muted come back. Not before: the user would hear
// the sound and see the icon while the window is still hidden, and a batch
// that fails half-way must leave the windows it did not show owed.
void AfterWindowShown(CHidingEngine& engine, WindowHandle window);

}  // namespace hidora
