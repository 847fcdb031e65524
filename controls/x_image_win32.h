// The drawing routines of every skinned control: plain and magenta-keyed copies,
// stretched and nine-part bitmaps, gradients, blended fills and text centring.
// Stateless: create it where its routines are needed.
#pragma once

#include <windows.h>

#include <string>

#include "controls/skin_geometry.h"

namespace hidora {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Gradient mode that runs left to right; any other value runs top to bottom.
constexpr int kGradientHorizontal = 0x1000000;

inline skin::Rect ToSkinRect(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }
inline RECT ToRect(const skin::Rect& rc) { return RECT{rc.left, rc.top, rc.right, rc.bottom}; }

class CXImage {
 public:
  virtual ~CXImage() = default;

  // The whole bitmap at its natural size, opaque.
  void DrawBitmap(HBITMAP bitmap, HDC dc, int x, int y) const;
  // The whole bitmap at its natural size, magenta pixels left out.
  void DrawBitmapTransparent(HBITMAP bitmap, HDC dc, int x, int y) const;
  // The bitmap stretched to the rectangle, magenta pixels left out.
  void DrawStretchedTransparent(HBITMAP bitmap, HDC dc, const RECT& rect) const;
  // Nine parts with 6-pixel corners: corners copied (magenta left out), edges
  // stretched along the sides, the centre stretched to the inside.
  void DrawNineGrid(HBITMAP bitmap, HDC dc, const RECT& rect) const;
  // Two colours from the top-left to the bottom-right: left to right for
  // kGradientHorizontal, top to bottom for any other mode.
  void GradientFillRect(HDC dc, const RECT& rect, COLORREF first, COLORREF second, int mode) const;
  // Fills the client area of the window that owns the DC with the colour; with
  // alpha above 0 the colour is blended (opacity 255 - alpha) over the parent's
  // picture behind the control.
  void FillBlend(HDC dc, COLORREF color, int alpha) const;
  // What is drawn in the rectangle brought halfway to the colour: drawn over
  // a background of that colour, it keeps half its contrast (the disabled look).
  void FadeRect(HDC dc, const RECT& rect, COLORREF color) const;
  // A solid one-pixel line from (left, y) to just before (right, y): the
  // underline of a link.
  void DrawUnderline(HDC dc, COLORREF color, int left, int right, int y) const;
  // The box of the text (in the DC's font) centred in the rectangle.
  RECT CenterTextRect(HDC dc, const std::wstring& text, const RECT& rect) const;
};

}  // namespace hidora
