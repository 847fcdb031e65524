// When the shell restarts (Explorer crashed or was restarted), its new
// notification area holds every icon its programs add again, the ones this
// program had hidden too, and the old toolbar's command ids mean nothing. The
// icons of programs whose windows are still hidden are hidden again once their
// programs have added them back.
#pragma once

#include <functional>
#include <vector>

#include "engine/tray_icon_info.h"
#include "engine/tray_icon_toolbar_ctrl.h"

namespace hidora {

class TrayRestartRehider {
 public:
  // The shell has just told its "TaskbarCreated": forgets what was hidden on the
  // old toolbar (never to be shown there) and keeps whose icons to hide again.
  // volumeHidden: the volume icon is to be hidden again (the sound is still
  // muted by this program).
  void OnShellRestarted(CTrayIconToolBarCtrl& tray, bool volumeHidden);
  // Called a few times after: finds the new toolbar and hides again the icons
  // that are back, for the programs that still have a window hidden. True when
  // nothing is left to do.
  bool HideAgain(CTrayIconToolBarCtrl& tray, const std::function<bool(ProcessId)>& stillHidden);
  bool Pending() const { return !owners_.empty() || volume_; }

 private:
  std::vector<CTrayIconInfo> owners_;  // one per icon that was hidden
  bool volume_ = false;
};

}  // namespace hidora
