#include "app/caret_rest_edit_win32.h"

namespace hidora {

void CCaretRestEdit::Wake() {
  if (resting_) {
    // Balances the HideCaret of the rest; the edit control's own hide and show
    // pairs nest inside.
    ShowCaret(GetHwnd());
    resting_ = false;
  }
  if (GetFocus() == GetHwnd()) SetTimer(kRestTimer, restAfterMs);
}

LRESULT CCaretRestEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      // The control makes its caret here; the countdown starts after.
      const LRESULT result = DefaultProc(message, wParam, lParam);
      resting_ = false;
      SetTimer(kRestTimer, restAfterMs);
      return result;
    }
    case WM_KILLFOCUS:
      // The control destroys its caret, hidden or not.
      KillTimer(kRestTimer);
      resting_ = false;
      break;
    case WM_TIMER:
      if (wParam != kRestTimer) break;
      KillTimer(kRestTimer);
      if (!resting_ && GetFocus() == GetHwnd()) {
        HideCaret(GetHwnd());
        resting_ = true;
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case WM_SETTEXT:
      Wake();
      break;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace hidora
