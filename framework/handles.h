// Ownership of Win32 handles: one small wrapper per kind of handle, each closing
// what it holds exactly once. Copying is deleted; moving hands the handle over.
#pragma once

#include <windows.h>

#include <optional>
#include <utility>

namespace hidora {

// A handle with a close function. Traits give the empty value, the test for a
// usable handle and the close call.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Handle Get() const { return handle_; }
  bool IsValid() const { return Traits::IsValid(handle_); }
  explicit operator bool() const { return IsValid(); }

  Handle Release() { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Handle handle = Traits::Empty()) {
    Handle old = std::exchange(handle_, handle);
    if (Traits::IsValid(old)) Traits::Close(old);
  }

 private:
  Handle handle_ = Traits::Empty();
};

// Kernel objects. Some functions fail with NULL (OpenProcess, CreateThread),
// others with INVALID_HANDLE_VALUE (CreateToolhelp32Snapshot, CreateFileW): both
// count as empty, so either kind can be held without a second wrapper.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { CloseHandle(h); }
};
using AutoCloseHandle = UniqueHandle<KernelHandleTraits>;

// A window this code created and must destroy (tests, helper windows). Windows
// owned by a dialog's template are destroyed by the dialog, not by this.
struct WindowTraits {
  using Handle = HWND;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) {
    if (IsWindow(h)) DestroyWindow(h);
  }
};
using UniqueWindow = UniqueHandle<WindowTraits>;

// GDI objects made by Create* (bitmaps, brushes, fonts, pens, regions).
template <typename GdiHandle>
struct GdiObjectTraits {
  using Handle = GdiHandle;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { DeleteObject(h); }
};
template <typename GdiHandle>
using ScopedGdiObject = UniqueHandle<GdiObjectTraits<GdiHandle>>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// A memory DC from CreateCompatibleDC.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { DeleteDC(h); }
};
using ScopedMemoryDc = UniqueHandle<MemoryDcTraits>;

// A module from LoadLibrary.
struct LibraryTraits {
  using Handle = HMODULE;
  static Handle Empty() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { FreeLibrary(h); }
};
using ScopedLibrary = UniqueHandle<LibraryTraits>;

// A bitmap of the program's resources (LoadBitmapW); empty when missing.
inline ScopedBitmap LoadBitmapResource(UINT id) {
  return ScopedBitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
}

// Width and height of a bitmap; zero for none.
inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The screen's resolution as the program sees it (96 at 100 %).
inline int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// A font of the given size in tenths of a point, measured at 96 DPI (9 points
// is 12 pixels): the skin's text is sized for its pictures, which do not grow
// with the screen's resolution.
inline ScopedFont CreatePointFont(int pointTenths, const wchar_t* face, bool bold = false) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(pointTenths, 96, 720);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return ScopedFont(CreateFontIndirectW(&font));
}

// GetDC / ReleaseDC for a window (or the screen, with a null window).
class ScopedGetDc {
 public:
  explicit ScopedGetDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedGetDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  ScopedGetDc(const ScopedGetDc&) = delete;
  ScopedGetDc& operator=(const ScopedGetDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint inside WM_PAINT.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC Get() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// Selects an object into a DC and selects the previous one back on scope exit,
// so the object is never deleted while still selected.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelectObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory DC with a bitmap selected into it: the off-screen picture that a
// control composes before one copy to the screen. Members are destroyed in
// reverse order: the old bitmap goes back into the DC, then the bitmap and the
// DC are deleted.
class OffscreenBuffer {
 public:
  // A bitmap compatible with `target` of the given size (a DC compatible with
  // `target`, or with the screen when it is null).
  OffscreenBuffer(HDC target, int width, int height)
      : dc_(CreateCompatibleDC(target)),
        bitmap_(target ? CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1)
                       : nullptr) {
    if (!bitmap_) {
      ScopedGetDc screen(nullptr);
      bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), width > 0 ? width : 1, height > 0 ? height : 1));
    }
    if (dc_ && bitmap_) select_.emplace(dc_.Get(), bitmap_.Get());
  }
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

  bool IsValid() const { return dc_ && bitmap_ && select_.has_value(); }
  HDC Dc() const { return dc_.Get(); }
  HBITMAP Bitmap() const { return bitmap_.Get(); }

 private:
  ScopedMemoryDc dc_;
  ScopedBitmap bitmap_;
  std::optional<ScopedSelectObject> select_;
};

}  // namespace hidora
