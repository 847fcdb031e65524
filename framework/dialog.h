// A dialog from a resource template, bound to a C++ object. The object is
// attached at WM_INITDIALOG (the message that carries the creation parameter)
// and detached at WM_NCDESTROY; messages go to the virtual OnMessage, whose
// default routes them to the named handlers below. No exception ever leaves the
// dialog procedure.
//
// Modal: construct on the stack, set members, DoModal(), read members.
// Modeless: CreateModeless(); the caller's message loop must pass messages
// through IsDialogMessageW(GetHwnd(), &msg) for keyboard navigation.
#pragma once

#include <windows.h>

#include <string>

#include "framework/data_exchange.h"

namespace hidora {

class CDialog {
 public:
  CDialog(UINT templateId, HWND parent);
  // Destroys a modeless dialog that is still open.
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Runs the dialog modally; returns the value given to EndDialog, or -1 when
  // the dialog could not be created (missing template, failed control).
  INT_PTR DoModal();
  bool CreateModeless();

  HWND GetHwnd() const { return hwnd_; }

  // Ends a modal dialog with the result; a modeless one is destroyed.
  void EndDialog(INT_PTR result);

  // Helpers over the dialog's own window and its controls.
  HWND GetItem(int id) const { return GetDlgItem(hwnd_, id); }
  std::wstring GetItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  void SetTitle(const std::wstring& text);
  // Moves the keyboard focus to a control.
  void FocusItem(int id);
  bool SetTimer(UINT_PTR id, UINT milliseconds);
  void KillTimer(UINT_PTR id);

  // Runs DoDataExchange: true reads the controls into the members, false fills
  // the controls from the members.
  void UpdateData(bool saveAndValidate);

 protected:
  // Default: routes WM_INITDIALOG, WM_COMMAND, WM_TIMER and WM_DESTROY to the
  // handlers below; other messages are left to the system (returns FALSE).
  // A message that needs a result other than TRUE/FALSE sets it with
  // SetMessageResult (DWLP_MSGRESULT) and returns TRUE.
  virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Fills the controls from the members (UpdateData(false)); TRUE lets the
  // system give the focus to the first tab-stop control.
  virtual BOOL OnInitDialog();
  // The dialog's pairs of members and controls; none by default.
  virtual void DoDataExchange(CDataExchange& /*dx*/) {}
  // Default: IDOK -> OnOK, IDCANCEL -> OnCancel (the Escape key and the close
  // box send IDCANCEL too). Returns true when the command was handled.
  virtual bool OnCommand(int id, int notifyCode, HWND control);
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  virtual void OnTimer(UINT_PTR /*id*/) {}
  virtual void OnDestroy() {}

  void SetMessageResult(LRESULT result) { SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result); }
  // The system's own handling of a message, for handlers that must run it
  // before (or after) their own work. A dialog procedure cannot call the dialog
  // manager back, so this is the window default underneath it.
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
  // Hands WM_CTLCOLOR* and WM_DRAWITEM to the control they concern when that
  // control is bound to an object (kReflectBase + message). Returns true with
  // the dialog procedure's answer in `result` when the control answered.
  bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

 private:
  static INT_PTR CALLBACK StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  UINT templateId_;
  HWND parent_;
  HWND hwnd_ = nullptr;
  bool modal_ = false;
};

}  // namespace hidora
