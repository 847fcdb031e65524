// The white-list editor: one sorted list of program names, filled from the
// running programs (Generate), by hand (Add) or emptied row by row (Remove). The
// caller sets strWhiteList, runs the dialog and takes strWhiteList back after
// IDOK; the editor saves nothing itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"
#include "resources/editor_ids.h"

namespace hidora {

class CHidingEngine;

class CWhiteListDlg : public CXDialog {
 public:
  // Generate runs the engine's window-owner scan (g_lstRunningExe).
  explicit CWhiteListDlg(CHidingEngine& engine, HWND parent = nullptr);

  std::wstring strWhiteList;

  CXButton btnOK;
  CXButton btnCancel;
  CXButton btnGenerate;
  CXButton btnAdd;
  CXButton btnRemove;

  // The list box (sorted by itself) and its rows in its order.
  HWND ListBox() const { return GetItem(IDC_WHITELIST_LIST); }
  std::vector<std::wstring> Rows() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(8, 1); }
  bool OnCommand(int id, int notifyCode, HWND control) override;
  void OnOK() override;

 private:
  void OnGenerate();
  void OnAdd();
  void OnRemove();
  void AddRow(const std::wstring& text);

  CHidingEngine& engine_;
};

}  // namespace hidora
