// Letter case, white space, list cutting and keyword parsing: every name and
// title comparison of the engine rests on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_case.h"
#include "engine/window_records.h"
#include "settings/common_function.h"

namespace hidora {
namespace {

// Each row must fold to its lower form and also compare equal to it ignoring case; the rows cover
// several scripts, including characters that must come out unchanged.
TEST(EngineText, LowerCaseFoldsCommonScriptsAndLeavesTheRestIntact) {
  struct Row {
    const char* name;
    std::wstring text;
    std::wstring lower;
  };
  const std::vector<Row> rows = {
      {"ascii", L"NOTEPAD.EXE", L"notepad.exe"},
      {"latin-1", L"\u00C4RGER \u00D7 \u00DE", L"\u00E4rger \u00D7 \u00FE"},
      {"latin extended", L"\u0141\u00F3d\u017A \u0178", L"\u0142\u00F3d\u017A \u00FF"},
      {"greek", L"\u0391\u03A3\u03A9 \u0386", L"\u03B1\u03C3\u03C9 \u03AC"},
      {"cyrillic", L"\u0411\u043B\u043E\u043A\u043D\u043E\u0442 \u0401", L"\u0431\u043B\u043E\u043A\u043D\u043E\u0442 \u0451"},
      {"full-width", L"\uFF31\uFF31", L"\uFF51\uFF51"},
      {"chinese unchanged", L"\u8BF7\u5148\u5173\u8054", L"\u8BF7\u5148\u5173\u8054"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToLowerCase(row.text), row.lower);
    EXPECT_TRUE(EqualsIgnoreCase(row.text, row.lower));
  }
  // A character outside the basic plane (a surrogate pair on Windows) passes
  // through untouched, whole.
  const std::wstring astral = sizeof(wchar_t) == 2 ? std::wstring(L"\xD801\xDC00") : std::wstring(1, wchar_t(0x10400));
  // Only the letters on either side are folded.
  EXPECT_EQ(ToLowerCase(L"A" + astral + L"B"), L"a" + astral + L"b");
  // A name one character shorter is not equal, so the comparison does not stop at the end of the
  // shorter string.
  EXPECT_FALSE(EqualsIgnoreCase(L"notepad.exe", L"notepad.ex"));
}

// Blanks of every kind are stripped from both ends while the double space inside stays; text made
// only of blanks, like empty text, comes out empty.
TEST(EngineText, TrimRemovesBlanksOfEveryKindAtBothEndsOnly) {
  EXPECT_EQ(TrimWhiteSpace(L" \t\u3000ABC  Editor\u00A0\r\n"), L"ABC  Editor");
  EXPECT_EQ(TrimWhiteSpace(L" \u3000 "), L"");
  EXPECT_EQ(TrimWhiteSpace(L""), L"");
}

// SplitAll keeps only pieces that a separator ends: text without a semicolon gives nothing, text
// after the last semicolon is dropped, and empty pieces between separators are kept.
TEST(EngineText, ListCutKeepsPiecesFollowedBySemicolonsAndNeverDropsLongLists) {
  struct Row {
    const char* name;
    std::wstring text;
    std::vector<std::wstring> pieces;
  };
  const std::vector<Row> rows = {
      {"empty", L"", {}},
      {"no separator", L"notepad.exe", {}},
      {"one empty", L";", {L""}},
      {"trailing text dropped", L"a;b", {L"a"}},
      {"empty pieces kept", L"a;;b;", {L"a", L"", L"b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CCommonFunction::SplitAll(row.text, L';'), row.pieces);
  }
  // 150 pieces, each closed by a semicolon, all come back, with no cap on their number.
  std::wstring longList;
  for (int i = 1; i <= 150; ++i) longList += L"app" + std::to_wstring(i) + L".exe;";
  const std::vector<std::wstring> pieces = CCommonFunction::SplitAll(longList, L';');
  ASSERT_EQ(pieces.size(), 150u);
  EXPECT_EQ(pieces.back(), L"app150.exe");
}

// SplitString fills a fixed piece array and a count; its first count pieces must equal SplitAll's
// for empty, short and long texts.
TEST(EngineText, ListCutAgreesWithTheSettingsSplitUpToItsHundredPieces) {
  std::wstring longList;
  for (int i = 1; i <= 150; ++i) longList += L"app" + std::to_wstring(i) + L".exe;";
  for (const std::wstring& text : {std::wstring(L""), std::wstring(L";"), std::wstring(L"a;;b;c"), longList}) {
    SCOPED_TRACE("text of " + std::to_string(text.size()) + " characters");
    SplitPieces pieces;
    int count = 0;
    CCommonFunction::SplitString(text, L';', pieces, count);
    const std::vector<std::wstring> cut = CCommonFunction::SplitAll(text, L';');
    // Guards the slice below, which reads count pieces from the cut.
    ASSERT_GE(cut.size(), static_cast<size_t>(count));
    EXPECT_EQ(std::vector<std::wstring>(pieces.begin(), pieces.begin() + count),
              std::vector<std::wstring>(cut.begin(), cut.begin() + count));
    // The settings split stops at 100 pieces; the engine keeps the rest.
    EXPECT_EQ(cut.size(), text == longList ? 150u : static_cast<size_t>(count));
  }
}

// Keywords are trimmed, and a quote anywhere marks a whole-title keyword and is removed; unquoted
// empty items are dropped when some keyword has text, a list of only empty items yields one empty
// keyword, and text with no semicolon yields nothing.
TEST(EngineText, KeywordsAreTrimmedQuotesMeanWholeTitleAndStrayEmptyItemsAreDropped) {
  struct Row {
    const char* name;
    std::wstring keyList;
    std::vector<std::pair<std::wstring, bool>> keywords;  // text, whole title
  };
  const std::vector<Row> rows = {
      {"one keyword", L"abc;", {{L"abc", false}}},
      {"quoted", L"\"abc\";", {{L"abc", true}}},
      {"stray quote", L"ab\"c;", {{L"abc", true}}},
      {"blanks around items", L"notepad; word ;", {{L"notepad", false}, {L"word", false}}},
      {"empty items between keywords", L"a;;b; ;", {{L"a", false}, {L"b", false}}},
      {"only empty items take every title", L";;", {{L"", false}}},
      {"just the separator", L";", {{L"", false}}},
      {"quoted empty title", L"\"\";x;", {{L"", true}, {L"x", false}}},
      {"nothing cut", L"abc", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::pair<std::wstring, bool>> got;
    // Flattens each keyword to its text and whole-title flag so rows compare as plain pairs.
    for (const TitleKeyword& keyword : CutTitleKeywords(row.keyList)) got.emplace_back(keyword.text, keyword.wholeTitle);
    EXPECT_EQ(got, row.keywords);
  }
}

}  // namespace
}  // namespace hidora
