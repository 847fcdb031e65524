/*
 * Edits the white list in a list box. OnInitDialog loads the rows cut from strWhiteList, and
 * Generate, Add and Remove change the rows in place. OnOK reads every row back through Rows and
 * joins them into strWhiteList. In the code here, only OnOK writes strWhiteList, so Cancel leaves
 * it as the caller set it.
 */
#include "dialogs/white_list_dlg_win32.h"

#include "dialogs/list_editors.h"
#include "dialogs/white_add_dlg_win32.h"
#include "engine/hiding_engine.h"
#include "resources/resource.h"

namespace hidora {

CWhiteListDlg::CWhiteListDlg(CHidingEngine& engine, HWND parent)
    : CXDialog(IDD_WHITE_LIST, parent), engine_(engine) {}

void CWhiteListDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDOK, btnOK);
  dx.Control(IDCANCEL, btnCancel);
  dx.Control(IDC_WHITELIST_GENERATE, btnGenerate);
  dx.Control(IDC_WHITELIST_ADD, btnAdd);
  dx.Control(IDC_WHITELIST_REMOVE, btnRemove);
}

BOOL CWhiteListDlg::OnInitDialog() {
  BOOL result = InitSkin(IDB_WHITE_LIST_BACKGROUND);
  for (CXButton* button : {&btnOK, &btnCancel}) {
    button->UseStandardTextLook();
  }
  for (CXButton* button : {&btnGenerate, &btnAdd, &btnRemove}) {
    button->SetBitmaps(IDB_WIDE_BUTTON_NORMAL, IDB_WIDE_BUTTON_HOVER, IDB_WIDE_BUTTON_PRESSED, IDB_WIDE_BUTTON_PRESSED);
  }
  // Every button, the wide bitmap ones included, draws its caption over its bitmap.
  for (CXButton* button : {&btnOK, &btnCancel, &btnGenerate, &btnAdd, &btnRemove}) button->bTextOnBitmap = 1;
  // Empty entries too: an empty stored list opens with one empty row.
  for (const std::wstring& entry : CutProgramList(strWhiteList)) AddRow(entry);
  return result;
}

bool CWhiteListDlg::OnCommand(int id, int notifyCode, HWND control) {
  switch (id) {
    case IDC_WHITELIST_GENERATE:
      OnGenerate();
      return true;
    case IDC_WHITELIST_ADD:
      OnAdd();
      return true;
    case IDC_WHITELIST_REMOVE:
      OnRemove();
      return true;
    default:
      return CXDialog::OnCommand(id, notifyCode, control);
  }
}

void CWhiteListDlg::AddRow(const std::wstring& text) {
  SendMessageW(ListBox(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> CWhiteListDlg::Rows() const {
  std::vector<std::wstring> rows;
  HWND list = ListBox();
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    // A row whose length cannot be read is skipped, so the result can hold fewer rows than the
    // count.
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) continue;
    // One extra character for the terminator LB_GETTEXT writes; the resize then trims to the
    // length it reports, or to empty on failure.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length == LB_ERR ? 0 : static_cast<size_t>(length));
    rows.push_back(std::move(text));
  }
  return rows;
}

void CWhiteListDlg::OnGenerate() {
  const std::vector<std::wstring> names = GenerateWhiteList(engine_);
  // The scan's names replace every row, including ones added by hand.
  SendMessageW(ListBox(), LB_RESETCONTENT, 0, 0);
  for (const std::wstring& name : names) AddRow(name);
}

void CWhiteListDlg::OnAdd() {
  CWhiteAddDlg add(GetHwnd());
  // A cancelled Add or an empty name adds nothing.
  if (add.DoModal() == IDOK && !add.strName.empty()) AddRow(add.strName);
}

void CWhiteListDlg::OnRemove() {
  LRESULT selected = SendMessageW(ListBox(), LB_GETCURSEL, 0, 0);
  // With no row selected, Remove does nothing.
  if (selected == LB_ERR) return;
  SendMessageW(ListBox(), LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
}

void CWhiteListDlg::OnOK() {
  strWhiteList = JoinListRows(Rows());
  EndDialog(IDOK);
}

}  // namespace hidora
