#include "app/running_copy_win32.h"

#include <string>

#include "app/hidora_dlg_win32.h"

namespace hidora {

namespace {

struct Search {
  HWND found = nullptr;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data) {
  wchar_t title[8] = {};
  // Exactly "Hidora": a longer title does not fit and differs.
  if (GetWindowTextW(window, title, 8) != 6 || std::wstring(title) != L"Hidora") return TRUE;
  if (window == nullptr) return TRUE;
  DWORD_PTR answer = 0;
  // Only our main window answers 1. A window that does not answer in time (a
  // hung program) is passed over.
  if (SendMessageTimeoutW(window, WM_HIDORA_ARE_YOU_THERE, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kTakeOverAnswerMs,
                          &answer) &&
      answer == 1) {
    reinterpret_cast<Search*>(data)->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindRunningCopy() {
  Search search;
  EnumWindows(&CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool TakeOverRunningCopy() {
  HWND running = FindRunningCopy();
  if (!running) return false;
  DWORD_PTR ignored = 0;
  // The copy shows its hidden windows and ends inside this message.
  SendMessageTimeoutW(running, WM_RESTORE_AND_EXIT, 0, 0, SMTO_ABORTIFHUNG, kTakeOverRestoreMs, &ignored);
  // Still there (it could not end in time): ask it to close, without waiting.
  if (IsWindow(running)) PostMessageW(running, WM_CLOSE, 0, 0);
  return true;
}

}  // namespace hidora
