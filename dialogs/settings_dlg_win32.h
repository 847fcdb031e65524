// The options dialog (CSetDlg) and its advanced page for the password
// (CAdvanceSetDlg). Both edit a working copy that the caller fills before the run
// and reads back afterwards; the options dialog also writes the start-with-system
// registry value on OK.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"
#include "controls/x_static_win32.h"
#include "dialogs/settings_copy.h"

namespace hidora {

class CAdvanceSetDlg : public CXDialog {
 public:
  explicit CAdvanceSetDlg(HWND parent = nullptr);

  int bPassword = 0;
  std::wstring strPassword;  // exchanged with edit 1010 (plain text: the user sees what is typed)
  std::wstring strHelp;      // exchanged with static 1019

  CXCheckBox chkPassword;
  CXButton btnOK;
  CXButton btnCancel;
  CXStatic stcHelp;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(8, 1); }
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
};

class CSetDlg : public CXDialog {
 public:
  explicit CSetDlg(HWND parent = nullptr);

  CSettingsCopy copy;   // the working copy
  std::wstring strHelp;  // exchanged with static 1019
  // Set by the caller: 0 where the shell has no notification-area toolbar
  // (Windows 11's taskbar), so hiding tray icons cannot act. The tray icon box
  // is then shown unchecked and disabled, its help row says why, and OK leaves
  // the copy's bHideTrayIcon as it was.
  int bTrayIconsAvailable = 1;

  CXButton btnOK;
  CXButton btnCancel;
  CXButton btnAdvanced;
  CXStatic stcHelp;
  // Show key, both buttons, middle button, mute, tray icons, super mode, autostart.
  std::array<CXCheckBox, 7> checks;
  std::array<CXRadioBox, kAttachModeCount> radios;  // by the modes' stored numbers

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(8, 1); }
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(int id, int notifyCode, HWND control) override;
  void OnOK() override;
  void OnSkinDrawAfter(HDC dc) override;

 private:
  void SelectAttachType(AttachMode mode);
  void OnAdvanced();
  void ShowHelpAt(POINT pt);
};

// Writes or removes the start-with-system value for the running program: the
// machine-wide value is always removed (it belongs to older installs; without
// administrator rights that quietly fails), the user's value is the quoted path
// followed by " hide", written as wide text, or removed when autoRun is off.
void UpdateAutoRunValue(bool autoRun);

}  // namespace hidora
