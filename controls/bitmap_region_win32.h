// A window shape from a picture: every pixel that is not exactly magenta belongs
// to the window.
#pragma once

#include <windows.h>

#include <cstddef>

namespace hidora {

// Rectangles are handed to the system in batches of this many, so that a large
// picture never needs one huge region-data block.
constexpr std::size_t kRegionBatch = 2000;

// The region of the bitmap's non-magenta pixels (bitmap coordinates), or null
// when the bitmap cannot be read. The caller owns the region.
HRGN BuildRegionFromBitmap(HBITMAP bitmap);

}  // namespace hidora
