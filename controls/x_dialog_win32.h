// The skinned dialog frame: the base of every dialog of the program. The window
// has no non-client area; it takes the size and the outline of a background
// picture (magenta is cut out of its shape), draws its own close and minimise
// buttons from state bitmaps, is dragged by a band along its top edge, and paints
// everything off screen in its erase-background handler, copied once.
//
// A dialog's OnInitDialog starts with InitSkin(background id), then sets up its
// own controls.
#pragma once

#include <windows.h>

#include <array>

#include "controls/x_image_win32.h"
#include "framework/dialog.h"
#include "framework/handles.h"

namespace hidora {

// The main window's About item of the system menu.
constexpr UINT kSysMenuAboutId = 16;

class CXDialog : public CDialog {
 public:
  CXDialog(UINT templateId, HWND parent);
  ~CXDialog() override = default;

  // One element of the frame: its rectangle (client coordinates, recomputed
  // before every use) and its pictures; a button uses 0 normal, 1 hover,
  // 2 pressed, the background only 0.
  struct FrameElement {
    RECT rc{};
    std::array<ScopedBitmap, 3> bitmaps;
    SIZE BitmapSizeOf(int index) const { return BitmapSize(bitmaps[static_cast<size_t>(index)].Get()); }
  };

  // The band along the top edge that drags the window.
  int nCaptionHeight;
  int bOverButton = 0;
  int bDragArmed = 0;
  int bTrackingLeave = 0;
  POINT ptDown{0, 0};
  int nDragFullWindows = 0;
  int nSavedDragFullWindows = 0;
  // With an icon, a click on the icon area (top left) opens the system menu.
  HICON hCaptionIcon = nullptr;
  int bUseRegion = 0;

  FrameElement background;
  FrameElement closeButton;
  FrameElement minButton;
  FrameElement iconArea;
  // The template's font brought to the artwork's resolution, when the screen
  // reports another one.
  ScopedFont fontDialog;

  // Loads the background picture and gives the window its size (position kept);
  // the size message then reshapes the window.
  void SetBackgroundBitmap(UINT bitmapId);
  void LoadCloseButtonBitmaps();
  void LoadMinButtonBitmaps();

  // Recomputes every element's rectangle (close, minimise, icon).
  void RecomputeFrameRects();
  // Paints the whole frame into `target` (off screen first, one copy).
  void PaintFrame(HDC target);

 protected:
  BOOL OnInitDialog() override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(int id, int notifyCode, HWND control) override;

  virtual RECT GetCloseButtonRect();
  RECT GetMinButtonRect();
  RECT GetIconRect();
  virtual void OnSkinDrawBefore(HDC /*dc*/) {}
  virtual void OnSkinDrawAfter(HDC /*dc*/) {}

  // The frame set-up every dialog of the program runs first in its
  // OnInitDialog: shaped by its picture, the close button (and the minimise
  // button), a 30-pixel drag band that shows the window's contents while
  // dragged. Returns what CXDialog::OnInitDialog returned.
  BOOL InitSkin(UINT backgroundId, bool withMinimiseButton = false);

  // The close button placed `rightOffset` from the client's right edge and
  // `topOffset` from its top; dialogs override GetCloseButtonRect with this.
  RECT CloseButtonRectAt(int rightOffset, int topOffset);
  bool IsMaximised() const { return IsZoomed(GetHwnd()) != FALSE; }

 private:
  bool IsOverButton(POINT pt);
  void DrawFrameButtons(HDC dc);
  void RedrawFrameButtons();
  void ShowSystemMenu();
  void ApplyRegion();
  void NormaliseLayoutToSkinDpi();

  INT_PTR OnEraseBackground(HDC dc);
  void OnMouseMove(WPARAM flags, POINT pt);
  void OnMouseLeave();
  void OnLeftButtonDown(WPARAM flags, POINT pt);
  void OnLeftButtonUp(POINT pt);
  LRESULT OnNcLeftButtonDown(WPARAM wParam, LPARAM lParam);
};

}  // namespace hidora
