// The low-level mouse hook behind the gesture (both buttons, or the middle
// one). The hook procedure only decides, through the chord; when the gesture
// completes it calls `fire`, which the main window makes set its timer 3, so the
// action never runs inside the hook. One hook per process; removed at the
// latest when the object goes.
#pragma once

#include <windows.h>

#include <functional>

#include "app/mouse_chord.h"
#include "settings/config_info.h"

namespace hidora {

class CMouseGestureHook {
 public:
  // The settings are read at every event (bMouse2, bMouseM).
  CMouseGestureHook(const CConfigInfo& config, std::function<void()> fire);
  ~CMouseGestureHook();
  CMouseGestureHook(const CMouseGestureHook&) = delete;
  CMouseGestureHook& operator=(const CMouseGestureHook&) = delete;

  // Installed while a gesture is on (and not twice); otherwise removed.
  void Follow(bool gestureOn);
  void Remove();

  MouseChord mouseChord;

 private:
  friend LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM data);
  static CMouseGestureHook* s_installed;

  const CConfigInfo& config_;
  std::function<void()> fire_;
};

// The hook's procedure: every event is passed on, whatever happened.
LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM data);
extern HHOOK g_hMouseHook;

}  // namespace hidora
