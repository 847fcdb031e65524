/*
 * Binds a C++ object to an existing window by installing a common-controls subclass whose
 * reference data is the object's pointer. Attach installs it, and from then on SubclassProc routes
 * each message to the virtual OnMessage, whose default passes it through DefaultProc to the next
 * procedure in the chain. Detach removes the subclass and clears hwnd_; it runs from the
 * destructor and, after the message is handled, at WM_NCDESTROY. The helpers do nothing, or return
 * zeroed values, while no window is attached.
 */
#include "framework/subclassed_window.h"

#include <commctrl.h>

namespace hidora {

namespace {
// One subclass id for the whole layer: a window carries at most one object.
constexpr UINT_PTR kSubclassId = 0x48494452;  // "HIDR"
}  // namespace

CSubclassedWindow::~CSubclassedWindow() { Detach(); }

bool CSubclassedWindow::Attach(HWND window) {
  if (hwnd_ || !window || !IsWindow(window)) return false;
  // SetWindowSubclass with the same procedure and id would overwrite the stored pointer, so a
  // window already bound to another object is refused here instead.
  if (FromHandle(window)) return false;
  if (!SetWindowSubclass(window, &CSubclassedWindow::SubclassProc, kSubclassId,
                         reinterpret_cast<DWORD_PTR>(this))) {
    return false;
  }
  // Set only once the subclass exists, so OnAttached always sees a valid GetHwnd.
  hwnd_ = window;
  OnAttached();
  return true;
}

void CSubclassedWindow::Detach() {
  if (!hwnd_) return;
  // A window that is already gone has no subclass left to remove; only the handle is cleared.
  if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &CSubclassedWindow::SubclassProc, kSubclassId);
  hwnd_ = nullptr;
}

CSubclassedWindow* CSubclassedWindow::FromHandle(HWND window) {
  DWORD_PTR ref = 0;
  if (!window || !GetWindowSubclass(window, &CSubclassedWindow::SubclassProc, kSubclassId, &ref)) return nullptr;
  return reinterpret_cast<CSubclassedWindow*>(ref);
}

void CSubclassedWindow::Invalidate(bool erase) const {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
}

void CSubclassedWindow::MoveTo(int x, int y) const {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSubclassedWindow::Resize(int width, int height) const {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CSubclassedWindow::ClientRect() const {
  RECT rc{};
  if (hwnd_) GetClientRect(hwnd_, &rc);
  return rc;
}

bool CSubclassedWindow::SetTimer(UINT_PTR id, UINT milliseconds) const {
  return hwnd_ && ::SetTimer(hwnd_, id, milliseconds, nullptr) != 0;
}

void CSubclassedWindow::KillTimer(UINT_PTR id) const {
  if (hwnd_) ::KillTimer(hwnd_, id);
}

LRESULT CSubclassedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

LRESULT CSubclassedWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK CSubclassedWindow::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR /*id*/, DWORD_PTR refData) {
  auto* self = reinterpret_cast<CSubclassedWindow*>(refData);
  // Until Attach stores hwnd_, or after Detach clears it, messages pass straight through without
  // reaching OnMessage.
  if (!self || self->hwnd_ != window) return DefSubclassProc(window, message, wParam, lParam);

  LRESULT result = 0;
  try {
    result = self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // Never unwind through the control's procedure or user32.
    result = DefSubclassProc(window, message, wParam, lParam);
  }
  // Detached only after OnMessage has handled WM_NCDESTROY, so the handler still has hwnd_; after
  // this the object hears nothing more from the window.
  if (message == WM_NCDESTROY) self->Detach();
  return result;
}

}  // namespace hidora
