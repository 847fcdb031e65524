/*
 * Drawing helpers without state for the skinned controls. Each bitmap routine selects its bitmap
 * into a temporary memory DC through BitmapSource and returns without drawing when the DC, bitmap
 * or size is unusable. It then copies with BitBlt, StretchBlt or TransparentBlt keyed on magenta.
 * Routines that stretch or blend first build an OffscreenBuffer compatible with the target, fill
 * it and copy or alpha-blend it in one call. Text centring measures in the DC's selected font and
 * leaves the placement to skin::CenterTextRect.
 */
#include "controls/x_image_win32.h"

#include "framework/handles.h"

namespace hidora {

namespace {
// The corner side in pixels for both source and destination, so DrawNineGrid never scales a
// corner.
constexpr int kCorner = 6;

// The source bitmap selected into a memory DC for the length of one routine.
class BitmapSource {
 public:
  BitmapSource(HDC target, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(target)), size_(BitmapSize(bitmap)) {
    // Selects only when both the DC and the bitmap exist. IsValid also needs a positive size, so a
    // null bitmap makes every caller return without drawing.
    if (dc_ && bitmap) select_.emplace(dc_.Get(), bitmap);
  }
  bool IsValid() const { return select_.has_value() && size_.cx > 0 && size_.cy > 0; }
  HDC Dc() const { return dc_.Get(); }
  SIZE Size() const { return size_; }

 private:
  ScopedMemoryDc dc_;
  SIZE size_;
  // Declared after dc_, so it is destroyed first and the selection is undone before the memory DC
  // goes.
  std::optional<ScopedSelectObject> select_;
};

void StretchPart(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh) {
  // Skips degenerate parts: a 10-pixel-wide target gives a centre width of 10 - 12 = -2, so the
  // centre and the top and bottom edges are not drawn.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  StretchBlt(target, x, y, w, h, source, sx, sy, sw, sh, SRCCOPY);
}
}  // namespace

void CXImage::DrawBitmap(HBITMAP bitmap, HDC dc, int x, int y) const {
  BitmapSource source(dc, bitmap);
  if (!source.IsValid()) return;
  BitBlt(dc, x, y, source.Size().cx, source.Size().cy, source.Dc(), 0, 0, SRCCOPY);
}

void CXImage::DrawBitmapTransparent(HBITMAP bitmap, HDC dc, int x, int y) const {
  BitmapSource source(dc, bitmap);
  if (!source.IsValid()) return;
  SIZE size = source.Size();
  TransparentBlt(dc, x, y, size.cx, size.cy, source.Dc(), 0, 0, size.cx, size.cy, kMagenta);
}

void CXImage::DrawStretchedTransparent(HBITMAP bitmap, HDC dc, const RECT& rect) const {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  BitmapSource source(dc, bitmap);
  if (!source.IsValid()) return;
  // Stretch into a magenta-filled picture first, then key magenta out in one
  // copy: stretching and keying in one call would blend magenta into the edges.
  OffscreenBuffer stretched(dc, width, height);
  if (!stretched.IsValid()) return;
  ScopedBrush magenta(CreateSolidBrush(kMagenta));
  RECT all{0, 0, width, height};
  FillRect(stretched.Dc(), &all, magenta.Get());
  // COLORONCOLOR drops rows and columns instead of averaging them, so no edge pixel becomes a mix
  // of magenta and picture that the key would then miss.
  SetStretchBltMode(stretched.Dc(), COLORONCOLOR);
  StretchBlt(stretched.Dc(), 0, 0, width, height, source.Dc(), 0, 0, source.Size().cx, source.Size().cy, SRCCOPY);
  TransparentBlt(dc, rect.left, rect.top, width, height, stretched.Dc(), 0, 0, width, height, kMagenta);
}

void CXImage::DrawNineGrid(HBITMAP bitmap, HDC dc, const RECT& rect) const {
  BitmapSource source(dc, bitmap);
  if (!source.IsValid()) return;
  HDC src = source.Dc();
  // For example, a 20x20 source drawn into 100x40 stretches the 8x8 source centre at (6,6) to
  // 88x28 at (l+6, t+6).
  const int sw = source.Size().cx, sh = source.Size().cy, c = kCorner;
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const int w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  SetStretchBltMode(dc, COLORONCOLOR);
  // Centre, then the four sides.
  StretchPart(dc, l + c, t + c, w - 2 * c, h - 2 * c, src, c, c, sw - 2 * c, sh - 2 * c);
  StretchPart(dc, l, t + c, c, h - 2 * c, src, 0, c, c, sh - 2 * c);
  StretchPart(dc, r - c, t + c, c, h - 2 * c, src, sw - c, c, c, sh - 2 * c);
  StretchPart(dc, l + c, t, w - 2 * c, c, src, c, 0, sw - 2 * c, c);
  StretchPart(dc, l + c, b - c, w - 2 * c, c, src, c, sh - c, sw - 2 * c, c);
  // Corners as they are, with their rounded outside left transparent.
  if (sw < c || sh < c) return;
  TransparentBlt(dc, l, t, c, c, src, 0, 0, c, c, kMagenta);
  TransparentBlt(dc, r - c, t, c, c, src, sw - c, 0, c, c, kMagenta);
  TransparentBlt(dc, l, b - c, c, c, src, 0, sh - c, c, c, kMagenta);
  TransparentBlt(dc, r - c, b - c, c, c, src, sw - c, sh - c, c, c, kMagenta);
}

void CXImage::GradientFillRect(HDC dc, const RECT& rect, COLORREF first, COLORREF second, int mode) const {
  TRIVERTEX vertices[2] = {};
  vertices[0].x = rect.left;
  vertices[0].y = rect.top;
  // COLOR16 channels are 16-bit, so the 8-bit value goes into the high byte: 255 becomes 0xFF00.
  vertices[0].Red = static_cast<COLOR16>(GetRValue(first) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(first) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(first) << 8);
  vertices[1].x = rect.right;
  vertices[1].y = rect.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(second) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(second) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(second) << 8);
  // One rectangle spans vertex 0 (top-left) to vertex 1 (bottom-right).
  GRADIENT_RECT gradient{0, 1};
  GradientFill(dc, vertices, 2, &gradient, 1,
               mode == kGradientHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CXImage::FadeRect(HDC dc, const RECT& rect, COLORREF color) const {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  OffscreenBuffer solid(dc, width, height);
  if (!solid.IsValid()) return;
  ScopedBrush brush(CreateSolidBrush(color));
  RECT all{0, 0, width, height};
  FillRect(solid.Dc(), &all, brush.Get());
  // Constant alpha 128 of 255 lays the colour at about half opacity; format 0 ignores per-pixel
  // alpha.
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  AlphaBlend(dc, rect.left, rect.top, width, height, solid.Dc(), 0, 0, width, height, half);
}

void CXImage::FillBlend(HDC dc, COLORREF color, int alpha) const {
  HWND window = WindowFromDC(dc);
  RECT client{};
  // The DC must belong to a window; for a memory DC, WindowFromDC gives null, so nothing is drawn.
  if (!window || !GetClientRect(window, &client)) return;
  ScopedBrush brush(CreateSolidBrush(color));
  // Alpha 0 or below gives an opaque fill, as does a window without a parent.
  if (alpha <= 0) {
    FillRect(dc, &client, brush.Get());
    return;
  }
  HWND parent = GetParent(window);
  RECT parentClient{};
  if (!parent || !GetClientRect(parent, &parentClient)) {
    FillRect(dc, &client, brush.Get());
    return;
  }
  // The parent prints its client area off screen; the part behind this control
  // goes under the blended colour.
  OffscreenBuffer behind(dc, parentClient.right, parentClient.bottom);
  if (!behind.IsValid()) return;
  // The parent draws its own client area, background included, into the buffer through
  // WM_PRINTCLIENT.
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(behind.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
  POINT origin{0, 0};
  // The control's client origin in the parent's coordinates picks the part of the parent picture
  // behind the control.
  MapWindowPoints(window, parent, &origin, 1);
  BitBlt(dc, 0, 0, client.right, client.bottom, behind.Dc(), origin.x, origin.y, SRCCOPY);

  OffscreenBuffer solid(dc, client.right, client.bottom);
  if (!solid.IsValid()) return;
  FillRect(solid.Dc(), &client, brush.Get());
  // Opacity is 255 - alpha, so alpha 55 lays the colour at 200/255. Alpha 255 or more gives 0 and
  // shows only the parent's picture.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha >= 255 ? 0 : 255 - alpha), 0};
  AlphaBlend(dc, 0, 0, client.right, client.bottom, solid.Dc(), 0, 0, client.right, client.bottom, blend);
}

void CXImage::DrawUnderline(HDC dc, COLORREF color, int left, int right, int y) const {
  ScopedPen pen(CreatePen(PS_SOLID, 1, color));
  ScopedSelectObject selectPen(dc, pen.Get());
  MoveToEx(dc, left, y, nullptr);
  // LineTo does not paint its end point, so the line stops at right - 1.
  LineTo(dc, right, y);
}

RECT CXImage::CenterTextRect(HDC dc, const std::wstring& text, const RECT& rect) const {
  SIZE extent{0, 0};
  // Empty text keeps a zero extent instead of being measured.
  if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  return ToRect(skin::CenterTextRect({extent.cx, extent.cy}, ToSkinRect(rect)));
}

}  // namespace hidora
