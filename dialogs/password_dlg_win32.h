// The password prompt shown before hidden windows or the program's own window
// are shown again. A plain system dialog (not skinned), run modally.
#pragma once

#include <windows.h>

#include <string>

#include "framework/dialog.h"

namespace hidora {

class CPasswordDlg : public CDialog {
 public:
  // The callers pass no parent or the desktop window.
  explicit CPasswordDlg(HWND parent = nullptr);

  std::wstring strExpected;  // the stored password; set before DoModal
  std::wstring strEntered;   // what was typed, read at OK

 protected:
  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;
  void OnOK() override;

 private:
  static constexpr UINT_PTR kFocusTimer = 1;
};

}  // namespace hidora
