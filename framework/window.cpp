#include "framework/window.h"

namespace hidora {

CWindow::~CWindow() { Destroy(); }

bool CWindow::RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background, HICON icon,
                            HCURSOR cursor) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, className, &existing)) return true;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = classStyle;
  wc.lpfnWndProc = &CWindow::StaticWindowProc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindow::Create(const wchar_t* className, const std::wstring& title, DWORD style, DWORD exStyle, int x,
                     int y, int width, int height, HWND parent, HMENU menu) {
  if (hwnd_) return false;
  // The object is bound inside CreateWindowExW (at WM_NCCREATE), so hwnd_ is
  // already set while WM_CREATE runs.
  HWND created = CreateWindowExW(exStyle, className, title.c_str(), style, x, y, width, height, parent, menu,
                                 GetModuleHandleW(nullptr), this);
  return created != nullptr;
}

void CWindow::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

CWindow* CWindow::FromHandle(HWND window) {
  return reinterpret_cast<CWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

LRESULT CALLBACK CWindow::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<CWindow*>(create->lpCreateParams);
    if (self) {
      self->hwnd_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = FromHandle(window);
  }
  // Messages sent before WM_NCCREATE (WM_GETMINMAXINFO) have no object yet.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);

  LRESULT result = 0;
  try {
    result = self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // An exception must not unwind through user32's frames (the system's
    // callers are C code and may hold locks); answer as the default would.
    result = DefWindowProcW(window, message, wParam, lParam);
  }

  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    try {
      self->OnFinalMessage();
    } catch (...) {
    }
  }
  return result;
}

}  // namespace hidora
