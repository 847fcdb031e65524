/*
 * A dialog with two list views, Name and Caption columns in each: the black list and the rows the
 * editor's scan returns. OnInitDialog skins the frame and controls, starts the editor from
 * strBlackList, scans and fills both lists. Add moves the selected scanned row to the end of the
 * black list and tells the editor. Remove deletes the selected black-list row, tells the editor
 * and rescans. The only-visible box changes the editor's filter and rescans. OK joins the black
 * list's names into strBlackList and closes.
 */
#include "dialogs/black_list_dlg_win32.h"

#include <commctrl.h>

#include <vector>

#include "controls/skin_colours_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "engine/hiding_engine.h"
#include "resources/resource.h"

namespace hidora {

namespace {

constexpr int kNameColumn = 0;
constexpr int kCaptionColumn = 1;

// Titles are shown up to 999 characters, more than the engine reads.
std::wstring ReadCaption(WindowHandle window) {
  // 1000 slots hold 999 characters plus the terminator; a failed read gives an empty string.
  wchar_t text[1000] = {};
  int length = GetWindowTextW(reinterpret_cast<HWND>(window), text, 1000);
  return std::wstring(text, static_cast<size_t>(length > 0 ? length : 0));
}

void InsertColumns(HWND list) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  const struct {
    const wchar_t* title;
    int width;
  } columns[] = {{L"Name", 120}, {L"Caption", 150}};
  // Both lists get the same columns: Name 120 pixels, Caption 150.
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = columns[i].width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
}

// Inserts a row at `index`; a sorted list puts it where its name belongs, so
// the caption goes to the index the control answers.
void InsertRow(HWND list, int index, const ProgramRow& row) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(row.name.c_str());
  int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (at < 0) return;
  LVITEMW caption{};
  // LVM_SETITEMTEXT reads only iSubItem and pszText, so no mask is set.
  caption.iSubItem = kCaptionColumn;
  caption.pszText = const_cast<wchar_t*>(row.caption.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&caption));
}

std::wstring CellText(HWND list, int row, int column) {
  // LVM_GETITEMTEXT answers the length it copied; a full buffer may mean more.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // Returns only when the copy is shorter than the buffer minus one. With 256 slots, a
    // 300-character cell copies 255, the buffer doubles to 512 and the read repeats.
    if (length < static_cast<LRESULT>(buffer.size()) - 1) {
      return std::wstring(item.pszText, static_cast<size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int SelectedRow(HWND list) {
  // Start -1 searches from the first row; a result of -1 means nothing is selected.
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace

CBlackListDlg::CBlackListDlg(CHidingEngine& engine, HWND parent)
    : CXDialog(IDD_BLACK_LIST, parent), editor_(engine, SharedBlackListEditorGlobals(), &ReadCaption) {
  // The list views' window class must exist before the template is created.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
}

void CBlackListDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDOK, btnOK);
  dx.Control(IDCANCEL, btnCancel);
  dx.Control(IDC_BLACKLIST_REFRESH, btnRefresh);
  dx.Control(IDC_BLACKLIST_ADD, btnAdd);
  dx.Control(IDC_BLACKLIST_REMOVE, btnRemove);
  dx.Control(IDC_BLACKLIST_ONLY_VISIBLE_TEXT, stcOnlyVisible);
  dx.Control(IDC_BLACKLIST_ONLY_VISIBLE, chkOnlyVisible);
}

BOOL CBlackListDlg::OnInitDialog() {
  // InitSkin comes first, and its result is what the dialog returns.
  BOOL result = InitSkin(IDB_BLACK_LIST_BACKGROUND);
  for (CXButton* button : {&btnOK, &btnCancel}) {
    button->UseStandardTextLook();
  }
  btnRefresh.SetBitmaps(IDB_WIDE_BUTTON_NORMAL, IDB_WIDE_BUTTON_HOVER, IDB_WIDE_BUTTON_PRESSED, IDB_WIDE_BUTTON_PRESSED);
  for (CXButton* button : {&btnAdd, &btnRemove}) {
    button->SetBitmaps(IDB_SQUARE_BUTTON_NORMAL, IDB_SQUARE_BUTTON_HOVER, IDB_SQUARE_BUTTON_PRESSED,
                       IDB_SQUARE_BUTTON_PRESSED);
  }
  for (CXButton* button : {&btnOK, &btnCancel, &btnRefresh, &btnAdd, &btnRemove}) button->bTextOnBitmap = 1;

  stcOnlyVisible.UsePanelLook(kDialogPanel);
  chkOnlyVisible.bitmaps[0] = LoadBitmapResource(IDB_CHECK_OFF);
  chkOnlyVisible.bitmaps[1] = LoadBitmapResource(IDB_CHECK_ON);
  chkOnlyVisible.crBack = kDialogPanel;
  chkOnlyVisible.bChecked = 1;

  InsertColumns(BlackList());
  InsertColumns(CurrentList());
  // The editor gets strBlackList before the lists are filled from it.
  editor_.Begin(strBlackList);
  Scan();
  FillBlackList();
  return result;
}

bool CBlackListDlg::OnCommand(int id, int notifyCode, HWND control) {
  switch (id) {
    case IDC_BLACKLIST_ADD:
      OnAdd();
      return true;
    case IDC_BLACKLIST_REMOVE:
      OnRemove();
      return true;
    case IDC_BLACKLIST_ONLY_VISIBLE:
      if (notifyCode == BN_CLICKED) OnOnlyVisible();
      return true;
    case IDC_BLACKLIST_REFRESH:
      Scan();
      return true;
    default:
      return CXDialog::OnCommand(id, notifyCode, control);
  }
}

void CBlackListDlg::Scan() {
  HWND list = CurrentList();
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // Each row goes to index 0, so an unsorted list shows the scan's order reversed.
  for (const ProgramRow& row : editor_.Scan()) InsertRow(list, 0, row);
}

void CBlackListDlg::FillBlackList() {
  HWND list = BlackList();
  int index = 0;
  // Increasing indexes keep the editor's order.
  for (const ProgramRow& row : editor_.LeftRows(strBlackList)) InsertRow(list, index++, row);
}

void CBlackListDlg::OnAdd() {
  HWND current = CurrentList();
  int selected = SelectedRow(current);
  if (selected < 0) {
    ShowTip(kSelectCurrentProgramTip);
    return;
  }
  // The cells are read before the row is deleted, since deletion loses them.
  ProgramRow row{CellText(current, selected, kNameColumn), CellText(current, selected, kCaptionColumn)};
  SendMessageW(current, LVM_DELETEITEM, static_cast<WPARAM>(selected), 0);
  // The row count as the index appends the row at the end.
  InsertRow(BlackList(), RowCount(BlackList()), row);
  editor_.Added(row.name);
}

void CBlackListDlg::OnRemove() {
  HWND list = BlackList();
  int selected = SelectedRow(list);
  if (selected < 0) {
    ShowTip(kSelectBlackListTip);
    return;
  }
  std::wstring name = CellText(list, selected, kNameColumn);
  SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(selected), 0);
  editor_.Removed(name);
  // The rescan lets the removed program show up again among the scanned rows.
  Scan();
}

void CBlackListDlg::OnOnlyVisible() {
  // Pulls the control's state into the members, so bChecked reflects this click.
  UpdateData(true);
  editor_.SetOnlyVisible(chkOnlyVisible.bChecked != 0);
  Scan();
}

void CBlackListDlg::ShowTip(const wchar_t* text) {
  CTipDlg tip(GetHwnd());
  tip.strMessage = text;
  tip.DoModal();
}

void CBlackListDlg::OnOK() {
  HWND list = BlackList();
  std::vector<std::wstring> names;
  // Names in display order, read from the black list itself rather than the editor.
  for (int row = 0, count = RowCount(list); row < count; ++row) names.push_back(CellText(list, row, kNameColumn));
  strBlackList = JoinListRows(names);
  EndDialog(IDOK);
}

}  // namespace hidora
