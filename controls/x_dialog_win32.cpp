/*
 * Makes a dialog template into a skinned window with no caption: the background picture is painted
 * in place of the frame and gives the window its shape, and drawn close and minimise buttons stand
 * in for the system's. OnMessage routes messages to the handlers here, and each paint or hit test
 * first recomputes the frame rectangles from the current client size. A press in the top
 * nCaptionHeight pixels arms a drag, which the next move hands to the system's move loop. A press
 * and release on the same drawn button sends its system command.
 */
#include "controls/x_dialog_win32.h"

#include <windowsx.h>

#include "framework/mouse_tracking.h"

#include "controls/bitmap_region_win32.h"
#include "resources/resource.h"

namespace hidora {

namespace {
POINT PointFrom(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
skin::Size SizeOf(SIZE size) { return {size.cx, size.cy}; }
// A zero-width rectangle marks a frame button that has no picture.
bool HasWidth(const RECT& rc) { return rc.right - rc.left > 0; }
}  // namespace

CXDialog::CXDialog(UINT templateId, HWND parent)
    : CDialog(templateId, parent), nCaptionHeight(GetSystemMetrics(SM_CYCAPTION)) {}

// Resizes the window to the picture's size; nothing more happens while the picture is missing or
// the window does not exist yet.
void CXDialog::SetBackgroundBitmap(UINT bitmapId) {
  background.bitmaps[0] = LoadBitmapResource(bitmapId);
  SIZE size = background.BitmapSizeOf(0);
  if (size.cx <= 0 || !GetHwnd()) return;
  RECT before{};
  GetWindowRect(GetHwnd(), &before);
  SetWindowPos(GetHwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A window that already had the picture's size gets no size message, and so
  // no shape from it: shape it here.
  if (before.right - before.left == size.cx && before.bottom - before.top == size.cy) ApplyRegion();
}

void CXDialog::LoadCloseButtonBitmaps() {
  closeButton.bitmaps[0] = LoadBitmapResource(IDB_CLOSE_NORMAL);
  closeButton.bitmaps[1] = LoadBitmapResource(IDB_CLOSE_HOVER);
  closeButton.bitmaps[2] = LoadBitmapResource(IDB_CLOSE_PRESSED);
  // Clearing bTrackingLeave makes the next mouse move ask for WM_MOUSELEAVE again.
  bTrackingLeave = 0;
}

void CXDialog::LoadMinButtonBitmaps() {
  minButton.bitmaps[0] = LoadBitmapResource(IDB_MINIMIZE_NORMAL);
  minButton.bitmaps[1] = LoadBitmapResource(IDB_MINIMIZE_HOVER);
  minButton.bitmaps[2] = LoadBitmapResource(IDB_MINIMIZE_PRESSED);
}

RECT CXDialog::CloseButtonRectAt(int rightOffset, int topOffset) {
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  return ToRect(skin::CloseButtonRect(ToSkinRect(client), rightOffset, topOffset, SizeOf(closeButton.BitmapSizeOf(0))));
}

// The close button sits 20 pixels in from the right edge and 5 down from the top.
RECT CXDialog::GetCloseButtonRect() { return CloseButtonRectAt(20, 5); }

RECT CXDialog::GetMinButtonRect() {
  return ToRect(skin::MinButtonRect(ToSkinRect(closeButton.rc), SizeOf(minButton.BitmapSizeOf(0))));
}

RECT CXDialog::GetIconRect() { return ToRect(skin::IconRect(hCaptionIcon != nullptr)); }

// Order matters: the minimise button is placed from the close button's rectangle just computed.
void CXDialog::RecomputeFrameRects() {
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  background.rc = client;
  closeButton.rc = GetCloseButtonRect();
  minButton.rc = GetMinButtonRect();
  iconArea.rc = GetIconRect();
}

BOOL CXDialog::OnInitDialog() {
  HWND window = GetHwnd();
  // The caption and modal frame are removed before the base set-up, so the skin's picture is the
  // only frame.
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) & ~(WS_CAPTION | DS_MODALFRAME));
  NormaliseLayoutToSkinDpi();
  CDialog::OnInitDialog();
  return TRUE;
}

// For example, at 120 DPI a control 150 pixels wide becomes 150 * 96 / 120 = 120, and a font
// height of -15 becomes -12.
void CXDialog::NormaliseLayoutToSkinDpi() {
  // A template's dialog units and font grow with the screen's resolution; the
  // pictures do not. Where the program is shown the screen's resolution (a
  // DPI-aware host, Windows 7's XP-style scaling, Wine), put every control and
  // the font back at the size they have at 96 DPI, so nothing leaves its art.
  int dpi = ScreenDpi();
  if (dpi == skin::kSkinDpi) return;
  HWND window = GetHwnd();
  if (HFONT current = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {
    LOGFONTW font{};
    if (GetObjectW(current, sizeof(font), &font)) {
      font.lfHeight = skin::ToSkinDpi(font.lfHeight, dpi);
      font.lfWidth = skin::ToSkinDpi(font.lfWidth, dpi);
      fontDialog.Reset(CreateFontIndirectW(&font));
    }
  }
  // Only direct children are moved. Each one's screen rectangle is mapped into the dialog's client
  // coordinates and scaled there, and the new font is given without redrawing.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rc{};
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
    RECT scaled = ToRect(skin::ToSkinDpi(ToSkinRect(rc), dpi));
    SetWindowPos(child, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (fontDialog) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fontDialog.Get()), FALSE);
  }
  if (fontDialog) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontDialog.Get()), FALSE);
}

// bUseRegion is set first, so the resize in SetBackgroundBitmap and any WM_SIZE shape the window.
// The qualified call runs this class's OnInitDialog directly.
BOOL CXDialog::InitSkin(UINT backgroundId, bool withMinimiseButton) {
  bUseRegion = 1;
  BOOL result = CXDialog::OnInitDialog();
  SetBackgroundBitmap(backgroundId);
  LoadCloseButtonBitmaps();
  if (withMinimiseButton) LoadMinButtonBitmaps();
  nCaptionHeight = 30;
  nDragFullWindows = 1;
  return result;
}

// Composes the hooks, the background and the buttons in an off-screen buffer the size of the
// client, then copies it to the target in one BitBlt.
void CXDialog::PaintFrame(HDC target) {
  RecomputeFrameRects();
  RECT client = background.rc;
  OffscreenBuffer buffer(target, client.right - client.left, client.bottom - client.top);
  if (!buffer.IsValid()) return;
  HDC dc = buffer.Dc();
  OnSkinDrawBefore(dc);
  CXImage().DrawBitmap(background.bitmaps[0].Get(), dc, background.rc.left, background.rc.top);
  DrawFrameButtons(dc);
  OnSkinDrawAfter(dc);
  BitBlt(target, 0, 0, client.right - client.left, client.bottom - client.top, dc, 0, 0, SRCCOPY);
}

INT_PTR CXDialog::OnEraseBackground(HDC dc) {
  if (!background.bitmaps[0]) return FALSE;  // no picture: the dialog's own painting
  PaintFrame(dc);
  SetMessageResult(1);
  return TRUE;
}

void CXDialog::DrawFrameButtons(HDC dc) {
  POINT cursor = ClientCursorPos(GetHwnd());
  bool leftDown = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  FrameElement* buttons[] = {&closeButton, &minButton};
  for (FrameElement* button : buttons) {
    if (!HasWidth(button->rc)) continue;
    // Each button's picture (normal, hover or pressed) depends on where the cursor is now, the
    // left button's state and where the press began.
    auto state = skin::ChooseFrameButtonState(ToSkinRect(button->rc), cursor.x, cursor.y, leftDown, ptDown.x, ptDown.y);
    CXImage().DrawStretchedTransparent(button->bitmaps[static_cast<size_t>(state)].Get(), dc, button->rc);
  }
}

void CXDialog::RedrawFrameButtons() {
  RecomputeFrameRects();
  ScopedGetDc dc(GetHwnd());
  if (dc.Get()) DrawFrameButtons(dc.Get());
}

bool CXDialog::IsOverButton(POINT pt) {
  RecomputeFrameRects();
  for (const RECT* rc : {&closeButton.rc, &minButton.rc}) {
    if (PtInRect(rc, pt)) return true;
  }
  return false;
}

void CXDialog::OnMouseMove(WPARAM flags, POINT pt) {
  bool over = IsOverButton(pt);
  // A drag needs the left button alone (flags exactly MK_LBUTTON), the cursor in the caption band
  // and off the buttons, a press that armed it, and a window that is not maximised. Posting
  // WM_NCLBUTTONDOWN with HTCAPTION in screen coordinates hands it to the system's move loop.
  if (flags == MK_LBUTTON && pt.y < nCaptionHeight && !over && bDragArmed && !IsMaximised()) {
    // One drag per press: further moves queued before the move loop starts must
    // not post a second one.
    bDragArmed = 0;
    POINT screen = pt;
    ClientToScreen(GetHwnd(), &screen);
    PostMessageW(GetHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  }
  // Redraws on every move over a button, so its state follows the cursor, and once when the cursor
  // comes off the buttons.
  if (over || static_cast<int>(over) != bOverButton) {
    RedrawFrameButtons();
    bOverButton = over ? 1 : 0;
  }
  if (!bTrackingLeave) {
    bTrackingLeave = 1;
    TrackMouseLeave(GetHwnd());
  }
}

void CXDialog::OnMouseLeave() {
  bTrackingLeave = 0;
  RedrawFrameButtons();
}

void CXDialog::OnLeftButtonDown(WPARAM flags, POINT pt) {
  // The press point decides both the pressed look and which command a release sends.
  ptDown = pt;
  bDragArmed = 0;
  bool over = IsOverButton(pt);
  if (over) {
    // Keep the release: pressing on a button and letting go elsewhere, even
    // outside the window, must end the press.
    SetCapture(GetHwnd());
    RedrawFrameButtons();
  }
  // This only arms the drag and the next qualifying move starts it, so a plain click in the
  // caption band does not enter the move loop.
  if (flags == MK_LBUTTON && pt.y < nCaptionHeight && !over && !IsMaximised()) bDragArmed = 1;
  RECT sysMenu = GetIconRect();
  if (PtInRect(&sysMenu, pt)) ShowSystemMenu();
}

void CXDialog::OnLeftButtonUp(POINT pt) {
  if (GetCapture() == GetHwnd()) ReleaseCapture();
  bool over = IsOverButton(pt);
  if (over) RedrawFrameButtons();
  UINT command = 0;
  // A command needs press and release on the same button: pressing on close and releasing on
  // minimise sends neither.
  if (PtInRect(&closeButton.rc, pt) && PtInRect(&closeButton.rc, ptDown)) {
    command = SC_CLOSE;
  } else if (PtInRect(&minButton.rc, pt) && PtInRect(&minButton.rc, ptDown)) {
    command = SC_MINIMIZE;
  }
  ptDown = POINT{0, 0};
  if (command) SendMessageW(GetHwnd(), WM_SYSCOMMAND, command, 0);
}

LRESULT CXDialog::OnNcLeftButtonDown(WPARAM wParam, LPARAM lParam) {
  BOOL full = FALSE;
  // The drag setting is system-wide, so it is changed only when it differs from nDragFullWindows,
  // and put back as soon as the modal move loop returns.
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  nSavedDragFullWindows = full ? 1 : 0;
  // Show the window's contents while it is dragged, for this drag only.
  if (nSavedDragFullWindows != nDragFullWindows) {
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(nDragFullWindows), nullptr, 0);
  }
  LRESULT result = DefaultProc(WM_NCLBUTTONDOWN, wParam, lParam);  // the system's move loop
  if (nSavedDragFullWindows != nDragFullWindows) {
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(nSavedDragFullWindows), nullptr, 0);
  }
  return result;
}

void CXDialog::ShowSystemMenu() {
  HMENU menu = GetSystemMenu(GetHwnd(), FALSE);
  if (!menu) return;
  bool maximised = IsMaximised();
  auto enable = [menu](UINT position, bool on) {
    EnableMenuItem(menu, position, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  };
  // By position: item 0 is enabled only when maximised, items 1, 2, 4 and 6 only when not, and
  // items 3 and 8 always.
  enable(0, maximised);
  for (UINT position : {1u, 2u, 4u, 6u}) enable(position, !maximised);
  enable(3, true);
  enable(8, true);
  POINT cursor{};
  GetCursorPos(&cursor);
  // Without TPM_RETURNCMD, the chosen item arrives as WM_COMMAND with no control, and OnCommand
  // turns it into WM_SYSCOMMAND.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, GetHwnd(), nullptr);
}

void CXDialog::ApplyRegion() {
  // Nothing happens unless bUseRegion is set and the background picture is loaded.
  if (!bUseRegion || !background.bitmaps[0]) return;
  ScopedRegion region(BuildRegionFromBitmap(background.bitmaps[0].Get()));
  if (!region) return;
  // From here on the region belongs to the window.
  if (SetWindowRgn(GetHwnd(), region.Get(), TRUE)) region.Release();
}

bool CXDialog::OnCommand(int id, int notifyCode, HWND control) {
  switch (static_cast<UINT>(id)) {
    case SC_RESTORE:
    case SC_MOVE:
    case SC_SIZE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_CLOSE:
    case kSysMenuAboutId:
      // Only commands with no control, as the system menu sends them, are forwarded; a control
      // whose id equals one of these values goes to the base handler.
      if (control == nullptr) {
        SendMessageW(GetHwnd(), WM_SYSCOMMAND, static_cast<WPARAM>(static_cast<UINT>(id)), 0);
        return true;
      }
      break;
    default:
      break;
  }
  return CDialog::OnCommand(id, notifyCode, control);
}

INT_PTR CXDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
      // Controls that blend over the dialog ask for its picture this way.
      if (!background.bitmaps[0]) return FALSE;
      PaintFrame(reinterpret_cast<HDC>(wParam));
      SetMessageResult(0);
      return TRUE;
    case WM_SIZE:
      DefaultProc(message, wParam, lParam);
      ApplyRegion();
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, PointFrom(lParam));
      return TRUE;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLeftButtonDown(wParam, PointFrom(lParam));
      return FALSE;  // then the default handling
    case WM_LBUTTONUP:
      DefaultProc(message, wParam, lParam);
      OnLeftButtonUp(PointFrom(lParam));
      return TRUE;
    case WM_NCLBUTTONDOWN:
      SetMessageResult(OnNcLeftButtonDown(wParam, lParam));
      return TRUE;
    case WM_NCCALCSIZE:
      // The whole window is client area.
      SetMessageResult(0);
      return TRUE;
    case WM_NCPAINT:
      // Instead of a frame, the whole window is invalidated and erased, so the skin is repainted.
      InvalidateRect(GetHwnd(), nullptr, TRUE);
      SetMessageResult(0);
      return TRUE;
    case WM_NCACTIVATE: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      InvalidateRect(GetHwnd(), nullptr, TRUE);
      SetMessageResult(result);
      return TRUE;
    }
    case WM_NCHITTEST: {
      POINT pt = PointFrom(lParam);
      ScreenToClient(GetHwnd(), &pt);
      // Over a drawn button the hit test reports client area, so the buttons get mouse messages;
      // elsewhere the default result stands.
      SetMessageResult(IsOverButton(pt) ? HTCLIENT : DefaultProc(message, wParam, lParam));
      return TRUE;
    }
    case WM_GETMINMAXINFO: {
      DefaultProc(message, wParam, lParam);
      RECT work{};
      if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // A maximised window is limited to the size of the work area.
        info->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
      }
      SetMessageResult(0);
      return TRUE;
    }
    case WM_SYSCOMMAND: {
      LRESULT result = DefaultProc(message, wParam, lParam);
      // The system uses the low four bits of wParam, so they are masked off before comparing;
      // after a maximise the window is moved to fill the work area.
      if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
        RECT work{};
        if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
          MoveWindow(GetHwnd(), work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
          ShowWindow(GetHwnd(), SW_SHOW);
        }
      }
      SetMessageResult(result);
      return TRUE;
    }
    case WM_ICONERASEBKGND:
      if (IsIconic(GetHwnd())) {
        SetMessageResult(1);
        return TRUE;
      }
      return FALSE;
    default:
      return CDialog::OnMessage(message, wParam, lParam);
  }
}

}  // namespace hidora
