#include "app/prompts_win32.h"

#include <windows.h>

#include "app/password_dlg.h"

namespace hidora {

int Win32Prompts::AskPassword(const std::wstring& expectedPassword) {
  CPasswordDlg dialog(GetDesktopWindow());
  dialog.strExpected = expectedPassword;
  return static_cast<int>(dialog.DoModal());
}

void Win32Prompts::ShowTip(const std::wstring& text) {
  // Stand-in for the skinned tip dialog (CTipDlg), which replaces this box.
  MessageBoxW(nullptr, text.c_str(), L"Hidora", MB_OK | MB_SETFOREGROUND);
}

}  // namespace hidora
