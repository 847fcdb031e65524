/*
 * Geometry and state choices for the skinned controls, with no window calls: magenta-keyed pixel
 * runs for window shapes, placement of the frame buttons, the icon and the check box, the bitmap a
 * button shows, lengths converted to the skin's DPI, and the scrolling ticker. PlaceTickerItem
 * starts a ticker item past the right edge, StepTickerItem moves it one pixel per call, and
 * NextTickerItem picks the text that comes next.
 */
#include "controls/skin_geometry.h"

#include <algorithm>

#include "base/text_case.h"

namespace hidora::skin {

std::vector<PixelRun> OpaqueRuns(const std::uint32_t* pixels, int width, int height) {
  std::vector<PixelRun> runs;
  if (!pixels || width <= 0 || height <= 0) return runs;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int x = 0;
    // The alpha byte is masked off, so only the colour decides. Example: a row of magenta, A, A,
    // magenta, B gives runs from x 1 to 3 and from 4 to 5, ends exclusive.
    while (x < width) {
      while (x < width && (row[x] & 0xFFFFFF) == kMagentaRgb) ++x;
      if (x == width) break;
      int start = x;
      while (x < width && (row[x] & 0xFFFFFF) != kMagentaRgb) ++x;
      runs.push_back({y, start, x});
    }
  }
  return runs;
}

std::vector<std::vector<PixelRun>> BatchRuns(const std::vector<PixelRun>& runs, std::size_t batchSize) {
  std::vector<std::vector<PixelRun>> batches;
  // A size of zero would never advance i, so it is taken as 1. Example: 4500 runs in batches of
  // 2000 give 2000, 2000 and 500, and no batch is ever empty.
  if (batchSize == 0) batchSize = 1;
  for (std::size_t i = 0; i < runs.size(); i += batchSize) {
    std::size_t end = std::min(runs.size(), i + batchSize);
    batches.emplace_back(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return batches;
}

Rect CenterTextRect(Size text, const Rect& rect) {
  // Halving the (possibly negative) free space rounds toward zero, as integer
  // division does: a text wider than the rectangle gives a box wider than it.
  int marginX = (rect.Width() - text.cx) / 2;
  // Example: width 100 and text 40 give a margin of 30 and a box 40 wide; width 10 and text 15
  // give -5 / 2 = -2 and a box 14 wide.
  int marginY = (rect.Height() - text.cy) / 2;
  return {rect.left + marginX, rect.top + marginY, rect.right - marginX, rect.bottom - marginY};
}

namespace {
Rect EmptyAt(int x, int y) { return {x, y, x, y}; }
bool Loaded(Size size) { return size.cx > 0 && size.cy > 0; }
}  // namespace

Rect CloseButtonRect(const Rect& client, int rightOffset, int topOffset, Size bitmap) {
  int right = client.right - rightOffset;
  int top = client.top + topOffset;
  // A bitmap that is not loaded gives an empty rectangle at the top-right anchor.
  return Loaded(bitmap) ? Rect{right - bitmap.cx, top, right, top + bitmap.cy} : EmptyAt(right, top);
}

Rect MinButtonRect(const Rect& close, Size bitmap) {
  // Sits just left of the close button, on its top edge; with no bitmap it is an all-zero
  // rectangle.
  return Loaded(bitmap) ? Rect{close.left - bitmap.cx, close.top, close.left, close.top + bitmap.cy} : Rect{};
}

// A fixed 16 by 16 box at (30, 5), or an empty one there when there is no icon.
Rect IconRect(bool hasIcon) { return hasIcon ? Rect{30, 5, 46, 21} : EmptyAt(30, 5); }

FrameButtonState ChooseFrameButtonState(const Rect& button, int cursorX, int cursorY, bool leftDown, int downX,
                                        int downY) {
  if (!button.Contains(cursorX, cursorY)) return FrameButtonState::kNormal;
  if (!leftDown) return FrameButtonState::kHover;
  // A press that started off the button and was dragged onto it shows normal, not pressed.
  return button.Contains(downX, downY) ? FrameButtonState::kPressed : FrameButtonState::kNormal;
}

ButtonBitmap ChooseButtonBitmap(bool selected, bool checked, bool hover, bool disabled) {
  // The order sets the priority, so a disabled button under the cursor shows its hover bitmap.
  if (selected || checked) return ButtonBitmap::kPressed;
  if (hover) return ButtonBitmap::kHover;
  if (disabled) return ButtonBitmap::kDisabled;
  return ButtonBitmap::kNormal;
}

Rect CheckBoxBoxRect(int clientHeight, Size box) {
  // Example: a height of 20 and a 13-pixel box give top 3 and {0, 3, 13, 16}.
  int top = (clientHeight - box.cy) / 2;
  return {0, top, box.cx, top + box.cy};
}

int ToSkinDpi(int length, int dpi) {
  // A dpi that is not positive would divide by zero, so the length comes back unchanged.
  if (dpi <= 0 || dpi == kSkinDpi) return length;
  long long scaled = static_cast<long long>(length) * kSkinDpi;
  long long half = dpi / 2;
  // Rounds half away from zero, in 64 bits so the product cannot overflow: at a dpi twice
  // kSkinDpi, 3 becomes (3k + k) / 2k = 2, and -3 becomes -2.
  return static_cast<int>(scaled >= 0 ? (scaled + half) / dpi : -((-scaled + half) / dpi));
}

Rect ToSkinDpi(const Rect& rect, int dpi) {
  return {ToSkinDpi(rect.left, dpi), ToSkinDpi(rect.top, dpi), ToSkinDpi(rect.right, dpi),
          ToSkinDpi(rect.bottom, dpi)};
}

std::size_t NextTickerItem(const std::vector<std::wstring>& texts, std::size_t current) {
  if (texts.empty()) return 0;
  if (current >= texts.size()) return 0;
  std::size_t found = current;
  // The position comes from the first text equal to the current one, ignoring case; e.g. texts a,
  // b, A with current 2 match at 0, so 1 is returned.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (EqualsIgnoreCase(texts[i], texts[current])) {
      found = i;
      break;
    }
  }
  // After the last item, it wraps to 0.
  return found + 1 < texts.size() ? found + 1 : 0;
}

Rect PlaceTickerItem(int clientWidth, int clientHeight, int textWidth) {
  // The item starts just past the right edge and spans the full height.
  return {clientWidth, 0, clientWidth + textWidth, clientHeight};
}

bool StepTickerItem(Rect& item, bool linked, int cursorX, int cursorY, int clientRight) {
  // Half-open as the hover test: the column at clientRight is already outside the window.
  if (linked && item.Contains(cursorX, cursorY) && cursorX < clientRight) return false;
  item.left -= 1;
  item.right -= 1;
  return true;
}

bool TickerItemHovered(const Rect& item, int cursorX, int cursorY, int clientRight) {
  return item.Contains(cursorX, cursorY) && cursorX < clientRight;
}

}  // namespace hidora::skin
