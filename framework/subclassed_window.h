// A control made by a dialog template (or anyone else), bound to a C++ object
// after the fact: the attach step subclasses the window so that its messages
// reach the object's OnMessage first; DefaultProc hands them on to the control's
// own procedure. The object is detached when the window is destroyed (at
// WM_NCDESTROY) or when the object dies first. No exception ever leaves the
// subclass procedure.
#pragma once

#include <windows.h>

#include "framework/mouse_tracking.h"

namespace hidora {

// Notification codes that a dialog reflects back to the control they are about
// (the control then draws or colours itself): the original message plus this base.
constexpr UINT kReflectBase = WM_USER + 0x1C00;

class CSubclassedWindow {
 public:
  CSubclassedWindow() = default;
  virtual ~CSubclassedWindow();
  CSubclassedWindow(const CSubclassedWindow&) = delete;
  CSubclassedWindow& operator=(const CSubclassedWindow&) = delete;

  // Subclasses the window; false if it is not a window or already attached to
  // another object. Calls OnAttached afterwards.
  bool Attach(HWND window);
  // Removes the subclass; the window keeps running with its own procedure.
  void Detach();

  HWND GetHwnd() const { return hwnd_; }
  // The object attached to a window through this layer, or null.
  static CSubclassedWindow* FromHandle(HWND window);

  // Small conveniences over the attached window.
  void Invalidate(bool erase = true) const;
  void MoveTo(int x, int y) const;
  void Resize(int width, int height) const;
  RECT ClientRect() const;
  // The cursor in this window's client coordinates.
  POINT CursorPos() const { return ClientCursorPos(hwnd_); }
  bool SetTimer(UINT_PTR id, UINT milliseconds) const;
  void KillTimer(UINT_PTR id) const;

 protected:
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnAttached() {}
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR refData);
  HWND hwnd_ = nullptr;
};

}  // namespace hidora
