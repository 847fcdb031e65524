// Geometry and state of the skinned controls, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/skin_geometry.h"

namespace hidora::skin {
namespace {

// One-letter names keep the pixel grid below readable; M is the cut-out colour.
constexpr std::uint32_t M = kMagentaRgb;
constexpr std::uint32_t A = 0x262626;        // panel
constexpr std::uint32_t NearM = 0xFF00FE;    // RGB(255, 0, 254): kept
// A nonzero top byte still counts as magenta, so only the low 24 RGB bits are compared.
constexpr std::uint32_t AlphaM = 0x7FFF00FF;  // magenta with a top byte: still cut

TEST(OpaqueRuns, CutsExactMagentaOnlyRowByRowFromTheTop) {
  // Rounded corners cut in magenta, a near-magenta pixel kept, a hole mid-row.
  const std::vector<std::uint32_t> image = {
      M, A, A, M,      //
      A, NearM, M, A,  //
      AlphaM, A, A, A, //
      M, M, M, M,      //
  };
  // Read from these values, each run is {row, first column, column past the end}: row 0 keeps
  // columns 1 and 2, row 1 splits around its magenta at column 2, row 2 drops the magenta at
  // column 0, and the all-magenta row 3 gives nothing.
  std::vector<PixelRun> expected = {{0, 1, 3}, {1, 0, 2}, {1, 3, 4}, {2, 1, 4}};
  EXPECT_EQ(OpaqueRuns(image.data(), 4, 4), expected);
}

// A null image or a zero dimension gives no runs; one opaque pixel gives a single run covering it.
TEST(OpaqueRuns, EmptyOrMissingImagesGiveNoRuns) {
  EXPECT_TRUE(OpaqueRuns(nullptr, 4, 4).empty());
  std::uint32_t one = A;
  EXPECT_TRUE(OpaqueRuns(&one, 0, 1).empty());
  EXPECT_EQ(OpaqueRuns(&one, 1, 1), (std::vector<PixelRun>{{0, 0, 1}}));
}

// 4501 runs in batches of 2000 come out as 2000, 2000 and 501, with the last run (y 4500) at the
// end; an empty list gives no batches.
TEST(BatchRuns, BatchesOfAtMostTheGivenSizeKeepEveryRunInOrder) {
  std::vector<PixelRun> runs;
  for (int i = 0; i < 4501; ++i) runs.push_back({i, 0, 1});
  auto batches = BatchRuns(runs, 2000);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].size(), 2000u);
  EXPECT_EQ(batches[2].size(), 501u);
  EXPECT_EQ(batches[2].back().y, 4500);
  EXPECT_TRUE(BatchRuns({}, 2000).empty());
}

// Each margin is the free space halved toward zero and taken from both sides: 31x14 in 60x20 gives
// (60-31)/2 = 14, so left 14 and right 60-14 = 46; 81 wide gives (60-81)/2 = -10, so the box
// spills to -10 and 70.
TEST(CenterTextRect, MarginsAreHalfTheFreeSpaceRoundedTowardZero) {
  struct Row {
    Size text;
    Rect rect;
    Rect expected;
  } rows[] = {
      {{31, 14}, {0, 0, 60, 20}, {14, 3, 46, 17}},      // a 31-pixel text: box 32 wide
      {{60, 20}, {0, 0, 60, 20}, {0, 0, 60, 20}},       // exact fit
      {{0, 0}, {10, 10, 20, 21}, {15, 15, 15, 16}},     // nothing to centre
      {{81, 14}, {0, 0, 60, 20}, {-10, 3, 70, 17}},     // wider than the rectangle
      {{30, 12}, {100, 50, 161, 70}, {115, 54, 146, 66}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CenterTextRect(row.text, row.rect), row.expected) << row.text.cx << "x" << row.text.cy;
  }
}

// Close sits offset in from the dialog's right edge: 276-6-21 = 249, top 1, bottom 1+17 = 18;
// minimise takes close's top and ends where close begins, 305-21 = 284, or is all zero with no
// bitmap.
TEST(FrameButtons, CloseAndMinimisePlacement) {
  const Rect dialog{0, 0, 276, 169};
  const Size button{21, 17};
  const Rect close = CloseButtonRect(dialog, 6, 1, button);
  EXPECT_EQ(close, (Rect{249, 1, 270, 18}));
  EXPECT_EQ(MinButtonRect(close, Size{}), Rect{}) << "no bitmap: all zero";

  // The main window: minimise directly left of close.
  const Rect main = CloseButtonRect({0, 0, 341, 245}, 15, 1, button);
  EXPECT_EQ(main, (Rect{305, 1, 326, 18}));
  EXPECT_EQ(MinButtonRect(main, button), (Rect{284, 1, 305, 18}));

  // No close bitmap: an empty rectangle at the default offsets, nothing to click.
  const Rect bare = CloseButtonRect({0, 0, 100, 50}, 20, 5, Size{});
  // Without a bitmap the close rectangle is empty at 100-20 = 80 and 5, and even its own corner is
  // not inside it.
  EXPECT_EQ(bare, (Rect{80, 5, 80, 5}));
  EXPECT_FALSE(bare.Contains(80, 5));
}

TEST(FrameButtons, IconArea) {
  // With an icon the area is a fixed 16x16 square at 30,5; without one it is empty and catches no
  // clicks.
  EXPECT_EQ(IconRect(true), (Rect{30, 5, 46, 21}));
  EXPECT_TRUE(IconRect(false).IsEmpty());
  EXPECT_FALSE(IconRect(false).Contains(30, 5)) << "without an icon the area opens nothing";
}

// Pressed needs the left button down, the press point inside this button and the cursor still
// inside; inside with the button up is hover; x 121 equals right, so it is outside.
TEST(FrameButtons, StateNeedsPressAndCursorOnTheSameButton) {
  const Rect button{100, 1, 121, 18};
  struct Row {
    int x, y;
    bool leftDown;
    int downX, downY;
    FrameButtonState expected;
  } rows[] = {
      {50, 50, false, 0, 0, FrameButtonState::kNormal},     // outside
      {110, 5, false, 0, 0, FrameButtonState::kHover},      // inside, button up
      {110, 5, true, 105, 10, FrameButtonState::kPressed},  // pressed here and still here
      {110, 5, true, 10, 10, FrameButtonState::kNormal},    // pressed elsewhere, moved on
      {50, 50, true, 105, 10, FrameButtonState::kNormal},   // pressed here, moved off
      {121, 5, false, 0, 0, FrameButtonState::kNormal},     // right edge is outside
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ChooseFrameButtonState(button, r.x, r.y, r.leftDown, r.downX, r.downY), r.expected)
        << r.x << "," << r.y << " down=" << r.leftDown;
  }
}

// Selected or checked gives pressed first, then hover, then disabled, else normal, so a disabled
// button under the cursor still shows hover.
TEST(ButtonBitmap, PressedThenHoverThenDisabledThenNormal) {
  struct Row {
    bool selected, checked, hover, disabled;
    ButtonBitmap expected;
  } rows[] = {
      {false, false, false, false, ButtonBitmap::kNormal},
      {true, false, true, true, ButtonBitmap::kPressed},
      {false, true, false, false, ButtonBitmap::kPressed},  // a latched toggle
      {false, false, true, true, ButtonBitmap::kHover},     // hover wins over disabled
      {false, false, false, true, ButtonBitmap::kDisabled},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ChooseButtonBitmap(r.selected, r.checked, r.hover, r.disabled), r.expected)
        << r.selected << r.checked << r.hover << r.disabled;
  }
}

TEST(CheckBox, TheBoxIsCentredVerticallyRoundedTowardZero) {
  // The offset is (height - box height) / 2 toward zero: (20-12)/2 = 4, (21-12)/2 = 4, (10-12)/2 =
  // -1.
  EXPECT_EQ(CheckBoxBoxRect(20, {12, 12}), (Rect{0, 4, 12, 16}));
  EXPECT_EQ(CheckBoxBoxRect(21, {12, 12}), (Rect{0, 4, 12, 16}));
  EXPECT_EQ(CheckBoxBoxRect(14, {15, 14}), (Rect{0, 0, 15, 14}));
  EXPECT_EQ(CheckBoxBoxRect(10, {12, 12}), (Rect{0, -1, 12, 11})) << "-2 / 2 rounds toward zero";
}

TEST(SkinDpi, LengthsAtAHigherResolutionComeBackToTheArtworksOwn) {
  // Lengths scale by 96/dpi rounded to nearest: 150 at 144 is 100, 151 is 100.67 so 101, -15 is
  // -10; dpi 0 leaves the length as it is; the rectangle's 250 becomes 166.67, so 167.
  EXPECT_EQ(ToSkinDpi(150, 144), 100);
  EXPECT_EQ(ToSkinDpi(151, 144), 101);  // 100.67
  EXPECT_EQ(ToSkinDpi(-15, 144), -10);
  EXPECT_EQ(ToSkinDpi(125, 120), 100);
  EXPECT_EQ(ToSkinDpi(77, 96), 77) << "at the artwork's own resolution nothing moves";
  EXPECT_EQ(ToSkinDpi(77, 0), 77);
  EXPECT_EQ(ToSkinDpi(Rect{108, 78, 250, 133}, 144), (Rect{72, 52, 167, 89}));
}

// Starting at item 0, records the shown text and asks NextTickerItem for the next index, count
// times.
std::vector<std::wstring> TickerSequence(const std::vector<std::wstring>& texts, int count) {
  std::vector<std::wstring> shown;
  std::size_t current = 0;
  for (int i = 0; i < count; ++i) {
    shown.push_back(texts[current]);
    current = NextTickerItem(texts, current);
  }
  return shown;
}

// The next item is found from the current text's first case-insensitive match: after "a" the match
// is "A" at 0, so "B" follows; with {"A","a"} "a" matches index 0 and returns to itself; an empty
// list gives 0.
TEST(Ticker, ItemsAreFoundByTextNotByPosition) {
  EXPECT_EQ(TickerSequence({L"A", L"B", L"a"}, 7),
            (std::vector<std::wstring>{L"A", L"B", L"a", L"B", L"a", L"B", L"a"}));
  EXPECT_EQ(TickerSequence({L"A", L"a"}, 4), (std::vector<std::wstring>{L"A", L"a", L"a", L"a"}));
  EXPECT_EQ(TickerSequence({L"News", L"Tips", L"More"}, 4),
            (std::vector<std::wstring>{L"News", L"Tips", L"More", L"News"}));
  EXPECT_EQ(TickerSequence({L"only"}, 3), (std::vector<std::wstring>{L"only", L"only", L"only"}));
  EXPECT_EQ(NextTickerItem({}, 0), 0u);
}

TEST(Ticker, AnItemEntersAtTheRightEdgeAndLeavesAfterWidthPlusClientPlusOneSteps) {
  const int client = 329, text = 60;
  // The item starts with its left at the client width, 329, and its given height and text width.
  Rect item = PlaceTickerItem(client, 22, text);
  EXPECT_EQ(item, (Rect{329, 0, 389, 22}));
  int steps = 0;
  while (!TickerItemGone(item)) {
    ASSERT_TRUE(StepTickerItem(item, false, -1, -1, client));
    ++steps;
  }
  // Each step moves one pixel left, so the right edge 389 must fall to -1: 329+60+1 = 390 steps,
  // and 100+500+1 = 601 below.
  EXPECT_EQ(steps, client + text + 1);

  // An item wider than the window scrolls until its right edge has passed 0.
  item = PlaceTickerItem(100, 22, 500);
  steps = 0;
  while (!TickerItemGone(item)) {
    StepTickerItem(item, false, -1, -1, 100);
    ++steps;
  }
  EXPECT_EQ(steps, 601);
}

TEST(Ticker, OnlyALinkedItemUnderTheCursorInsideTheWindowPauses) {
  Rect item{50, 0, 110, 22};
  // A paused step returns false and leaves the item where it was.
  EXPECT_FALSE(StepTickerItem(item, true, 60, 10, 329));
  EXPECT_EQ(item.left, 50);
  EXPECT_TRUE(StepTickerItem(item, false, 60, 10, 329)) << "a plain item never stops";
  EXPECT_TRUE(StepTickerItem(item, true, 200, 10, 329)) << "cursor beside the item";
  Rect entering{320, 0, 380, 22};
  EXPECT_TRUE(StepTickerItem(entering, true, 340, 10, 329)) << "cursor past the window's right edge";
  EXPECT_TRUE(TickerItemHovered(item, 60, 10, 329));
  EXPECT_FALSE(TickerItemHovered(entering, 329, 10, 329));
}

// The client spans [0, clientRight): the ticker pauses exactly where it draws
// the linked item hovered, and not on the column at the right edge.
TEST(Ticker, PausesExactlyWhereTheItemIsDrawnHovered) {
  const int clientRight = 329;
  const Rect entering{300, 0, 380, 22};
  for (int x : {299, 300, clientRight - 1, clientRight, clientRight + 1, 379}) {
    SCOPED_TRACE(x);
    Rect item = entering;
    const bool paused = !StepTickerItem(item, true, x, 10, clientRight);
    // The pause holds for 300 <= x < 329: the cursor must be on the item and left of the client's
    // right edge; 379 is on the item but outside the window.
    EXPECT_EQ(paused, x >= 300 && x < clientRight);
    EXPECT_EQ(paused, TickerItemHovered(entering, x, 10, clientRight));
  }
}

}  // namespace
}  // namespace hidora::skin
