// A plain window bound to a C++ object. The object is attached at WM_NCCREATE
// (the first message that carries the creation parameter) and detached at
// WM_NCDESTROY (the last message the window receives); every message in between
// goes to the virtual OnMessage. No exception ever leaves the window procedure:
// the trampoline catches everything and answers as DefWindowProc would.
#pragma once

#include <windows.h>

#include <string>

#include "framework/mouse_tracking.h"

namespace hidora {

class CWindow {
 public:
  CWindow() = default;
  // Destroys the window if it still exists, so it never outlives its object.
  virtual ~CWindow();
  CWindow(const CWindow&) = delete;
  CWindow& operator=(const CWindow&) = delete;

  // Registers (once per process) a window class whose procedure is this layer's
  // trampoline. Returns false only when the class cannot be registered.
  static bool RegisterWindowClass(const wchar_t* className, UINT classStyle = 0, HBRUSH background = nullptr,
                            HICON icon = nullptr, HCURSOR cursor = nullptr);

  // Creates the window of a class registered through RegisterWindowClass. A null
  // parent with HWND_MESSAGE makes a message-only window.
  bool Create(const wchar_t* className, const std::wstring& title, DWORD style, DWORD exStyle = 0,
              int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int width = CW_USEDEFAULT,
              int height = CW_USEDEFAULT, HWND parent = nullptr, HMENU menu = nullptr);
  void Destroy();

  HWND GetHwnd() const { return hwnd_; }
  void Invalidate(bool erase = true) const {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
  }
  bool SetTimer(UINT_PTR id, UINT milliseconds) const {
    return hwnd_ && ::SetTimer(hwnd_, id, milliseconds, nullptr) != 0;
  }
  void KillTimer(UINT_PTR id) const {
    if (hwnd_) ::KillTimer(hwnd_, id);
  }
  RECT ClientRect() const {
    RECT rc{};
    if (hwnd_) GetClientRect(hwnd_, &rc);
    return rc;
  }
  // The cursor in this window's client coordinates.
  POINT CursorPos() const { return ClientCursorPos(hwnd_); }

  // The object bound to a window of this layer, or null.
  static CWindow* FromHandle(HWND window);

 protected:
  // Default: DefWindowProcW.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the last message; the window handle is already gone.
  virtual void OnFinalMessage() {}

  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace hidora
