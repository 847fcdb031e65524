// The mouse gesture: left and right buttons together, or the middle button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mouse_chord.h"

namespace hidora {
namespace {

constexpr unsigned kMove = 512;
constexpr unsigned kWheel = 522;
constexpr unsigned kXButtonDown = 523;
constexpr unsigned kLDown = kMsgLeftButtonDown;
constexpr unsigned kLUp = kMsgLeftButtonUp;
constexpr unsigned kRDown = kMsgRightButtonDown;
constexpr unsigned kRUp = kMsgRightButtonUp;
constexpr unsigned kMDown = kMsgMiddleButtonDown;

struct ChordCase {
  const char* name;
  bool mouse2;
  bool mouseM;
  std::vector<unsigned> messages;
  std::string fires;  // one character per message: '!' fires, '.' does not
  int leftAfter;
  int rightAfter;
};

TEST(MouseChord, FiresOncePerGesture) {
  const std::vector<ChordCase> cases = {
      {"left then right", true, false, {kLDown, kRDown}, ".!", 0, 0},
      {"right then left", true, false, {kRDown, kLDown}, ".!", 0, 0},
      {"both held while moving and wheeling", true, false, {kLDown, kRDown, kMove, kWheel, kMove}, ".!...", 0, 0},
      {"releasing after the chord only clears", true, false, {kLDown, kRDown, kRUp, kLUp}, ".!..", 0, 0},
      {"second button again while the first is held", true, false, {kLDown, kRDown, kRUp, kRDown}, ".!..", 0, 516},
      {"first button released and pressed again", true, false, {kLDown, kRDown, kRUp, kRDown, kLUp, kLDown},
       ".!...!", 0, 0},
      {"left released before right", true, false, {kLDown, kLUp, kRDown}, "...", 0, 516},
      {"right released before left", true, false, {kRDown, kRUp, kLDown}, "...", 513, 0},
      {"left twice then right", true, false, {kLDown, kLDown, kRDown}, "..!", 0, 0},
      {"other buttons ignored", true, true, {kLDown, kXButtonDown, kRDown}, "..!", 0, 0},
      {"middle, each press", false, true, {kMDown, kMDown}, "!!", 0, 0},
      {"middle while left held", true, true, {kLDown, kMDown}, ".!", 513, 0},
      {"middle with only the pair gesture on", true, false, {kMDown}, ".", 0, 0},
      {"pair with only the middle gesture on still resets", false, true, {kLDown, kRDown}, "..", 0, 0},
      {"both gestures off", false, false, {kMDown, kRDown, kLDown}, "...", 0, 0},
  };
  for (const ChordCase& c : cases) {
    SCOPED_TRACE(c.name);
    MouseChord chord;
    std::string fires;
    for (unsigned message : c.messages) fires += chord.OnMouseMessage(message, c.mouse2, c.mouseM) ? '!' : '.';
    EXPECT_EQ(fires, c.fires);
    EXPECT_EQ(chord.g_nLeftDown, c.leftAfter);
    EXPECT_EQ(chord.g_nRightDown, c.rightAfter);
  }
}

TEST(MouseChord, SettingsAreReadAtEachEvent) {
  MouseChord chord;
  // A chord made while the pair gesture was off is spent: switching it on while
  // the buttons are still held fires nothing, not even on the next right press.
  EXPECT_FALSE(chord.OnMouseMessage(kLDown, false, false));
  EXPECT_FALSE(chord.OnMouseMessage(kRDown, false, false));
  EXPECT_FALSE(chord.OnMouseMessage(kMove, true, false));
  EXPECT_FALSE(chord.OnMouseMessage(kRUp, true, false));
  EXPECT_FALSE(chord.OnMouseMessage(kRDown, true, false));
  // The middle gesture switched off while the hook stays installed.
  EXPECT_TRUE(chord.OnMouseMessage(kMDown, false, true));
  EXPECT_FALSE(chord.OnMouseMessage(kMDown, false, false));
}

}  // namespace
}  // namespace hidora
