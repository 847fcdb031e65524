/*
 * Turns a bitmap into a window region. The picture is copied into a 32-bit top-down DIB,
 * skin::OpaqueRuns collects its non-magenta pixels as one-pixel-high runs, and the runs are turned
 * into regions batch by batch and ORed into one region, which goes to the caller.
 */
#include "controls/bitmap_region_win32.h"

#include <cstdint>
#include <vector>

#include "controls/skin_geometry.h"
#include "framework/handles.h"

namespace hidora {

namespace {

// One batch of one-pixel-high rectangles as a region.
HRGN RegionFromRuns(const std::vector<skin::PixelRun>& runs) {
  // The region data is the header followed directly by one RECT per run; the bounds start from the
  // first run, so the batch must not be empty.
  std::vector<std::uint8_t> buffer(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(runs.size());
  data->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  RECT bounds{runs.front().x, runs.front().y, runs.front().xEnd, runs.front().y + 1};
  auto* rects = reinterpret_cast<RECT*>(data->Buffer);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const skin::PixelRun& run = runs[i];
    rects[i] = RECT{run.x, run.y, run.xEnd, run.y + 1};
    if (run.x < bounds.left) bounds.left = run.x;
    if (run.xEnd > bounds.right) bounds.right = run.xEnd;
    if (run.y < bounds.top) bounds.top = run.y;
    if (run.y + 1 > bounds.bottom) bounds.bottom = run.y + 1;
  }
  data->rdh.rcBound = bounds;
  // The buffer size passed covers the header and every rectangle.
  return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

}  // namespace

HRGN BuildRegionFromBitmap(HBITMAP bitmap) {
  SIZE size = BitmapSize(bitmap);
  if (size.cx <= 0 || size.cy <= 0) return nullptr;

  // A 32-bit top-down copy of the picture, whatever its own format.
  ScopedMemoryDc sourceDc(CreateCompatibleDC(nullptr));
  ScopedMemoryDc copyDc(CreateCompatibleDC(nullptr));
  if (!sourceDc || !copyDc) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  // A negative height makes the DIB top-down, so row 0 of bits is the top row, as OpaqueRuns
  // expects.
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ScopedBitmap copy(CreateDIBSection(copyDc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!copy || !bits) return nullptr;
  {
    ScopedSelectObject selectSource(sourceDc.Get(), bitmap);
    ScopedSelectObject selectCopy(copyDc.Get(), copy.Get());
    BitBlt(copyDc.Get(), 0, 0, size.cx, size.cy, sourceDc.Get(), 0, 0, SRCCOPY);
  }
  // The selections end with the block above, and GdiFlush makes sure the copy has been drawn
  // before the bits are read directly.
  GdiFlush();

  std::vector<skin::PixelRun> runs = skin::OpaqueRuns(static_cast<const std::uint32_t*>(bits), size.cx, size.cy);
  // An all-magenta picture gives an empty region rather than null, so null means only that the
  // bitmap could not be read.
  if (runs.empty()) return CreateRectRgn(0, 0, 0, 0);
  ScopedRegion result;
  for (const auto& batch : skin::BatchRuns(runs, kRegionBatch)) {
    ScopedRegion part(RegionFromRuns(batch));
    // A batch that the system rejects is skipped; if every batch fails, result stays empty and
    // null is returned.
    if (!part) continue;
    if (!result) {
      result = std::move(part);
    } else {
      CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
    }
  }
  return result.Release();
}

}  // namespace hidora
