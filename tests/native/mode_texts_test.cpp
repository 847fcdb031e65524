// The main window's per-mode texts and what each mode puts into the edit box and
// the active list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_texts.h"

namespace hidora {
namespace {

// Three different keys, so a key put in the wrong place shows.
const ModeKeyTexts kKeys{.strMain = L"Ctrl+Shift+A", .strSelf = L"Ctrl+Shift+Z", .strShow = L"Ctrl+Shift+B"};

// One row per stored mode number. It holds the hot-key text expected with the separate show key
// off and with it on, plus the description and caption that ApplyModeTexts must write. The mode is
// the stored integer and goes through AttachModeFromStored.
struct TextCase {
  int mode;
  std::wstring plainHotKeys;
  std::wstring showKeyHotKeys;
  std::wstring description;
  std::wstring caption;
};

TEST(ApplyModeTexts, ShowsEachModesTextsWithTheKeysInPlace) {
  // The own-window key line that ends every expected hot-key text. Modes 1, 2 and 4 end with the
  // English form and modes 0 and 3 with the Chinese one. The comparison is exact, so the double
  // space after the key counts, and so does the space that mode 4's plain text keeps before the
  // line break.
  const std::wstring english2 = L"\r\nPress the hot key Ctrl+Shift+Z  to show or hide the Hidora itself.";
  const std::wstring chinese2 = L"\r\n快捷键Ctrl+Shift+Z控制Hidora的显示、隐藏。";
  const std::vector<TextCase> cases = {
      {0, L"关联成功后，快捷键Ctrl+Shift+A用来控制关联程序的显示、隐藏。" + chinese2,
       L"关联成功后，快捷键Ctrl+Shift+A用来控制关联程序的隐藏、Ctrl+Shift+B来显示。" + chinese2,
       L"请在下面的文本框中输入需要控制的程序在任务栏上的按钮的标题，不一定要输入完整，能够和其他的程序区分开就行（例如本程序就是Hidora）",
       L"关联"},
      {1, L"At any time, press the hot key Ctrl+Shift+A to show or hide the current top-level window." + english2,
       L"At any time, press the hot key Ctrl+Shift+A to hide the current top-level window and Ctrl+Shift+B to show "
       L"them." + english2,
       L"In the current mode, the boss key automatically associated with the top-level window.", L"Useless"},
      {2, L"press the hot key Ctrl+Shift+A to show or hide all windows in the blacklist." + english2,
       L"press the hot key Ctrl+Shift+A to hide all windows in the blacklist and Ctrl+Shift+B to show them." + english2,
       L"Click the Edit button to edit the blacklist.", L"Edit"},
      {3, L"快捷键Ctrl+Shift+A用来控制标题包含指定关键字的所有窗口的显示、隐藏。" + chinese2,
       L"快捷键Ctrl+Shift+A用来控制标题包含指定关键字的所有窗口的隐藏、Ctrl+Shift+B来显示。" + chinese2,
       L"本模式类似关联方式一，区别是每当您按下快捷键时才即时查找标题包含指定关键字的窗口并控制。只有修改关键字时才需要保存，否则无需关联。",
       L"保存"},
      {4, L"press the hot key Ctrl+Shift+A to show or hide all windows outside the white list. " + english2,
       L"press the hot key Ctrl+Shift+A to hide all windows outside the white list and Ctrl+Shift+B to show them." +
           english2,
       L"Click the Edit button to edit the white list.", L"Edit"},
  };
  for (const TextCase& c : cases) {
    // Each case runs with the show key off and on, in both forms, giving 5 × 2 × 2 = 20 runs. Only
    // strHotKeys depends on showKey, and the description and caption must be the same in both
    // forms.
    for (int showKey : {0, 1}) {
      for (ModeTextForm form : {ModeTextForm::kStart, ModeTextForm::kSettings}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " show key " << showKey << " settings form "
                                          << (form == ModeTextForm::kSettings));
        CConfigInfo config;
        config.nAttachType = AttachModeFromStored(c.mode);
        config.bUseSpecialKeyShow = showKey;
        // Every text field starts as "old", so a field that ApplyModeTexts leaves unwritten shows
        // up as a mismatch. The edit box and key list are checked by
        // FillsTheEditBoxAndTheActiveListByMode instead.
        ModeTexts texts{.strHotKeys = L"old", .strDescription = L"old", .strModeCaption = L"old", .strKeyword = L""};
        std::wstring keyList;
        ASSERT_TRUE(ApplyModeTexts(form, config, kKeys, texts, keyList));
        EXPECT_EQ(texts.strHotKeys, showKey ? c.showKeyHotKeys : c.plainHotKeys);
        EXPECT_EQ(texts.strDescription, c.description);
        EXPECT_EQ(texts.strModeCaption, c.caption);
      }
    }
  }
}

// The key names here are printf directives and a lone percent sign. The expected text holds them
// unchanged, so the key texts must be placed into the sentence as plain text and never used as a
// format.
TEST(ApplyModeTexts, InsertsKeyTextsLiterally) {
  CConfigInfo config;
  config.nAttachType = AttachMode::kTopLevel;
  config.bUseSpecialKeyShow = 1;
  // For example, "%d%n" must appear verbatim where the show key goes, and "100%" where the
  // own-window key goes.
  const ModeKeyTexts keys{.strMain = L"%s", .strSelf = L"100%", .strShow = L"%d%n"};
  ModeTexts texts;
  std::wstring keyList;
  ASSERT_TRUE(ApplyModeTexts(ModeTextForm::kStart, config, keys, texts, keyList));
  EXPECT_EQ(texts.strHotKeys,
            L"At any time, press the hot key %s to hide the current top-level window and %d%n to show them.\r\n"
            L"Press the hot key 100%  to show or hide the Hidora itself.");
}

// The edit box (strKeyword) and the active list (keyList) before and after one call, for one mode
// and one form.
struct ListCase {
  const char* name;
  int mode;
  ModeTextForm form;
  std::wstring keywordBefore;
  std::wstring keyListBefore;
  std::wstring keywordAfter;
  std::wstring keyListAfter;
};

TEST(ApplyModeTexts, FillsTheEditBoxAndTheActiveListByMode) {
  const auto start = ModeTextForm::kStart;
  const auto settings = ModeTextForm::kSettings;
  // Reading the rows: modes 0 and 3 in the settings form leave both untouched. Mode 1 in the
  // settings form empties only the edit box. Modes 2 and 4 copy the configured list into the edit
  // box as written and make its lower-cased items, each followed by ";", the active list. Mode 3
  // at start gives a single empty keyword, ";".
  const std::vector<ListCase> cases = {
      {"title association keeps both", 0, start, L"Typed", L"typed;", L"Typed", L"typed;"},
      {"title association keeps both", 0, settings, L"Typed", L"typed;", L"Typed", L"typed;"},
      {"top level at start keeps both", 1, start, L"Typed", L"typed;", L"Typed", L"typed;"},
      {"top level after settings clears the edit box", 1, settings, L"Typed", L"typed;", L"", L"typed;"},
      {"blacklist shown and made active", 2, start, L"", L"", L"QQ.exe;Game.EXE", L"qq.exe;game.exe;"},
      {"blacklist after settings, from mode 1", 2, settings, L"", L"", L"QQ.exe;Game.EXE", L"qq.exe;game.exe;"},
      {"title search at start: one empty keyword", 3, start, L"", L"", L"", L";"},
      {"title search after settings keeps both", 3, settings, L"Typed", L"typed;", L"Typed", L"typed;"},
      {"white list shown and made active", 4, start, L"Typed", L"typed;", L"Explorer.EXE", L"explorer.exe;"},
      {"white list after settings", 4, settings, L"", L"qq.exe;game.exe;", L"Explorer.EXE", L"explorer.exe;"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " (mode " << c.mode << ")");
    CConfigInfo config;
    config.nAttachType = AttachModeFromStored(c.mode);
    // The mixed case in the lists makes the lower-casing visible: "QQ.exe;Game.EXE" must become
    // "qq.exe;game.exe;".
    config.strBlackList = L"QQ.exe;Game.EXE";
    config.strWhiteList = L"Explorer.EXE";
    ModeTexts texts;
    texts.strKeyword = c.keywordBefore;
    std::wstring keyList = c.keyListBefore;
    ASSERT_TRUE(ApplyModeTexts(c.form, config, kKeys, texts, keyList));
    EXPECT_EQ(texts.strKeyword, c.keywordAfter);
    EXPECT_EQ(keyList, c.keyListAfter);
  }
}

// An empty blacklist still becomes a list of one empty item. The active list turns into ";" and
// the typed text in the edit box is replaced by the empty list.
TEST(ApplyModeTexts, EmptyProgramListBecomesOneEmptyItem) {
  CConfigInfo config;
  config.nAttachType = AttachMode::kBlackList;
  ModeTexts texts;
  texts.strKeyword = L"Typed";
  std::wstring keyList = L"typed;";
  ASSERT_TRUE(ApplyModeTexts(ModeTextForm::kSettings, config, kKeys, texts, keyList));
  EXPECT_EQ(texts.strKeyword, L"");
  EXPECT_EQ(keyList, L";");
}

// A stored mode outside the handled range must make ApplyModeTexts return false and leave every
// text field and the key list as they were. Comparing the whole ModeTexts relies on its equality
// operator.
TEST(ApplyModeTexts, ModeOutsideTheRangeChangesNothing) {
  for (int mode : {-1, 5, 1000}) {
    for (ModeTextForm form : {ModeTextForm::kStart, ModeTextForm::kSettings}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode);
      CConfigInfo config;
      // The numbers are passed to AttachModeFromStored as they stand. The test relies only on the
      // result being a mode that ApplyModeTexts does not handle.
      config.nAttachType = AttachModeFromStored(mode);
      config.strBlackList = L"qq.exe";
      const ModeTexts before{.strHotKeys = L"keys", .strDescription = L"about", .strModeCaption = L"caption",
                             .strKeyword = L"Typed"};
      ModeTexts texts = before;
      std::wstring keyList = L"typed;";
      EXPECT_FALSE(ApplyModeTexts(form, config, kKeys, texts, keyList));
      EXPECT_EQ(texts, before);
      EXPECT_EQ(keyList, L"typed;");
    }
  }
}

}  // namespace
}  // namespace hidora
