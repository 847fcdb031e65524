// The notification-area operations that the mode routines call while hiding and
// showing. CTrayIconToolBarCtrl provides them over the shell's toolbar.
#pragma once

#include "platform/win_types.h"

namespace hidora {

class TrayIconOps {
 public:
  virtual ~TrayIconOps() = default;
  virtual void SnapshotButtons() = 0;
  // Hides (show false) the first not yet hidden icon of the window's process, or
  // shows (show true) the first icon of that process that this program hid.
  virtual void SetProcessIconVisible(WindowHandle window, bool show) = 0;
  // 1 when the window's process has a visible icon in the last snapshot.
  virtual int HasVisibleIcon(WindowHandle window) = 0;
  virtual void SetVolumeIconVisible(bool show) = 0;
};

}  // namespace hidora
