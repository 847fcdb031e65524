// The shell's notification-area toolbar, worked on from outside the shell: the
// program hides the icons of the programs whose windows it hides (one icon per
// hidden window), and the volume icon while it keeps the sound muted. It never
// owns the toolbar window; whatever it hid is put back when it is destroyed.
#pragma once

#include <list>

#include "engine/tray_icon_info.h"
#include "platform/tray_icon_ops_port.h"
#include "platform/tray_toolbar_port.h"

namespace hidora {

class CTrayIconToolBarCtrl final : public TrayIconOps {
 public:
  explicit CTrayIconToolBarCtrl(TrayToolbarPort& port);
  ~CTrayIconToolBarCtrl() override;
  CTrayIconToolBarCtrl(const CTrayIconToolBarCtrl&) = delete;
  CTrayIconToolBarCtrl& operator=(const CTrayIconToolBarCtrl&) = delete;

  // Shows every icon still hidden (the volume icon too) and detaches; what the
  // destructor does, for a process that ends without running it.
  void PutEverythingBack();

  // Finds "Shell_TrayWnd" > "TrayNotifyWnd" > "SysPager" (when present) >
  // "ToolbarWindow32" and attaches to it. 1 when found, 0 otherwise.
  int FindTrayToolBar();
  // Whether icons can be hidden at all: true once attached to the toolbar, and
  // attaches first when it is not (the shell may have come up after this
  // program, or been restarted). False on a taskbar without the classic
  // notification-area toolbar, such as Windows 11's, where every operation
  // below does nothing.
  bool TrayToolBarAvailable();

  // Reads every button that has a text: index, text, owner window and its process.
  // Each snapshot replaces the previous one.
  void SnapshotButtons() override;
  // Completes a snapshot record from the live button at index. False when the
  // button cannot be read; a button that now belongs to another owner also marks
  // the record's nIndex -1.
  bool ReadButtonDetails(int index, CTrayIconInfo& info);
  void SetProcessIconVisible(WindowHandle window, bool show) override;
  int HasVisibleIcon(WindowHandle window) override;
  void SetVolumeIconVisible(bool show) override;
  // Makes the shell lay its buttons out again (a dummy icon added and removed).
  void RefreshTray();
  // The toolbar cannot be worked on from outside on Windows 7, 8 and 8.1 (6.1 to
  // 6.3): their shell keeps the icons elsewhere. Vista (6.0), XP and 10 work.
  bool TrayVersionBlocked();

  CTrayIconInfo volumeIcon;  // the volume icon hidden by the last mute; nIndex -1: none
  WindowHandle hToolBar = 0;
  std::list<CTrayIconInfo> lstSnapshot;
  std::list<CTrayIconInfo> lstHiddenIcons;  // in hiding order

 private:
  bool HideOneIcon(ProcessId process);
  void RestoreIcon(const CTrayIconInfo& info);

  TrayToolbarPort& port_;
};

}  // namespace hidora
