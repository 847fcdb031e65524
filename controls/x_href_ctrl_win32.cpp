/*
 * A link window that paints itself on each erase-background message: it measures the text box in
 * the 9-point font, fills the background, draws the text in the 8-point font, its underline and,
 * while the left button is held on the text, a focus box into an off-screen buffer, then copies
 * the buffer to the screen once. Mouse moves, leaving and button-down only invalidate, so the
 * colour follows the cursor at the next paint. A button-up inside the box opens the address and
 * starts two timers: one repaints every 10 ms, the other stops both after 10 seconds.
 */
#include "controls/x_href_ctrl_win32.h"

#include <windowsx.h>

#include "framework/mouse_tracking.h"

#include "controls/web_link_win32.h"
#include "controls/x_image_win32.h"

namespace hidora {

CXHrefCtrl::CXHrefCtrl()
    : measureFont_(CreatePointFont(90, L"Arial")), drawFont_(CreatePointFont(80, L"Arial")) {}

bool CXHrefCtrl::CreateLink(HWND parent, const RECT& rect) {
  // The class is registered before creating; if registration fails, the method returns false
  // without creating a window.
  if (!RegisterWindowClass(kClassName)) return false;
  return Create(kClassName, L"", WS_CHILD | WS_VISIBLE, 0, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, parent);
}

void CXHrefCtrl::ComputeTextRect() {
  ScopedGetDc dc(GetHwnd());
  if (!dc.Get()) return;
  ScopedSelectObject font(dc.Get(), measureFont_.Get());
  // rcText is recomputed from the current client rectangle at every paint, so the hit tests in
  // OnMessage use the box from the last paint.
  rcText = CXImage().CenterTextRect(dc.Get(), strText, ClientRect());
}

bool CXHrefCtrl::CursorOnText() const {
  POINT pt = CursorPos();
  return PtInRect(&rcText, pt) != FALSE;
}

void CXHrefCtrl::Paint(HDC target) {
  ComputeTextRect();
  RECT client = ClientRect();
  OffscreenBuffer buffer(target, client.right, client.bottom);
  if (!buffer.IsValid()) return;
  HDC dc = buffer.Dc();
  ScopedBrush back(CreateSolidBrush(crBack));
  FillRect(dc, &client, back.Get());

  bool onText = CursorOnText();
  // The high bit of GetKeyState means the left button is down now; the focus box also needs the
  // cursor on the text.
  bool pressed = onText && (GetKeyState(VK_LBUTTON) & 0x8000);
  COLORREF color = onText ? RGB(0, 200, 200) : RGB(255, 255, 255);
  {
    ScopedSelectObject font(dc, drawFont_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = rcText;
    DrawTextW(dc, strText.c_str(), static_cast<int>(strText.size()), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  // The underline spans the box measured in the larger type, a little wider
  // than the text on both sides.
  CXImage().DrawUnderline(dc, color, rcText.left, rcText.right - 1, rcText.bottom);
  if (pressed) {
    RECT focus = rcText;
    InflateRect(&focus, 2, 2);
    DrawFocusRect(dc, &focus);
  }
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

LRESULT CXHrefCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      Paint(reinterpret_cast<HDC>(wParam));
      // Returning TRUE reports the background as erased, since all drawing, text included, happens
      // in Paint.
      return TRUE;
    case WM_SETCURSOR:
      if (CursorOnText()) {
        hCursor = LoadCursorW(nullptr, IDC_HAND);
        SetCursor(hCursor);
        return TRUE;
      }
      return DefaultProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      TrackMouseLeave(GetHwnd());
      Invalidate();
      return 0;
    case WM_MOUSELEAVE:
      Invalidate();
      return 0;
    case WM_LBUTTONDOWN:
      Invalidate();
      return DefaultProc(message, wParam, lParam);
    case WM_LBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The button-up point is in client coordinates, the same space as rcText.
      if (PtInRect(&rcText, pt)) {
        if (!strUrl.empty()) OpenWebAddress(strUrl, GetDesktopWindow(), SW_SHOWMAXIMIZED);
        // For a while after the click the link follows the cursor closely.
        SetTimer(kStopFollowTimer, 10000);
        // Repaints every 10 ms until the stop timer fires after 10000 ms.
        SetTimer(kFollowTimer, 10);
      }
      return DefaultProc(message, wParam, lParam);
    }
    case WM_TIMER:
      if (wParam == kFollowTimer) {
        Invalidate();
      } else if (wParam == kStopFollowTimer) {
        // Both timers go together, so the 10 ms repaint never outlives the 10 seconds.
        KillTimer(kStopFollowTimer);
        KillTimer(kFollowTimer);
      }
      return 0;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

}  // namespace hidora
