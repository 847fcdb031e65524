// What the main window makes of the online document: the items of the scrolling
// line and the version line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hidora {

// The program's own version, in hundredths.
inline constexpr int kOwnVersion = 200;

struct ScrollItem {
  std::wstring text;
  std::wstring url;
  bool linked = false;
};

// Each item ends in ";" (text after the last ";" is not an item), at most 100
// items, empty ones kept. An item with a "~" is linked: its text is what comes
// before the first "~", its address all that follows.
std::vector<ScrollItem> ParseScrollItems(std::wstring_view scrollText);

struct VersionNotice {
  std::wstring text;
  bool newer = false;  // then the version line moves and the download link appears
};

// "Version:2.00" up to our own version; above it "Your version:2.00, The latest
// version:" and the announced one with two decimals.
VersionNotice MakeVersionNotice(int announcedVersion);

}  // namespace hidora
