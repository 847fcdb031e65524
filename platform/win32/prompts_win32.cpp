/*
 * Shows the engine's two prompts as modal dialogs and hands back the password dialog's result.
 */
#include "platform/win32/prompts_win32.h"

#include <windows.h>

#include "dialogs/message_dialogs_win32.h"
#include "dialogs/password_dlg_win32.h"

namespace hidora {

int Win32Prompts::AskPassword(const std::wstring& expectedPassword) {
  CPasswordDlg dialog(GetDesktopWindow());
  dialog.strExpected = expectedPassword;
  // DoModal's result passes through unchanged.
  return static_cast<int>(dialog.DoModal());
}

void Win32Prompts::ShowTip(const std::wstring& text) {
  CTipDlg dialog(nullptr);
  dialog.strMessage = text;
  dialog.bBringToFront = 1;
  dialog.DoModal();
}

}  // namespace hidora
