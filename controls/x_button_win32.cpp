/*
 * Draws the skin's owner-drawn buttons when WM_DRAWITEM is reflected back to them, and tracks the
 * mouse state that drawing depends on. CXButton picks one of four state pictures through
 * skin::ChooseButtonBitmap and loads every picture but the normal one on first use. Over that
 * picture it lays an optional gradient or blended colour, then the caption; hover is set from
 * mouse moves and cleared on WM_MOUSELEAVE. CXCheckBox and CXRadioBox draw a box picture for
 * bChecked followed by the window text; the check box toggles itself on a release over the box,
 * while the radio box leaves that to its owner.
 */
#include "controls/x_button_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include "controls/skin_geometry.h"
#include "controls/x_image_win32.h"
#include "resources/resource.h"

namespace hidora {

namespace {

// Clears whatever button type the template gave, and the border, then sets BS_OWNERDRAW, so the
// system sends WM_DRAWITEM instead of drawing the button itself.
void MakeOwnerDrawn(HWND window) {
  LONG style = GetWindowLongW(window, GWL_STYLE);
  style = (style & ~(BS_TYPEMASK | WS_BORDER)) | BS_OWNERDRAW;
  SetWindowLongW(window, GWL_STYLE, style);
}

// Reads the text with room for the terminator, then trims to the count GetWindowTextW reports, so
// a failed read gives an empty string.
std::wstring WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

}  // namespace

CXButton::CXButton() : fontText(CreatePointFont(90, L"Arial")) {}

void CXButton::OnAttached() {
  MakeOwnerDrawn(GetHwnd());
  strCaption = WindowText(GetHwnd());
}

// Each call starts over: the hover flag, all four pictures, the gradient mode and the alpha are
// reset, and only the normal picture is loaded now. The button takes that picture's size unless it
// failed to load (width zero).
void CXButton::SetBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled) {
  bHover = 0;
  bitmapIds_ = {normal, hover, pressed, disabled};
  for (ScopedBitmap& bitmap : bitmaps) bitmap = ScopedBitmap();
  bitmaps[0] = LoadBitmapResource(normal);
  SIZE size = BitmapSize(bitmaps[0].Get());
  if (size.cx > 0) Resize(size.cx, size.cy);
  nGradientMode = kGradientHorizontal;
  nAlpha = 0;
}

HBITMAP CXButton::StateBitmap(std::size_t state) {
  // An out-of-range state falls back to the normal picture.
  if (state >= bitmaps.size()) return bitmaps[0].Get();
  if (!bitmaps[state] && bitmapIds_[state] != 0) {
    bitmaps[state] = LoadBitmapResource(bitmapIds_[state]);
    bitmapIds_[state] = 0;  // tried once, whatever came of it
  }
  return bitmaps[state] ? bitmaps[state].Get() : bitmaps[0].Get();
}

void CXButton::UseStandardTextLook() {
  // The pressed picture doubles as the disabled one in this look.
  SetBitmaps(IDB_BUTTON_NORMAL, IDB_BUTTON_HOVER, IDB_BUTTON_PRESSED, IDB_BUTTON_PRESSED);
  bTextOnBitmap = 1;
}

void PlaceStandardTextButton(CXButton& button, int x, int y) {
  button.UseStandardTextLook();
  button.MoveTo(x, y);
}

void CXButton::SetCaption(const std::wstring& caption) {
  strCaption = caption;
  // The window text follows, so screen readers and automation read what is drawn.
  if (GetHwnd()) SetWindowTextW(GetHwnd(), caption.c_str());
  Invalidate();
}

void CXButton::SetToolTipText(const std::wstring& text) {
  if (!GetHwnd()) return;
  // Each call makes a new tooltip window through Reset, with one tool covering the client area as
  // it is at this moment. The tool has no TTF_SUBCLASS flag, so OnMessage relays mouse moves to
  // it.
  toolTip.Reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetHwnd(), nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  if (!toolTip) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = GetHwnd();
  tool.uId = 0;
  tool.rect = ClientRect();
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(toolTip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(toolTip.Get(), TTM_ACTIVATE, TRUE, 0);
  // Delays are in milliseconds: half a second before showing, ten seconds shown, 100 ms between
  // tools.
  SendMessageW(toolTip.Get(), TTM_SETDELAYTIME, TTDT_INITIAL, 500);
  SendMessageW(toolTip.Get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, 10000);
  SendMessageW(toolTip.Get(), TTM_SETDELAYTIME, TTDT_RESHOW, 100);
}

// Paints in layers: the state picture (nine-grid, or stretched with transparency), then a colour
// layer, then the caption. The item is kept so that DrawNow can repaint without a WM_DRAWITEM.
void CXButton::Draw(const DRAWITEMSTRUCT& item) {
  drawItem = item;
  bSelected = (item.itemState & ODS_SELECTED) ? 1 : 0;
  bFocus = (item.itemState & ODS_FOCUS) ? 1 : 0;
  bDisabled = (item.itemState & ODS_DISABLED) ? 1 : 0;
  HDC dc = item.hDC;
  RECT client = ClientRect();
  CXImage image;

  if (bitmaps[0]) {
    // The enabled state is read from the window rather than from bDisabled, so the choice follows
    // the window as it is now.
    auto choice = skin::ChooseButtonBitmap(bSelected, bChecked, bHover, !IsWindowEnabled(GetHwnd()));
    HBITMAP picture = StateBitmap(static_cast<std::size_t>(choice));
    if (bNineGrid) {
      image.DrawNineGrid(picture, dc, client);
    } else {
      image.DrawStretchedTransparent(picture, dc, client);
    }
  }

  // Two different colours give a gradient in nGradientMode; equal non-zero colours give one colour
  // blended at nAlpha; both zero add nothing.
  if (crBack != crBack2) {
    image.GradientFillRect(dc, client, crBack, crBack2, nGradientMode);
  } else if (crBack != 0) {
    image.FillBlend(dc, crBack, nAlpha);
  }

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, crText);
  ScopedSelectObject font(dc, fontText.Get());
  UINT format = DT_SINGLELINE;
  if (nTextAlign & kAlignRight) format |= DT_RIGHT;
  if (nTextAlign & kAlignBottom) format |= DT_BOTTOM;
  if (nTextAlign & kAlignCentre) format |= DT_CENTER | DT_VCENTER;
  const int length = static_cast<int>(strCaption.size());

  if (!bitmaps[0] && crBack == 0 && crBack2 == 0) {
    // No picture and no colours: a plain placeholder, so a missing picture shows.
    ScopedBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &client, blue.Get());
  }
  RECT text = client;
  // Caption placement depends on the picture mode. Nine-grid uses nTextAlign, and a plain picture
  // gets a centred caption only when bTextOnBitmap is set. Without a picture the text shifts with
  // state: a pressed, hovered button moves it by (1, 0).
  if (bNineGrid) {
    DrawTextW(dc, strCaption.c_str(), length, &text, format);
  } else if (bitmaps[0]) {
    if (!bTextOnBitmap) return;
    if (bSelected) OffsetRect(&text, 1, 1);
    DrawTextW(dc, strCaption.c_str(), length, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  } else {
    if (bSelected) OffsetRect(&text, 1, 1);
    if (bHover) OffsetRect(&text, 0, -1);
    DrawTextW(dc, strCaption.c_str(), length, &text, format);
  }
}

// Repaints at once through a window DC, reusing the last DRAWITEMSTRUCT for its state bits, when a
// change comes with no WM_DRAWITEM.
void CXButton::DrawNow() {
  ScopedGetDc dc(GetHwnd());
  if (!dc.Get()) return;
  DRAWITEMSTRUCT item = drawItem;
  item.hDC = dc.Get();
  item.hwndItem = GetHwnd();
  item.rcItem = ClientRect();
  Draw(item);
}

void CXButton::OnMouseMove() {
  if ((GetKeyState(VK_LBUTTON) & 0x8000) && !bHover) return;  // pressed elsewhere, moved on
  POINT cursor{};
  GetCursorPos(&cursor);
  // WindowFromPoint means a window lying over the button ends its hover, just as the cursor
  // leaving does.
  bool onThis = WindowFromPoint(cursor) == GetHwnd();
  if (onThis && !bHover) {
    bHover = 1;
    Invalidate();
    // Asks for WM_MOUSELEAVE, which clears the hover if the cursor leaves without another move
    // over this window.
    TrackMouseLeave(GetHwnd());
  } else if (!onThis && bHover) {
    bHover = 0;
    Invalidate();
  }
}

LRESULT CXButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (toolTip && message == WM_MOUSEMOVE) {
    MSG msg{GetHwnd(), message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&msg.pt);
    SendMessageW(toolTip.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  switch (message) {
    case kReflectBase + WM_DRAWITEM:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MOUSEMOVE: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      OnMouseMove();
      return result;
    }
    case WM_MOUSELEAVE:
      if (bHover) {
        bHover = 0;
        Invalidate();
      }
      return DefaultProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
      // A toggle button flips bChecked on the press, before the default handling;
      // ChooseButtonBitmap then shows it pressed while checked.
      if (bToggle) bChecked = !bChecked;
      return DefaultProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      // The second click of a double click is a press of its own.
      if (bToggle) bChecked = !bChecked;
      return DefaultProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOVE: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      if (nAlpha > 0) DrawNow();  // what shows through has changed
      return result;
    }
    // Reports the background as erased without painting anything.
    case WM_ERASEBKGND:
      return TRUE;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

void CXCheckBox::OnAttached() { MakeOwnerDrawn(GetHwnd()); }

// The checked picture's size places the box: with a client 20 high and a picture 13 high, its top
// is (20 - 13) / 2 = 3.
RECT CXCheckBox::BoxRect() const {
  RECT client = ClientRect();
  SIZE box = BitmapSize(bitmaps[1].Get());
  return ToRect(skin::CheckBoxBoxRect(client.bottom - client.top, {box.cx, box.cy}));
}

// Does nothing until the unchecked picture is loaded. The text starts 15 pixels right of that
// picture's width, in the control's font, and a disabled control is faded toward crBack over
// everything drawn.
void CXCheckBox::DrawBoxAndText(HDC dc, bool fillBackground) {
  if (!bitmaps[0]) return;
  RECT client = ClientRect();
  if (fillBackground) {
    ScopedBrush back(CreateSolidBrush(crBack));
    FillRect(dc, &client, back.Get());
  }
  RECT box = BoxRect();
  CXImage().DrawBitmap(bitmaps[bChecked ? 1 : 0].Get(), dc, 0, box.top);
  SIZE unchecked = BitmapSize(bitmaps[0].Get());
  RECT text = client;
  text.left = unchecked.cx + 15;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, crText);
  ScopedSelectObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(GetHwnd(), WM_GETFONT, 0, 0)));
  std::wstring caption = WindowText(GetHwnd());
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!IsWindowEnabled(GetHwnd())) CXImage().FadeRect(dc, client, crBack);
}

LRESULT CXCheckBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return bChecked ? BST_CHECKED : BST_UNCHECKED;
    case WM_ENABLE: {
      // The look changes with the state: an owner-drawn button is not
      // repainted for it by every system.
      LRESULT result = DefaultProc(message, wParam, lParam);
      Invalidate();
      return result;
    }
    case WM_LBUTTONDBLCLK:
      // The second click of a quick pair is a click of its own: as a double
      // click the button would report BN_DOUBLECLICKED, and an owner that
      // listens for clicks would miss the toggle its release makes.
      return DefaultProc(WM_LBUTTONDOWN, wParam, lParam);
    case kReflectBase + WM_DRAWITEM:
      DrawBoxAndText(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC, true);
      return TRUE;
    case WM_LBUTTONUP: {
      // Only the box toggles; a click on the text still notifies the owner.
      RECT box = BoxRect();
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The release point from lParam is in client coordinates, as BoxRect is.
      if (PtInRect(&box, pt)) {
        bChecked = !bChecked;
        Invalidate();
      }
      return DefaultProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      return TRUE;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

// Draws like the check box but without filling the background, and has no click handling of its
// own, so nothing here changes bChecked.
LRESULT CXRadioBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReflectBase + WM_DRAWITEM) {
    DrawBoxAndText(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC, false);
    return TRUE;
  }
  if (message == BM_GETCHECK) return bChecked ? BST_CHECKED : BST_UNCHECKED;
  if (message == WM_ENABLE) {
    LRESULT result = DefaultProc(message, wParam, lParam);
    Invalidate();
    return result;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace hidora
