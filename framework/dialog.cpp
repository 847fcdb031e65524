/*
 * Runs dialogs through the system's dialog manager with StaticDialogProc as their one procedure.
 * WM_INITDIALOG carries the object pointer given at creation; it is stored in DWLP_USER and hwnd_
 * is set, and each later message finds the object there and goes to OnMessage. hwnd_ is cleared at
 * WM_NCDESTROY, so DoModal and CreateModeless refuse to start while a window is still held. modal_
 * decides whether EndDialog ends the modal loop or destroys the window.
 */
#include "framework/dialog.h"

#include <vector>

#include "framework/subclassed_window.h"

namespace hidora {

CDialog::CDialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() {
  // A modal dialog's window is already destroyed when DoModal returns, so only a modeless one can
  // still be open here.
  if (hwnd_ && !modal_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

INT_PTR CDialog::DoModal() {
  if (hwnd_) return -1;
  modal_ = true;
  // hwnd_ is set inside this call at WM_INITDIALOG and cleared at WM_NCDESTROY, so it is null
  // again once the modal loop returns.
  INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent_,
                                   &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
  modal_ = false;
  return result;
}

bool CDialog::CreateModeless() {
  if (hwnd_) return false;
  modal_ = false;
  // WM_INITDIALOG is handled before this returns, so on success hwnd_ is already set.
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent_,
                            &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::EndDialog(INT_PTR result) {
  if (!hwnd_) return;
  // ::EndDialog is for modal dialogs; a modeless one is destroyed, which clears hwnd_ through
  // WM_NCDESTROY.
  if (modal_) {
    ::EndDialog(hwnd_, result);
  } else {
    DestroyWindow(hwnd_);
  }
}

std::wstring CDialog::GetItemText(int id) const {
  HWND item = GetItem(id);
  if (!item) return {};
  // GetWindowTextLengthW may overstate (never understate) the length.
  int length = GetWindowTextLengthW(item);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(item, buffer.data(), length + 1);
  return std::wstring(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void CDialog::SetItemText(int id, const std::wstring& text) { SetDlgItemTextW(hwnd_, id, text.c_str()); }

void CDialog::SetTitle(const std::wstring& text) { ::SetWindowTextW(hwnd_, text.c_str()); }

void CDialog::FocusItem(int id) {
  if (HWND item = GetItem(id)) SetFocus(item);
}

bool CDialog::SetTimer(UINT_PTR id, UINT milliseconds) {
  return ::SetTimer(hwnd_, id, milliseconds, nullptr) != 0;
}

void CDialog::KillTimer(UINT_PTR id) { ::KillTimer(hwnd_, id); }

void CDialog::UpdateData(bool saveAndValidate) {
  if (!hwnd_) return;
  CDataExchange dx(hwnd_, saveAndValidate);
  DoDataExchange(dx);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(false);
  return TRUE;
}

bool CDialog::ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  HWND control = nullptr;
  if (message == WM_DRAWITEM) {
    // WM_DRAWITEM names its control inside the DRAWITEMSTRUCT; the WM_CTLCOLOR* messages carry the
    // control in lParam.
    control = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
  } else {
    control = reinterpret_cast<HWND>(lParam);
  }
  if (!control || !CSubclassedWindow::FromHandle(control)) return false;
  // The control gets the original wParam and lParam, shifted to its own message number.
  LRESULT answer = SendMessageW(control, kReflectBase + message, wParam, lParam);
  if (message == WM_DRAWITEM) {
    // A drawn item counts as handled whatever the control answered.
    result = TRUE;
    return true;
  }
  // A colour request is answered with a brush; no brush means the control
  // leaves it to the dialog.
  if (!answer) return false;
  result = static_cast<INT_PTR>(answer);
  return true;
}

bool CDialog::OnCommand(int id, int /*notifyCode*/, HWND /*control*/) {
  switch (id) {
    case IDOK:
      OnOK();
      return true;
    case IDCANCEL:
      OnCancel();
      return true;
    default:
      return false;
  }
}

INT_PTR CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      // A FALSE result leaves the command to the dialog manager's default handling.
      return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return FALSE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM: {
      INT_PTR result = FALSE;
      return ReflectToControl(message, wParam, lParam, result) ? result : FALSE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CDialog*>(lParam);
    if (self) {
      self->hwnd_ = window;
      SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  }
  // WM_SETFONT and the creation messages arrive before WM_INITDIALOG: no object yet.
  if (!self) return FALSE;

  INT_PTR result = FALSE;
  try {
    result = self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // Never unwind through the dialog manager; leave the message to the system.
    result = FALSE;
  }

  // Detached after the handler has run, so OnMessage still sees hwnd_ here; any message arriving
  // later finds no object and returns FALSE.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, DWLP_USER, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace hidora
