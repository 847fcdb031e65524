/*
 * Turns the online document's values into what the main window shows. ParseScrollItems splits the
 * scroll text at ";" and separates a linked item's text from its address at the first "~".
 * MakeVersionNotice compares the announced version with kOwnVersion and writes both with two
 * decimals through snprintf.
 */
#include "online/remote_notice.h"

#include <cstdio>

#include "settings/common_function.h"

namespace hidora {

namespace {
std::wstring TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%0.2f", value);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}
}  // namespace

std::vector<ScrollItem> ParseScrollItems(std::wstring_view scrollText) {
  SplitPieces pieces;
  int count = 0;
  CCommonFunction::SplitString(scrollText, L';', pieces, count);
  std::vector<ScrollItem> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::wstring& piece = pieces[static_cast<std::size_t>(i)];
    const std::size_t tilde = piece.find(L'~');
    if (tilde == std::wstring::npos) {
      items.push_back(ScrollItem{piece, {}, false});
    } else {
      // Only the first "~" splits: "Go~x~y" gives the text "Go" and the address "x~y".
      items.push_back(ScrollItem{piece.substr(0, tilde), piece.substr(tilde + 1), true});
    }
  }
  return items;
}

VersionNotice MakeVersionNotice(int announcedVersion) {
  const std::wstring own = TwoDecimals(kOwnVersion / 100.0);
  // Equal versions do not count as newer: 200 gives "Version:2.00", while 201 gives the longer
  // line ending in "2.01".
  if (announcedVersion <= kOwnVersion) return VersionNotice{L"Version:" + own, false};
  return VersionNotice{L"Your version:" + own + L", The latest version:" + TwoDecimals(announcedVersion / 100.0), true};
}

}  // namespace hidora
