/*
 * A ticker window that moves one item at a time. StartScroll places the first item at the right
 * edge and starts the step timer. Each step hands the rectangle to skin::StepTickerItem; when that
 * helper reports the item gone, stepping stops, skin::NextTickerItem picks the next item, which is
 * placed at the right edge, and a pause timer restarts stepping when it fires. Painting draws a
 * gradient, the current item in its normal or hover colour and a link's underline off screen,
 * copied once. items owns the entries; pCurrent points into them.
 */
#include "controls/x_scroll_text_wnd_win32.h"

#include <windowsx.h>

#include "controls/skin_geometry.h"
#include "controls/web_link_win32.h"
#include "controls/x_image_win32.h"

namespace hidora {

CXScrollTextWnd::CXScrollTextWnd() : fontText(CreatePointFont(90, L"Arial")) {}

bool CXScrollTextWnd::CreateTicker(HWND parent, const RECT& rect) {
  if (!RegisterWindowClass(kClassName)) return false;
  return Create(kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(-1));
}

void CXScrollTextWnd::AddItem(const std::wstring& text, const std::wstring& url) {
  auto item = std::make_unique<XSTWITEM>();
  item->strText = text;
  // Only this overload sets bLink. Text-only items never get the hand cursor, underline, hover
  // colour or click.
  item->bLink = 1;
  item->strUrl = url;
  items.push_back(std::move(item));
}

void CXScrollTextWnd::AddItem(const std::wstring& text) {
  auto item = std::make_unique<XSTWITEM>();
  item->strText = text;
  items.push_back(std::move(item));
}

void CXScrollTextWnd::StartScroll() {
  if (items.empty()) return;
  pCurrent = items.front().get();
  // The placement measures in the window's DC and client area, so StartScroll belongs after
  // CreateTicker.
  PlaceAtRightEdge(*pCurrent);
  SetTimer(kStepTimer, static_cast<UINT>(nStepInterval));
}

void CXScrollTextWnd::PlaceAtRightEdge(XSTWITEM& item) {
  RECT client = ClientRect();
  SIZE extent{0, 0};
  ScopedGetDc dc(GetHwnd());
  if (dc.Get() && !item.strText.empty()) {
    ScopedSelectObject font(dc.Get(), fontText.Get());
    GetTextExtentPoint32W(dc.Get(), item.strText.c_str(), static_cast<int>(item.strText.size()), &extent);
  }
  // The width measured in fontText sizes the rectangle; with empty text or no DC it is 0. The top
  // is then forced to the client's top.
  item.rc = ToRect(skin::PlaceTickerItem(client.right, client.bottom, extent.cx));
  item.rc.top = client.top;
}

std::size_t CXScrollTextWnd::CurrentIndex() const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].get() == pCurrent) return i;
  }
  // A pCurrent not found in items falls back to index 0.
  return 0;
}

void CXScrollTextWnd::Step() {
  if (!pCurrent) return;
  POINT cursor = CursorPos();
  RECT client = ClientRect();
  skin::Rect rc = ToSkinRect(pCurrent->rc);
  // The item, its link flag and the cursor go to skin::StepTickerItem; when it reports no move,
  // nothing changes or repaints.
  if (!skin::StepTickerItem(rc, pCurrent->bLink != 0, cursor.x, cursor.y, client.right)) return;
  pCurrent->rc = ToRect(rc);
  Invalidate();
  if (!skin::TickerItemGone(rc)) return;

  // Stepping stays off during the pause; the kPauseTimer case restarts it.
  KillTimer(kStepTimer);
  std::vector<std::wstring> texts;
  texts.reserve(items.size());
  for (const auto& item : items) texts.push_back(item->strText);
  // NextTickerItem sees only the texts and the current index.
  pCurrent = items[skin::NextTickerItem(texts, CurrentIndex())].get();
  PlaceAtRightEdge(*pCurrent);
  // The +1 gives a 1 ms pause with the default nPause of 0.
  SetTimer(kPauseTimer, static_cast<UINT>(nPause + 1));
}

bool CXScrollTextWnd::CursorOnLinkedItem() const {
  if (!pCurrent || !pCurrent->bLink) return false;
  POINT cursor = CursorPos();
  return PtInRect(&pCurrent->rc, cursor) != FALSE;
}

void CXScrollTextWnd::Paint(HDC target) {
  RECT client = ClientRect();
  ScopedSelectObject targetFont(target, fontText.Get());
  OffscreenBuffer buffer(target, client.right, client.bottom);
  if (!buffer.IsValid()) return;
  HDC dc = buffer.Dc();
  CXImage image;
  image.GradientFillRect(dc, client, crBack1, crBack2, nGradientMode);
  if (pCurrent) {
    POINT cursor = CursorPos();
    bool hovered = skin::TickerItemHovered(ToSkinRect(pCurrent->rc), cursor.x, cursor.y, client.right);
    // The hover colour needs both a hovered item and a link.
    COLORREF color = hovered && pCurrent->bLink ? crTextHover : crText;
    ScopedSelectObject font(dc, fontText.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT rc = pCurrent->rc;
    DrawTextW(dc, pCurrent->strText.c_str(), static_cast<int>(pCurrent->strText.size()), &rc,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (pCurrent->bLink) {
      RECT box = image.CenterTextRect(dc, pCurrent->strText, pCurrent->rc);
      // The underline runs from 2 pixels left of the measured text box to one pixel short of its
      // right end, at its bottom.
      image.DrawUnderline(dc, color, box.left - 2, box.right, box.bottom);
    }
  }
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

LRESULT CXScrollTextWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      Paint(reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == kStepTimer) {
        Step();
      } else if (wParam == kPauseTimer) {
        KillTimer(kPauseTimer);
        SetTimer(kStepTimer, static_cast<UINT>(nStepInterval));
      }
      return 0;
    case WM_SETCURSOR:
      if (CursorOnLinkedItem()) {
        hCursor = LoadCursorW(nullptr, IDC_HAND);
        SetCursor(hCursor);
        return TRUE;
      }
      return DefaultProc(message, wParam, lParam);
    case WM_LBUTTONDOWN: {
      // Default processing runs first; a click inside a linked item's rectangle then opens its
      // address.
      LRESULT result = DefaultProc(message, wParam, lParam);
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pCurrent && pCurrent->bLink && PtInRect(&pCurrent->rc, pt)) {
        OpenWebAddress(pCurrent->strUrl, GetDesktopWindow(), SW_SHOWMAXIMIZED);
      }
      return result;
    }
    case WM_MOUSEMOVE: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      // Every move repaints, so the hover colour follows the cursor.
      Invalidate();
      return result;
    }
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

}  // namespace hidora
