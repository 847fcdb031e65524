/*
 * A subclassed static control with a flat background and its own text colour. Colour requests,
 * direct or reflected, set transparent text mode and crText and answer with brushBack. Erasing
 * draws nothing. DrawTextOnParent draws the same text into the parent's DC instead of the
 * control's.
 */
#include "controls/x_static_win32.h"

#include <string>

namespace hidora {

// Magenta, like crBack's default, until RebuildBackground runs.
CXStatic::CXStatic() : brushBack(CreateSolidBrush(RGB(255, 0, 255))) {}

// Must follow every change of crBack; the brush does not follow on its own.
void CXStatic::RebuildBackground() { brushBack.Reset(CreateSolidBrush(crBack)); }

void CXStatic::UsePanelLook(COLORREF panel) {
  crBack = panel;
  RebuildBackground();
  crText = RGB(255, 255, 255);
}

void CXStatic::DrawTextOnParent(HDC parentDc) const {
  HWND window = GetHwnd();
  HWND parent = window ? GetParent(window) : nullptr;
  if (!parent) return;
  RECT rc{};
  GetWindowRect(window, &rc);
  // The screen rectangle becomes parent client coordinates as two points.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // Shrinks to the count actually copied, dropping the terminator slot.
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  ScopedSelectObject font(parentDc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SetBkMode(parentDc, TRANSPARENT);
  SetTextColor(parentDc, crText);
  DrawTextW(parentDc, text.c_str(), static_cast<int>(text.size()), &rc, DT_LEFT | DT_WORDBREAK);
}

LRESULT CXStatic::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kReflectBase + WM_CTLCOLORSTATIC:
    case kReflectBase + WM_CTLCOLORBTN:
    case kReflectBase + WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, crText);
      return reinterpret_cast<LRESULT>(brushBack.Get());
    }
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, crText);
      // Reports the background as erased without painting it.
      return TRUE;
    }
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

}  // namespace hidora
