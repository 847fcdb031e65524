#include "dialogs/password_dlg_win32.h"

#include "resources/resource.h"

namespace hidora {

CPasswordDlg::CPasswordDlg(HWND parent) : CDialog(IDD_PASSWORD, parent) {}

BOOL CPasswordDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetTitle(L"请输入密码");
  // The prompt usually opens while another program is in front (the user just
  // pressed a hot key there): it must come forward and stay above everything.
  SetForegroundWindow(GetHwnd());
  SetWindowPos(GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The focus is placed once the dialog is active: set now, it can be lost to the
  // activation that follows WM_INITDIALOG when the dialog opens over another program.
  SetTimer(kFocusTimer, 1);
  return TRUE;
}

void CPasswordDlg::OnTimer(UINT_PTR id) {
  if (id == kFocusTimer) {
    KillTimer(kFocusTimer);
    FocusItem(IDC_PASSWORD_EDIT);
  }
}

void CPasswordDlg::OnOK() {
  strEntered = GetItemText(IDC_PASSWORD_EDIT);
  // Exact comparison: case, blanks and length all count.
  if (strEntered == strExpected) {
    EndDialog(IDOK);
    return;
  }
  MessageBoxW(GetHwnd(), L"密码错误", L"提示", MB_OK);
  FocusItem(IDC_PASSWORD_EDIT);
}

}  // namespace hidora
