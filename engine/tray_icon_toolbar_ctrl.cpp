#include "engine/tray_icon_toolbar_ctrl.h"

namespace hidora {
namespace {

// Both reads go through one buffer in the shell's process, big enough for any
// button record layout.
constexpr std::size_t kRemoteBufferBytes = 16534;
constexpr std::size_t kSnapshotTextChars = 127;
constexpr std::size_t kTipTextChars = 511;
// Callback message of the dummy icon that makes the shell lay its buttons out.
constexpr std::uint32_t kRefreshCallbackMessage = 0x709;

std::wstring AsciiLower(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

// The texts the shell gives its volume icon (English and Chinese systems).
bool IsVolumeText(const std::wstring& text) {
  const std::wstring lower = AsciiLower(text);
  return lower == L"volume" || lower == L"\u97f3\u91cf";
}

}  // namespace

CTrayIconToolBarCtrl::CTrayIconToolBarCtrl(TrayToolbarPort& port) : port_(port) {}

CTrayIconToolBarCtrl::~CTrayIconToolBarCtrl() { PutEverythingBack(); }

void CTrayIconToolBarCtrl::PutEverythingBack() {
  // Icons whose owner is gone stay away: the shell would show a dead icon.
  for (const CTrayIconInfo& info : lstHiddenIcons) {
    if (port_.IsWindow(info.hOwnerWnd)) RestoreIcon(info);
  }
  lstHiddenIcons.clear();
  // Ending while the sound is muted by us must not leave the volume icon hidden
  // for the rest of the shell's life.
  if (hToolBar != 0 && volumeIcon.nIndex >= 0) {
    port_.HideButton(hToolBar, volumeIcon.idCommand, false);
    RefreshTray();
  }
  volumeIcon.nIndex = -1;
  // Detach only: the toolbar belongs to the shell.
  hToolBar = 0;
}

int CTrayIconToolBarCtrl::FindTrayToolBar() {
  const WindowHandle tray = port_.FindTopLevelWindow(L"Shell_TrayWnd");
  if (tray == 0) return 0;
  const WindowHandle notify = port_.FindChildWindow(tray, L"TrayNotifyWnd");
  if (notify == 0) return 0;
  WindowHandle pager = port_.FindChildWindow(notify, L"SysPager");
  if (pager == 0) pager = notify;
  const WindowHandle toolbar = port_.FindChildWindow(pager, L"ToolbarWindow32");
  if (toolbar == 0) return 0;
  hToolBar = toolbar;
  return 1;
}

bool CTrayIconToolBarCtrl::TrayToolBarAvailable() { return hToolBar != 0 || FindTrayToolBar() == 1; }

bool CTrayIconToolBarCtrl::TrayVersionBlocked() {
  const OsVersion version = port_.GetOsVersion();
  return version.major >= 6 && version.minor > 0;
}

void CTrayIconToolBarCtrl::RefreshTray() {
  NotifyIconRecord dummy;
  dummy.hWnd = hToolBar;
  dummy.uID = 0;
  dummy.uFlags = kNifMessage | kNifTip;
  dummy.uCallbackMessage = kRefreshCallbackMessage;
  port_.NotifyIcon(kNimAdd, dummy);
  port_.NotifyIcon(kNimDelete, dummy);
}

void CTrayIconToolBarCtrl::SnapshotButtons() {
  if (TrayVersionBlocked()) return;
  // A snapshot replaces the previous one: the lookups only ever want the live
  // buttons, and an appending list would grow with every press of a long run.
  lstSnapshot.clear();
  if (port_.GetWindowProcessId(hToolBar) == 0) return;
  auto shell = port_.OpenShell(hToolBar, kRemoteBufferBytes);
  if (!shell) return;

  const int count = shell->ButtonCount();
  for (int index = 0; index < count; ++index) {
    const auto button = shell->GetButton(index);
    if (!button || !button->hasText) continue;
    const auto data = shell->ReadIconData(button->dwData);
    if (!data) continue;  // no owner to match against: useless to every lookup
    CTrayIconInfo info;
    info.nIndex = index;
    info.strText = shell->ReadText(button->iString, kSnapshotTextChars).value_or(L"");
    info.hOwnerWnd = data->hOwnerWnd;
    info.dwProcessId = port_.GetWindowProcessId(data->hOwnerWnd);
    lstSnapshot.push_back(std::move(info));
  }
}

bool CTrayIconToolBarCtrl::ReadButtonDetails(int index, CTrayIconInfo& info) {
  if (index < 0) return false;
  auto shell = port_.OpenShell(hToolBar, kRemoteBufferBytes);
  if (!shell) return false;
  shell->ButtonCount();
  const auto button = shell->GetButton(index);
  if (!button || !button->hasText) return false;
  const auto data = shell->ReadIconData(button->dwData);
  if (!data) return false;
  if (data->hOwnerWnd != info.hOwnerWnd) {
    // The shell has moved its buttons since the snapshot: this index is now
    // another program's icon, which must not be touched.
    info.nIndex = -1;
    return false;
  }
  info.hIcon = data->hIcon;
  info.uID = data->uID;
  info.uCallbackMessage = data->uCallbackMessage;
  info.strTip = shell->ReadText(button->iString, kTipTextChars).value_or(L"");
  info.idCommand = button->idCommand;
  return true;
}

bool CTrayIconToolBarCtrl::HideOneIcon(ProcessId process) {
  for (CTrayIconInfo& info : lstSnapshot) {
    if (info.dwProcessId != process) continue;
    if (!ReadButtonDetails(info.nIndex, info)) return false;
    if (port_.IsButtonHidden(hToolBar, info.idCommand)) continue;

    port_.HideButton(hToolBar, info.idCommand, true);
    RefreshTray();
    if (port_.IsButtonHidden(hToolBar, info.idCommand)) {
      info.bDeleted = 0;
    } else {
      // Some shells keep a button visible whatever it is told: take the icon
      // away altogether and add it again at the show.
      NotifyIconRecord record;
      record.hWnd = info.hOwnerWnd;
      record.uID = info.uID;
      record.uFlags = kNifMessage | kNifTip;
      record.uCallbackMessage = info.uCallbackMessage;
      record.hIcon = info.hIcon;
      port_.NotifyIcon(kNimDelete, record);
      info.bDeleted = 1;
    }
    lstHiddenIcons.push_back(info);
    return true;
  }
  return false;
}

void CTrayIconToolBarCtrl::RestoreIcon(const CTrayIconInfo& info) {
  if (info.bDeleted == 1) {
    NotifyIconRecord record;
    record.hWnd = info.hOwnerWnd;
    record.uID = info.uID;
    record.uFlags = kNifMessage | kNifIcon | kNifTip;
    record.uCallbackMessage = info.uCallbackMessage;
    record.hIcon = info.hIcon;
    record.szTip = info.strTip.substr(0, kNotifyTipChars);
    port_.NotifyIcon(kNimAdd, record);
  } else {
    port_.HideButton(hToolBar, info.idCommand, false);
    RefreshTray();
  }
}

void CTrayIconToolBarCtrl::SetProcessIconVisible(WindowHandle window, bool show) {
  if (TrayVersionBlocked() || hToolBar == 0) return;
  const ProcessId process = port_.GetWindowProcessId(window);
  // A window that is gone has no process; 0 would match records whose owner was
  // already gone when the snapshot was taken.
  if (process == 0) return;

  if (!show) {
    HideOneIcon(process);
    return;
  }
  for (auto it = lstHiddenIcons.begin(); it != lstHiddenIcons.end(); ++it) {
    if (it->dwProcessId != process) continue;
    if (!port_.IsWindow(it->hOwnerWnd)) return;  // never re-add a dead icon; the record stays
    RestoreIcon(*it);
    lstHiddenIcons.erase(it);
    return;
  }
}

int CTrayIconToolBarCtrl::HasVisibleIcon(WindowHandle window) {
  // Without a toolbar to work on the answer is the same as on a blocked system:
  // no caller should ask a password to show icons that cannot be there.
  if (TrayVersionBlocked() || hToolBar == 0) return 1;
  const ProcessId process = port_.GetWindowProcessId(window);
  if (process == 0) return 0;
  for (CTrayIconInfo& info : lstSnapshot) {
    if (info.dwProcessId != process) continue;
    if (!ReadButtonDetails(info.nIndex, info)) continue;
    return port_.IsButtonHidden(hToolBar, info.idCommand) ? 0 : 1;
  }
  return 0;
}

void CTrayIconToolBarCtrl::SetVolumeIconVisible(bool show) {
  if (TrayVersionBlocked() || hToolBar == 0) return;
  if (show) {
    if (volumeIcon.nIndex < 0) return;
    port_.HideButton(hToolBar, volumeIcon.idCommand, false);
    RefreshTray();
    volumeIcon.nIndex = -1;  // shown again: nothing left to put back
    return;
  }
  for (CTrayIconInfo& info : lstSnapshot) {
    if (!IsVolumeText(info.strText)) continue;
    if (!ReadButtonDetails(info.nIndex, info)) continue;
    volumeIcon = info;
    port_.HideButton(hToolBar, info.idCommand, true);
    RefreshTray();
  }
}

}  // namespace hidora
