// Moving data between a dialog's members and its controls in one place: the
// dialog lists its pairs once in DoDataExchange, and the same list serves both
// directions (to the controls at start, back to the members on OK).
#pragma once

#include <windows.h>

#include <string>

namespace hidora {

class CSubclassedWindow;

class CDataExchange {
 public:
  // saveAndValidate: true reads the controls into the members, false writes the
  // members into the controls.
  CDataExchange(HWND dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

  bool IsSaving() const { return save_; }
  HWND Dialog() const { return dialog_; }

  // The window text of a control.
  void Text(int id, std::wstring& value) const;
  // A check box or radio button's check state (BM_GETCHECK / BM_SETCHECK).
  void Check(int id, int& value) const;
  // Binds a control to its object the first time (either direction); later
  // calls find it bound and do nothing.
  void Control(int id, CSubclassedWindow& control) const;

 private:
  HWND dialog_;
  bool save_;
};

}  // namespace hidora
