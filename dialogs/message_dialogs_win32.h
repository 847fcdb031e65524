// The three small skinned dialogs the rest of the program uses: the quit
// question (CConfirmDlg), the program's message box (CTipDlg) and the about box
// (CAboutDlg). Each is constructed on the caller's stack, given its text, run
// modally and destroyed.
#pragma once

#include <windows.h>

#include <string>

#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"
#include "controls/x_static_win32.h"

namespace hidora {

// What the three have in common: the frame on its picture, the close button 6
// pixels from the right and 1 from the top, text buttons on the standard button
// pictures, and one static text on the panel colour.
class CSmallSkinnedDlg : public CXDialog {
 public:
  CSmallSkinnedDlg(UINT templateId, HWND parent, UINT backgroundId, int textId);

  CXButton btnOK;
  CXStatic stcText;

 protected:
  BOOL OnInitDialog() override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(6, 1); }
  void DoDataExchange(CDataExchange& dx) override;

 private:
  UINT backgroundId_;
  int textId_;
};

class CConfirmDlg : public CSmallSkinnedDlg {
 public:
  explicit CConfirmDlg(HWND parent = nullptr);
  std::wstring strMessage;  // exchanged with control 1009
  CXButton btnCancel;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
};

class CTipDlg : public CSmallSkinnedDlg {
 public:
  explicit CTipDlg(HWND parent = nullptr);
  std::wstring strMessage;  // exchanged with control 1009
  // The engine's tips open while another program is in front (the user just
  // pressed a hot key there): then the tip comes forward and stays on top.
  int bBringToFront = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
};

class CAboutDlg : public CSmallSkinnedDlg {
 public:
  explicit CAboutDlg(HWND parent = nullptr);
  std::wstring strVersion;  // exchanged with control 1005

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
};

// "Vrel Hidora 2.00": the product and its version.
std::wstring AboutVersionText();

}  // namespace hidora
