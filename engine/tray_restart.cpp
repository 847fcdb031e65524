/*
 * Carries hidden tray icons across a shell restart. OnShellRestarted moves the hidden-icon records
 * out of the toolbar control and clears its stale state. HideAgain is called until it returns
 * true, and it hides each icon that is still owed on the new toolbar.
 */
#include "engine/tray_restart.h"

namespace hidora {

void TrayRestartRehider::OnShellRestarted(CTrayIconToolBarCtrl& tray, bool volumeHidden) {
  for (const CTrayIconInfo& info : tray.lstHiddenIcons) owners_.push_back(info);
  tray.lstHiddenIcons.clear();
  tray.lstSnapshot.clear();
  tray.volumeIcon.nIndex = -1;
  tray.hToolBar = 0;
  // ORed so that a second restart, before the volume icon is hidden again, keeps it owed.
  volume_ = volume_ || volumeHidden;
}

bool TrayRestartRehider::HideAgain(CTrayIconToolBarCtrl& tray, const std::function<bool(ProcessId)>& stillHidden) {
  if (!Pending()) return true;
  if (!tray.FindTrayToolBar()) return false;  // the new shell has no notification area yet
  tray.SnapshotButtons();
  for (auto it = owners_.begin(); it != owners_.end();) {
    // Shown since (its icon stays) or gone (no icon to hide).
    if (!stillHidden(it->dwProcessId)) {
      it = owners_.erase(it);
      continue;
    }
    const std::size_t before = tray.lstHiddenIcons.size();
    tray.SetProcessIconVisible(it->hOwnerWnd, false);
    // An owner is dropped only when the call added to lstHiddenIcons. Otherwise its icon is not
    // back yet, and it waits for the next call.
    it = tray.lstHiddenIcons.size() > before ? owners_.erase(it) : it + 1;
  }
  if (volume_) {
    tray.SetVolumeIconVisible(false);
    if (tray.volumeIcon.nIndex >= 0) volume_ = false;
  }
  return !Pending();
}

}  // namespace hidora
