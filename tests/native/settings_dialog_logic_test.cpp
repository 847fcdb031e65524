// The options dialog's help rows and the start-with-system command.
#include <gtest/gtest.h>

#include "dialogs/autorun_command.h"
#include "dialogs/settings_help.h"

namespace hidora {
namespace {

std::wstring Help(int x, int y, bool trayIconsAvailable = true) {
  return SettingsHelpAt(x, y, L"Ctrl+Shift+Q", trayIconsAvailable).value_or(L"<none>");
}

// Each row gives a point and the text its help must start with; where two hot areas overlap, the
// row listed later wins, as the row comments say, and points outside every area get no help.
TEST(SettingsHelp, LaterRowsWinWhereRowsOverlapAndOutsideNothingChanges) {
  struct Row {
    int x, y;
    const wchar_t* startsWith;
  } rows[] = {
      {60, 80, L"Set the hot key for showing or hiding the target windows."},
      {230, 80, L"<none>"},                                   // right of row 1, above row 2
      {60, 92, L"Set the hot key for showing or hiding the zivo viz"},  // rows 1 and 2: 2 wins
      {200, 110, L"Specified the hot key"},                   // rows 2 and 3: 3 wins
      {337, 140, L"At the same time press"},                  // rows 3 and 4: 4 wins
      {338, 140, L"<none>"},                                  // right edge is outside
      {53, 170, L"Press the mouse button"},
      {100, 225, L"When you hide the target window, the system will automatically mute."},
      {230, 225, L"When you hide the target window, If the window has a tray icon"},
      {230, 240, L"When some windows can not be hidden"},     // rows 7/9 overlap 8 and 9: 9 wins
      {60, 310, L"If you select this mode"},
      {60, 330, L"In this mode, you need to edit a blacklist."},
      {60, 338, L"In this mode, you need to edit a white list."},  // rows 11 and 12: 12 wins
      {20, 490, L"Set a password"},                            // the Advanced button's row
      {5, 5, L"<none>"},
  };
  // rfind with position 0 only tries a match at the very start, so it acts as a starts-with check:
  // the same words further into the help would still fail.
  for (const Row& row : rows) {
    std::wstring help = Help(row.x, row.y);
    EXPECT_EQ(help.rfind(row.startsWith, 0), 0u) << row.x << "," << row.y;
  }
}

// With no notification-area toolbar, points in the tray-icon row (220,220 is its top-left corner,
// 351,234 lies inside) get the fixed unavailable text, while points in the neighbouring rows,
// including 352,225 just right of it, get the same help either way.
TEST(SettingsHelp, WithoutANotificationAreaToolbarOnlyTheTrayIconRowSaysItIsUnavailable) {
  const std::wstring unavailable =
      L"Hiding notification-area icons is not available on this version of Windows. The tray icons of the target "
      L"windows will stay when the windows are hidden.";
  EXPECT_EQ(Help(220, 220, false), unavailable) << "top-left corner of the row";
  EXPECT_EQ(Help(351, 234, false), unavailable);
  struct Row {
    int x, y;
  } others[] = {{100, 225}, {230, 240}, {60, 245}, {352, 225}, {60, 310}};
  for (const Row& row : others) {
    EXPECT_EQ(Help(row.x, row.y, false), Help(row.x, row.y, true)) << row.x << "," << row.y;
  }
}

// The key text is inserted as given: "100%s" comes back with "%s" intact, so it is not treated as
// a format string; 230,245 falls in the super mode row, whose text has no key in it.
TEST(SettingsHelp, TheAutostartRowNamesTheOwnKeyAsTyped) {
  EXPECT_EQ(Help(60, 245),
            L"The Hidora starts and hides itself automatically when the computer starts. You can press Ctrl+Shift+Q "
            L"to show it.");
  EXPECT_EQ(SettingsHelpAt(60, 245, L"100%s", true).value(),
            L"The Hidora starts and hides itself automatically when the computer starts. You can press 100%s to show "
            L"it.");
  EXPECT_EQ(SettingsHelpAt(230, 245, L"x", true).value(),
            L"When some windows can not be hidden, try using the super mode. Maybe it will work. ");
}

// The single advanced area counts 52,52 and 451,74 as inside but x 452 or y 75 as outside, so its
// right and bottom edges are exclusive.
TEST(AdvancedHelp, OneRowWithItsEdgesAsTheSystemCountsThem) {
  EXPECT_TRUE(AdvancedHelpAt(52, 52).has_value());
  EXPECT_TRUE(AdvancedHelpAt(451, 74).has_value());
  EXPECT_FALSE(AdvancedHelpAt(452, 60).has_value());
  EXPECT_FALSE(AdvancedHelpAt(60, 75).has_value());
}

// The path is wrapped in double quotes so spaces in it stay one argument, and " hide" follows the
// closing quote; the second case shows non-ASCII path characters pass through unchanged.
TEST(AutoRunCommand, ThePathIsQuotedAndHideFollowsTheQuote) {
  EXPECT_EQ(AutoRunCommand(L"C:\\Program Files\\Hidora\\Hidora.exe"), L"\"C:\\Program Files\\Hidora\\Hidora.exe\" hide");
  EXPECT_EQ(AutoRunCommand(L"C:\\用户\\张三\\Hidora.exe"), L"\"C:\\用户\\张三\\Hidora.exe\" hide");
}

}  // namespace
}  // namespace hidora
