/*
 * Copies one value per call between a dialog control and a member, in the direction fixed at
 * construction: controls are written when save_ is false and read when true. An id with no control
 * in the dialog leaves both the control and the member unchanged.
 */
#include "framework/data_exchange.h"

#include <vector>

#include "framework/subclassed_window.h"

namespace hidora {

void CDataExchange::Text(int id, std::wstring& value) const {
  HWND item = GetDlgItem(dialog_, id);
  if (!item) return;
  if (!save_) {
    SetWindowTextW(item, value.c_str());
    return;
  }
  // GetWindowTextLengthW may overstate (never understate) the length.
  int length = GetWindowTextLengthW(item);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(item, buffer.data(), length + 1);
  // Only the characters actually copied are kept, so an overstated length adds no trailing nulls,
  // and a failed read (0) gives an empty string.
  value.assign(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void CDataExchange::Check(int id, int& value) const {
  HWND item = GetDlgItem(dialog_, id);
  if (!item) return;
  if (save_) {
    value = SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  } else {
    SendMessageW(item, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void CDataExchange::Control(int id, CSubclassedWindow& control) const {
  // A control that is already bound is skipped, so repeated UpdateData calls never rebind it.
  if (control.GetHwnd()) return;
  control.Attach(GetDlgItem(dialog_, id));
}

}  // namespace hidora
