// Modes 0 (windows associated once by title) and 3 (titles searched at every press).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/title_association.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

// The tip text that the associated mode shows while nothing has been associated.
const std::wstring kAssociateFirst = L"\u8BF7\u5148\u5173\u8054\u7A0B\u5E8F";

// Two notepad windows and a calculator besides the harness main window; unlike the listed-program
// tests, there is no shell window.
class TitleModesTest : public ::testing::Test, public EngineHarness {
 protected:
  TitleModesTest() {
    notepad = StartProgram(L"notepad.exe");
    pad1 = Window(notepad, L"a.txt - Notepad");
    pad2 = Window(notepad, L"b.txt - Notepad");
    calc = Window(StartProgram(L"calc.exe"), L"Calculator");
    StartRecording();
  }
  // Switches to the title search mode and turns the typed text into the engine's key list.
  void Search(const std::wstring& typed) {
    config.nAttachType = AttachMode::kTitleSearch;
    engine.globals.g_strKeyList = KeyListFromTypedText(typed);
  }

  Program notepad;
  WindowHandle pad1 = 0, pad2 = 0, calc = 0;
};

TEST_F(TitleModesTest, AssociatedModeBeforeAnyAssociationOnlyShowsTheTip) {
  config.nAttachType = AttachMode::kAssociated;
  // Each press only shows the tip; no window gets a command.
  EXPECT_TRUE(Press().empty());
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(prompts.tips, (std::vector<std::wstring>{kAssociateFirst, kAssociateFirst}));
}

TEST_F(TitleModesTest, AssociatedModeTogglesTheAssociatedWindows) {
  config.nAttachType = AttachMode::kAssociated;
  // Surrounding blanks are trimmed and case is ignored, so both notepad windows, in creation
  // order, become candidates and calc does not.
  AssociateByTitle(engine, L" Notepad ");
  ASSERT_EQ(Candidates(), (Windows{pad1, pad2}));
  // The windows are hidden with the hide, minimise, hide sequence, pad2 first, and shown by one
  // waited restore each.
  EXPECT_EQ(Press(), Posted(pad2, {kSwHide, kSwMinimize, kSwHide}) + Posted(pad1, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{pad1, pad2}));
  EXPECT_EQ(Press(), Calls(pad2, {kSwRestore}) + Calls(pad1, {kSwRestore}));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_TRUE(Visible(calc));
}

TEST_F(TitleModesTest, FirstPressShowsASingleAssociatedWindowThatWasAlreadyHidden) {
  config.nAttachType = AttachMode::kAssociated;
  const WindowHandle player = Window(StartProgram(L"player.exe"), L"Music Player", false);
  AssociateByTitle(engine, L"music");
  // With a single candidate that is already hidden, the first press shows it; after that, presses
  // alternate.
  EXPECT_EQ(Press(), Calls(player, {kSwRestore}));
  EXPECT_EQ(Press(), Posted(player, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Press(), Calls(player, {kSwRestore}));
}

TEST_F(TitleModesTest, FirstPressLeavesHiddenWindowsAloneWhenSeveralAreAssociated) {
  config.nAttachType = AttachMode::kAssociated;
  desktop.ShowWindow(pad2, kSwHide);
  AssociateByTitle(engine, L"notepad");
  // With several candidates, the first press hides only the visible pad1 and leaves pad2 as it
  // was.
  EXPECT_EQ(Press(), Posted(pad1, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_FALSE(Visible(pad2));
}

TEST_F(TitleModesTest, EachAssociatedWindowIsDecidedByItsOwnVisibility) {
  config.nAttachType = AttachMode::kAssociated;
  AssociateByTitle(engine, L"notepad");
  Press();
  desktop.ShowWindow(pad1, kSwRestore);  // the program brings one back itself
  // pad2, still hidden, is shown while pad1, visible again, is hidden in the same press, leaving
  // only pad1 on the hidden list.
  EXPECT_EQ(Press(), Calls(pad2, {kSwRestore}) + Posted(pad1, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{pad1}));
}

TEST_F(TitleModesTest, NewAssociationKeepsOwingTheWindowsHiddenBefore) {
  config.nAttachType = AttachMode::kAssociated;
  AssociateByTitle(engine, L"notepad");
  Press();
  AssociateByTitle(engine, L"calculator");
  // The new association replaces the candidates, but the windows hidden earlier stay on the hidden
  // list and are not touched by presses on calc.
  EXPECT_EQ(Candidates(), (Windows{calc}));
  EXPECT_EQ(Hidden(), (Windows{pad1, pad2}));  // still owed a show at exit
  EXPECT_EQ(Press(), Posted(calc, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Press(), Calls(calc, {kSwRestore}));
  EXPECT_EQ(Hidden(), (Windows{pad1, pad2}));
}

TEST_F(TitleModesTest, SearchModeHidesAllMatchesThenShowsThem) {
  Search(L"notepad");
  EXPECT_EQ(Press(), Posted(pad2, {kSwHide, kSwMinimize, kSwHide}) + Posted(pad1, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Press(), Calls(pad2, {kSwRestore}) + Calls(pad1, {kSwRestore}));
  // As in the blacklist mode, pad1 is the last window brought to the front.
  EXPECT_EQ(desktop.ForegroundCalls().back(), pad1);
}

TEST_F(TitleModesTest, SearchModeAfterAStartTakesEveryVisibleWindowButTheMainWindow) {
  const WindowHandle invisible = Window(StartProgram(L"service.exe"), L"Service", false);
  Search(L"");  // the keyword list is ";" after a start
  ASSERT_EQ(engine.globals.g_strKeyList, L";");
  // The one-separator key list takes every visible window except the main one and leaves the
  // invisible service window alone.
  Press();
  EXPECT_EQ(Hidden(), (Windows{calc, pad1, pad2}));  // new threads go to the head
  EXPECT_TRUE(Visible(mainWnd));
  EXPECT_FALSE(Visible(invisible));
  Press();
  EXPECT_TRUE(Visible(pad1) && Visible(pad2) && Visible(calc));
  EXPECT_FALSE(Visible(invisible));  // never ours to show
}

TEST_F(TitleModesTest, SearchKeywordTable) {
  const WindowHandle exact = Window(StartProgram(L"other.exe"), L"notepad");
  struct Row {
    const char* name;
    std::wstring typed;
    Windows hidden;
  };
  // The quoted keyword matches only the window titled exactly notepad, in any case, and not the
  // notepad program's longer titles; trailing empty items do not widen a search to every window.
  const std::vector<Row> rows = {
      {"quoted keyword equals whole titles only", L"\"Notepad\"", {exact}},
      {"stray empty items do not take every window", L"calculator;;", {calc}},
      {"several keywords", L"calculator; b.txt", {calc, pad2}},
      {"no match", L"spreadsheet", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Search(row.typed);
    Press();
    Windows hidden = Hidden();
    // Both sides are sorted, since only which windows are hidden is checked here, not their order.
    std::sort(hidden.begin(), hidden.end());
    Windows expected = row.hidden;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hidden, expected);
    Press();  // shows them again for the next row
    EXPECT_TRUE(Hidden().empty());
  }
}

TEST_F(TitleModesTest, LongAndAstralTitlesMatchWholeCharacters) {
  const std::wstring face = sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDE00") : std::wstring(1, wchar_t(0x1F600));
  const WindowHandle smiley = Window(StartProgram(L"chat.exe"), L"Chat " + face + L" Room");
  // 490 letters, then the keyword: past the 499 characters the title keeps.
  const WindowHandle longTitle = Window(StartProgram(L"doc.exe"), std::wstring(490, L'x') + L"secretword");
  // 480 letters plus the keyword make 490 characters, within what the title keeps, so the keyword
  // matches despite its different case.
  const WindowHandle longFits = Window(StartProgram(L"doc2.exe"), std::wstring(480, L'y') + L"SecretWord");
  // The keyword holds the whole astral character and a lower-case word, and it matches the smiley
  // title in any case.
  Search(face + L" room");
  Press();
  EXPECT_EQ(Hidden(), (Windows{smiley}));
  // Shows the smiley window again before the next search.
  Press();
  Search(L"secretword");
  Press();
  EXPECT_EQ(Hidden(), (Windows{longFits}));
  EXPECT_TRUE(Visible(longTitle));
}

TEST_F(TitleModesTest, SeparateShowKeyRulesInTheTitleModes) {
  config.bUseSpecialKeyShow = 1;
  Search(L"notepad");
  EXPECT_TRUE(Press(kIdShowKey).empty());  // the show key never hides
  // Six posted calls: hide, minimise, hide for each of the two notepad windows.
  EXPECT_EQ(Press(kIdMainKey).size(), 6u);
  EXPECT_TRUE(Press(kIdMainKey).empty());  // the main key never shows
  // The lower show key brings the windows back with two show calls.
  EXPECT_EQ(Press(kIdShowKeyLower).size(), 2u);
}

TEST_F(TitleModesTest, QqIsHiddenWithoutTheMinimiseStepAndShownNormally) {
  const WindowHandle chat = Window(StartProgram(L"QQ.exe"), L"QQ Chat");
  Search(L"qq chat");
  // A QQ window gets a single hide without the minimise step, and its show is a normal show
  // instead of a restore.
  EXPECT_EQ(Press(), Posted(chat, {kSwHide}));
  EXPECT_EQ(Press(), Calls(chat, {kSwShowNormal}));
}

}  // namespace
}  // namespace hidora
