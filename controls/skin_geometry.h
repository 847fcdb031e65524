// Geometry and state of the skinned controls that need no window: rectangles,
// the runs of a bitmap row that make a window's shape, text centring, which state
// bitmap a frame button or a push button shows, the check box's hit box and the
// ticker's order of items. The Win32 controls only draw what these decide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hidora::skin {

// A rectangle in the platform's convention: right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // As PtInRect: the left and top edges are inside, the right and bottom not.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const Rect&) const = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

// The artwork's transparent key colour, as 0x00RRGGBB.
constexpr std::uint32_t kMagentaRgb = 0xFF00FF;

// One maximal run of kept pixels in one row: [x, xEnd) on row y.
struct PixelRun {
  int y = 0;
  int x = 0;
  int xEnd = 0;
  bool operator==(const PixelRun&) const = default;
};

// The runs of every row of a 32-bit top-down image (each pixel 0x??RRGGBB; the
// top byte is ignored) whose colour is not exactly magenta, row by row from the
// top, left to right. `pixels` holds width * height values.
std::vector<PixelRun> OpaqueRuns(const std::uint32_t* pixels, int width, int height);

// The runs cut into batches of at most `batchSize` (the window region is built
// one batch at a time and the batches united).
std::vector<std::vector<PixelRun>> BatchRuns(const std::vector<PixelRun>& runs, std::size_t batchSize);

// The box of a text of the given extent centred in a rectangle: each margin is
// half the free space rounded toward zero, taken from both sides.
Rect CenterTextRect(Size text, const Rect& rect);

// The frame buttons of a skinned dialog, from the sizes of their bitmaps (a zero
// size: no bitmap). The close button's right edge sits `rightOffset` left of the
// client's right edge and its top `topOffset` below the client's top; an empty
// rectangle at that point when there is no bitmap.
Rect CloseButtonRect(const Rect& client, int rightOffset, int topOffset, Size bitmap);
// Directly left of the close button, tops aligned; all zero without a bitmap.
Rect MinButtonRect(const Rect& close, Size bitmap);

// The icon hot spot that opens the system menu: 16 x 16 at (30, 5) when the
// dialog has an icon, empty otherwise.
Rect IconRect(bool hasIcon);

// Which bitmap a frame button shows. `leftDown` is the left button's state now;
// `down` is where it was pressed.
enum class FrameButtonState { kNormal = 0, kHover = 1, kPressed = 2 };
FrameButtonState ChooseFrameButtonState(const Rect& button, int cursorX, int cursorY, bool leftDown, int downX,
                                        int downY);

// Which of the four bitmaps of a push button is drawn: pressed while selected or
// latched, hover while the cursor is on it (hover wins over disabled), disabled,
// then normal.
enum class ButtonBitmap { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
ButtonBitmap ChooseButtonBitmap(bool selected, bool checked, bool hover, bool disabled);

// Where a check or radio box bitmap sits in its control: at x = 0, vertically
// centred (rounded toward zero). The check box toggles only on this rectangle.
Rect CheckBoxBoxRect(int clientHeight, Size box);

// The resolution the artwork is drawn for. On a screen that reports another
// resolution to the program, dialog units and point sizes grow while the
// pictures keep their size; lengths are brought back to this resolution.
constexpr int kSkinDpi = 96;
// A length at `dpi` brought to kSkinDpi, rounded to the nearest pixel (halves
// away from zero, as MulDiv does).
int ToSkinDpi(int length, int dpi);
Rect ToSkinDpi(const Rect& rect, int dpi);

// The ticker: the item after the current one is found by text, not by position:
// the first item whose text equals the current one's (letter case ignored), and
// the item after that, wrapping to the first.
std::size_t NextTickerItem(const std::vector<std::wstring>& texts, std::size_t current);

// An item placed at the right edge of a client area of the given width and
// height, for a text of the given width.
Rect PlaceTickerItem(int clientWidth, int clientHeight, int textWidth);

// One step of the ticker. Returns false (the item stays) while a linked item is
// under the cursor left of the client's right edge; otherwise moves the item one
// pixel to the left and returns true.
bool StepTickerItem(Rect& item, bool linked, int cursorX, int cursorY, int clientRight);

// Whether the item under the cursor is drawn hovered: inside it and left of the
// client's right edge.
bool TickerItemHovered(const Rect& item, int cursorX, int cursorY, int clientRight);

// True once the item has left the window entirely (its right edge is below 0).
inline bool TickerItemGone(const Rect& item) { return item.right < 0; }

}  // namespace hidora::skin
