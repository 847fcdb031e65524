// The blacklist editor: the blacklist on the left, the programs that own a
// titled window now on the right, and two arrow buttons between them. The caller
// sets strBlackList, runs the dialog and takes strBlackList back after IDOK; the
// editor saves nothing itself.
#pragma once

#include <windows.h>

#include <string>

#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"
#include "controls/x_static_win32.h"
#include "dialogs/list_editors.h"
#include "resources/editor_ids.h"

namespace hidora {

class CHidingEngine;

// The tips of the two arrow buttons when nothing is selected.
inline constexpr wchar_t kSelectCurrentProgramTip[] = L"Please select a item in the current list of programs.";
inline constexpr wchar_t kSelectBlackListTip[] = L"Please select a item in the blacklist.";

class CBlackListDlg : public CXDialog {
 public:
  // The scans refill the engine's g_lstProcess and skip its main window.
  explicit CBlackListDlg(CHidingEngine& engine, HWND parent = nullptr);

  std::wstring strBlackList;

  CXButton btnOK;
  CXButton btnCancel;
  CXButton btnRefresh;
  CXButton btnAdd;     // "<": the selected running program goes to the blacklist
  CXButton btnRemove;  // ">": the selected blacklist entry leaves it
  CXStatic stcOnlyVisible;
  CXCheckBox chkOnlyVisible;

  // The two list views: the blacklist (left) and the running programs (right).
  HWND BlackList() const { return GetItem(IDC_BLACKLIST_LIST); }
  HWND CurrentList() const { return GetItem(IDC_BLACKLIST_CURRENT); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(8, 1); }
  bool OnCommand(int id, int notifyCode, HWND control) override;
  void OnOK() override;

 private:
  // Lists the running programs that are not in the blacklist.
  void Scan();
  void FillBlackList();
  void OnAdd();
  void OnRemove();
  void OnOnlyVisible();
  void ShowTip(const wchar_t* text);

  BlackListEditor editor_;
};

}  // namespace hidora
