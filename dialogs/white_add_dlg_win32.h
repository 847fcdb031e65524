// The white-list editor's Add dialog: one program name, typed by hand. The
// caller reads strName after IDOK, exactly as typed.
#pragma once

#include <windows.h>

#include <string>

#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"

namespace hidora {

class CWhiteAddDlg : public CXDialog {
 public:
  explicit CWhiteAddDlg(HWND parent = nullptr);

  std::wstring strName;  // exchanged with the edit box 1016

  CXButton btnOK;
  CXButton btnCancel;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(6, 1); }
  void OnOK() override;
};

}  // namespace hidora
