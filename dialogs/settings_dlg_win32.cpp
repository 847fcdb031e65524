#include "dialogs/settings_dlg_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "controls/skin_colours_win32.h"
#include "controls/x_image_win32.h"
#include "dialogs/autorun_command.h"
#include "dialogs/settings_help.h"
#include "framework/handles.h"
#include "resources/resource.h"
#include "resources/settings_ids.h"
#include "settings/hotkey_info.h"

namespace hidora {

namespace {

struct CheckPlace {
  int id;
  int x, y;
  int CSettingsCopy::*field;
};
// In the order of CSetDlg::checks.
constexpr CheckPlace kChecks[] = {
    {IDC_CHECK_SHOWKEY, 53, 115, &CSettingsCopy::bUseSpecialKeyShow},
    {IDC_CHECK_MOUSE2, 53, 139, &CSettingsCopy::bMouse2},
    {IDC_CHECK_MOUSEM, 53, 162, &CSettingsCopy::bMouseM},
    {IDC_CHECK_AUTOMUTE, 53, 218, &CSettingsCopy::bAutoMute},
    {IDC_CHECK_TRAYICON, 210, 218, &CSettingsCopy::bHideTrayIcon},
    {IDC_CHECK_SUPERMODE, 210, 235, &CSettingsCopy::bSuperMode},
    {IDC_CHECK_AUTORUN, 53, 236, &CSettingsCopy::bAutoRun},
};

// The "Hide tray icon" label painted on the background, right of its box.
constexpr RECT kTrayIconLabel{228, 218, 352, 236};

// One radio box per mode, in the order of the modes' stored numbers.
struct RadioPlace {
  int id;
  int x, y;
};
constexpr RadioPlace kRadios[] = {
    {IDC_RADIO_MODE0, 51, 296}, {IDC_RADIO_MODE1, 51, 300}, {IDC_RADIO_MODE2, 51, 317},
    {IDC_RADIO_MODE3, 51, 341}, {IDC_RADIO_MODE4, 51, 334},
};

AttachMode RadioMode(std::size_t radio) { return AttachModeFromStored(static_cast<int>(radio)); }

struct HotKeyBox {
  int id;
  std::uint16_t CSettingsCopy::*key;
  std::uint16_t CSettingsCopy::*mods;
};
constexpr HotKeyBox kHotKeyBoxes[] = {
    {IDC_HOTKEY_MAIN, &CSettingsCopy::wHotKeyV, &CSettingsCopy::wHotKeyM},
    {IDC_HOTKEY_SELF, &CSettingsCopy::wHotKeySelfV, &CSettingsCopy::wHotKeySelfM},
    {IDC_HOTKEY_SHOW, &CSettingsCopy::wShowHotKeyV, &CSettingsCopy::wShowHotKeyM},
};

// Writes (or, with value null, deletes) the value under the Run key of a hive.
void SetRunValue(HKEY hive, const std::wstring* value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(hive, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  if (value) {
    // Wide text with its terminator: a folder name outside the ANSI code page
    // (a Chinese user name on a Western system) must survive.
    RegSetValueExW(key, kAutoRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                   static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, kAutoRunValueName);
  }
  RegCloseKey(key);
}

std::wstring RunningExecutablePath() {
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);  // a long path: never cut it
  }
}

}  // namespace

void UpdateAutoRunValue(bool autoRun) {
  SetRunValue(HKEY_LOCAL_MACHINE, nullptr);
  if (autoRun) {
    std::wstring command = AutoRunCommand(RunningExecutablePath());
    SetRunValue(HKEY_CURRENT_USER, &command);
  } else {
    SetRunValue(HKEY_CURRENT_USER, nullptr);
  }
}

// ---- CAdvanceSetDlg ----

CAdvanceSetDlg::CAdvanceSetDlg(HWND parent) : CXDialog(IDD_ADVANCED_SETTINGS, parent) {}

void CAdvanceSetDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDC_ADVANCED_PASSWORD_CHECK, chkPassword);
  dx.Control(IDOK, btnOK);
  dx.Control(IDCANCEL, btnCancel);
  dx.Control(IDC_SETTINGS_HELP, stcHelp);
  dx.Text(IDC_SETTINGS_HELP, strHelp);
  dx.Text(IDC_ADVANCED_PASSWORD_EDIT, strPassword);
}

BOOL CAdvanceSetDlg::OnInitDialog() {
  BOOL result = InitSkin(IDB_ADVANCED_BACKGROUND);
  PlaceStandardTextButton(btnOK, 110, 180);
  PlaceStandardTextButton(btnCancel, 220, 180);
  if (HWND edit = GetItem(IDC_ADVANCED_PASSWORD_EDIT)) {
    SetWindowPos(edit, nullptr, 205, 52, 146, 15, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  chkPassword.bitmaps[0] = LoadBitmapResource(IDB_CHECK_OFF);
  chkPassword.bitmaps[1] = LoadBitmapResource(IDB_CHECK_ON);
  chkPassword.crBack = kDialogPanel;
  chkPassword.MoveTo(50, 52);
  chkPassword.bChecked = bPassword ? 1 : 0;
  stcHelp.UsePanelLook(kDialogPanel);
  UpdateData(false);
  return result;
}

INT_PTR CAdvanceSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    // What is being typed survives the refresh of the help text.
    UpdateData(true);
    if (auto help = AdvancedHelpAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
      strHelp = *help;
      SetItemText(IDC_SETTINGS_HELP, strHelp);
    }
  }
  return CXDialog::OnMessage(message, wParam, lParam);
}

void CAdvanceSetDlg::OnOK() {
  bPassword = chkPassword.bChecked ? 1 : 0;
  UpdateData(true);
  EndDialog(IDOK);
}

// ---- CSetDlg ----

CSetDlg::CSetDlg(HWND parent) : CXDialog(IDD_SETTINGS, parent) {}

void CSetDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDOK, btnOK);
  dx.Control(IDCANCEL, btnCancel);
  dx.Control(IDC_ADVANCED_BUTTON, btnAdvanced);
  dx.Control(IDC_SETTINGS_HELP, stcHelp);
  for (std::size_t i = 0; i < checks.size(); ++i) dx.Control(kChecks[i].id, checks[i]);
  for (std::size_t i = 0; i < radios.size(); ++i) dx.Control(kRadios[i].id, radios[i]);
  dx.Text(IDC_SETTINGS_HELP, strHelp);
}

BOOL CSetDlg::OnInitDialog() {
  BOOL result = InitSkin(IDB_SETTINGS_BACKGROUND);
  PlaceStandardTextButton(btnOK, 90, 483);
  PlaceStandardTextButton(btnCancel, 240, 483);
  // The password settings are reachable: the Advanced button stands left of OK,
  // clear of Cancel, with a help row of its own.
  PlaceStandardTextButton(btnAdvanced, kAdvancedButtonX, kAdvancedButtonY);
  ShowWindow(btnAdvanced.GetHwnd(), SW_SHOW);

  for (std::size_t i = 0; i < checks.size(); ++i) {
    CXCheckBox& box = checks[i];
    box.bitmaps[0] = LoadBitmapResource(IDB_CHECK_OFF);
    box.bitmaps[1] = LoadBitmapResource(IDB_CHECK_ON);
    box.crBack = kDialogPanel;
    box.MoveTo(kChecks[i].x, kChecks[i].y);
    box.bChecked = copy.*kChecks[i].field ? 1 : 0;
    if (kChecks[i].id == IDC_CHECK_TRAYICON && !bTrayIconsAvailable) {
      // Unchecked because nothing would be hidden, not because the user said
      // so: the stored choice stays for a system where it acts.
      box.bChecked = 0;
      EnableWindow(box.GetHwnd(), FALSE);
    }
  }
  stcHelp.UsePanelLook(kDialogPanel);
  for (std::size_t i = 0; i < radios.size(); ++i) {
    CXRadioBox& radio = radios[i];
    radio.bitmaps[0] = LoadBitmapResource(IDB_RADIO_OFF);
    radio.bitmaps[1] = LoadBitmapResource(IDB_RADIO_ON);
    radio.crBack = kDialogPanel;
    SetWindowPos(radio.GetHwnd(), nullptr, kRadios[i].x, kRadios[i].y, 15, 14, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (const HotKeyBox& box : kHotKeyBoxes) {
    WORD value = MAKEWORD(static_cast<BYTE>(copy.*box.key), static_cast<BYTE>(copy.*box.mods));
    SendDlgItemMessageW(GetHwnd(), box.id, HKM_SETHOTKEY, value, 0);
  }
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i].bChecked = copy.nAttachType == RadioMode(i);
  return result;
}

void CSetDlg::OnSkinDrawAfter(HDC dc) {
  // The label of an option that cannot act is dimmed like its box.
  if (!bTrayIconsAvailable) CXImage().FadeRect(dc, kTrayIconLabel, kDialogPanel);
}

void CSetDlg::SelectAttachType(AttachMode mode) {
  for (std::size_t i = 0; i < radios.size(); ++i) {
    radios[i].bChecked = RadioMode(i) == mode ? 1 : 0;
    radios[i].Invalidate();
  }
  copy.nAttachType = mode;
}

void CSetDlg::OnAdvanced() {
  CAdvanceSetDlg advanced(GetHwnd());
  advanced.bPassword = copy.bPassword;
  advanced.strPassword = copy.strPassword;
  if (advanced.DoModal() == IDOK) {
    copy.bPassword = advanced.bPassword;
    copy.strPassword = advanced.strPassword;
  }
}

bool CSetDlg::OnCommand(int id, int notifyCode, HWND control) {
  if (id >= IDC_RADIO_MODE0 && id <= IDC_RADIO_MODE4) {
    SelectAttachType(AttachModeFromStored(id - IDC_RADIO_MODE0));
    return true;
  }
  if (id == IDC_ADVANCED_BUTTON) {
    OnAdvanced();
    return true;
  }
  return CXDialog::OnCommand(id, notifyCode, control);
}

void CSetDlg::ShowHelpAt(POINT pt) {
  // The autostart row names the own-window key as the box holds it now.
  WORD self = static_cast<WORD>(SendDlgItemMessageW(GetHwnd(), IDC_HOTKEY_SELF, HKM_GETHOTKEY, 0, 0));
  CHotKeyInfo info;
  FormatHotKeyText(HIBYTE(self), info, LOBYTE(self));
  if (auto help = SettingsHelpAt(pt.x, pt.y, info.strText, bTrayIconsAvailable != 0)) {
    strHelp = *help;
    SetItemText(IDC_SETTINGS_HELP, strHelp);
  }
}

INT_PTR CSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) ShowHelpAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return CXDialog::OnMessage(message, wParam, lParam);
}

void CSetDlg::OnOK() {
  UpdateData(true);
  for (const HotKeyBox& box : kHotKeyBoxes) {
    WORD value = static_cast<WORD>(SendDlgItemMessageW(GetHwnd(), box.id, HKM_GETHOTKEY, 0, 0));
    copy.*box.key = LOBYTE(value);
    copy.*box.mods = HIBYTE(value);
  }
  for (std::size_t i = 0; i < checks.size(); ++i) {
    // A disabled box shows what the system allows, not a choice: the copy keeps its value.
    if (!IsWindowEnabled(checks[i].GetHwnd())) continue;
    copy.*kChecks[i].field = checks[i].bChecked ? 1 : 0;
  }
  for (std::size_t i = 0; i < radios.size(); ++i) {
    if (radios[i].bChecked) copy.nAttachType = RadioMode(i);
  }
  UpdateAutoRunValue(copy.bAutoRun != 0);
  EndDialog(IDOK);
}

}  // namespace hidora
