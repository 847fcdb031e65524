/*
 * Asks for one program name; OnOK pulls the edit box's text into strName before closing with IDOK.
 */
#include "dialogs/white_add_dlg_win32.h"

#include "resources/editor_ids.h"
#include "resources/resource.h"

namespace hidora {

CWhiteAddDlg::CWhiteAddDlg(HWND parent) : CXDialog(IDD_WHITE_ADD, parent) {}

void CWhiteAddDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDOK, btnOK);
  dx.Control(IDCANCEL, btnCancel);
  dx.Text(IDC_WHITEADD_NAME, strName);
}

BOOL CWhiteAddDlg::OnInitDialog() {
  BOOL result = InitSkin(IDB_WHITE_ADD_BACKGROUND);
  PlaceStandardTextButton(btnOK, 55, 131);
  PlaceStandardTextButton(btnCancel, 155, 131);
  // Exactly the white field of the picture.
  SetWindowPos(GetItem(IDC_WHITEADD_NAME), nullptr, 102, 75, 122, 13, SWP_NOZORDER | SWP_NOACTIVATE);
  return result;
}

void CWhiteAddDlg::OnOK() {
  // Reads the controls back first, because the caller reads strName only after IDOK.
  UpdateData(true);
  EndDialog(IDOK);
}

}  // namespace hidora
