// The main window's mode button in every mode, on the fake desktop.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/mode_button.h"
#include "engine_test_harness.h"

namespace hidora {
namespace {

// Records what the button asked of the main window, in order.
class RecordingHost : public ModeButtonHost {
 public:
  // Each host call appends one line to log, with a prefix naming the call, so a test can compare
  // the whole sequence.
  void ShowTip(const std::wstring& text) override { log.push_back(L"tip " + text); }
  bool EditBlackList(std::wstring& list) override { return Edit(L"blacklist ", list); }
  bool EditWhiteList(std::wstring& list) override { return Edit(L"white list ", list); }
  // "save" is logged before the throw. FailuresEndTheButtonsWork relies on this to see that saving
  // was the last step taken.
  void SaveConfig() override {
    log.push_back(L"save");
    if (throwOnSave) throw std::runtime_error("disk full");
  }

  std::vector<std::wstring> log;
  std::optional<std::wstring> editorResult;  // the list returned by OK; none: Cancel
  bool throwOnSave = false;

 private:
  // This logs which editor was opened and the list it was given, for example "blacklist QQ.exe".
  // It returns true, which stands for OK, only when editorResult is set.
  bool Edit(const std::wstring& which, std::wstring& list) {
    log.push_back(which + list);
    // The editor changes its copy as the user types, even when it is cancelled.
    list = editorResult.value_or(L"typed but cancelled");
    return editorResult.has_value();
  }
};

using Log = std::vector<std::wstring>;

// The desktop has two Notepad windows, a calculator, and a game window titled with the community
// title. Every test starts from the same two stored lists.
class ModeButtonTest : public ::testing::Test, public EngineHarness {
 protected:
  ModeButtonTest() {
    const Program notepad = StartProgram(L"notepad.exe");
    pad1 = Window(notepad, L"a.txt - Notepad");
    pad2 = Window(notepad, L"b.txt - Notepad");
    calc = Window(StartProgram(L"calc.exe"), L"Calculator");
    community = Window(StartProgram(L"game.exe"), L"易游社区");
    config.strBlackList = L"QQ.exe";
    config.strWhiteList = L"Explorer.exe";
    StartRecording();
  }

  // This sets the stored mode and the text typed in the keyword box, then presses the button once.
  void Run(AttachMode mode, const std::wstring& typed) {
    config.nAttachType = mode;
    texts.strKeyword = typed;
    RunModeButton(engine, texts, host);
  }

  // An earlier association whose windows were hidden by a press.
  void HideCalculatorUnderEarlierAssociation() {
    engine.globals.g_lstCandidate.AddTail(calc);
    engine.globals.g_lstHidden.AddTail(calc);
    // This key list is in the same form the button stores: lower case, with each entry followed by
    // a semicolon.
    engine.globals.g_strKeyList = L"calculator;";
  }

  RecordingHost host;
  ModeTexts texts;
  WindowHandle pad1 = 0, pad2 = 0, calc = 0, community = 0;
};

// In top-level mode the button only shows the tip. It does not save, the keyword box keeps what
// was typed, and the active key list is left as it was.
TEST_F(ModeButtonTest, TopLevelModeOnlySaysTheButtonIsUnused) {
  engine.globals.g_strKeyList = L"old;";
  Run(AttachMode::kTopLevel, L"Typed");
  EXPECT_EQ(host.log, (Log{L"tip In the current mode, this button is not used."}));
  EXPECT_EQ(texts.strKeyword, L"Typed");
  EXPECT_EQ(engine.globals.g_strKeyList, L"old;");
}

// The member pointers let one loop cover both list modes. Each case holds the stored mode number,
// the list the editor edits, the list that must stay as it was, and the log line for opening that
// editor.
struct ListModeCase {
  int mode;
  std::wstring CConfigInfo::*edited;
  std::wstring CConfigInfo::*untouched;
  std::wstring editorOpened;
};

const std::vector<ListModeCase> kListModes = {
    {2, &CConfigInfo::strBlackList, &CConfigInfo::strWhiteList, L"blacklist QQ.exe"},
    {4, &CConfigInfo::strWhiteList, &CConfigInfo::strBlackList, L"white list Explorer.exe"},
};

// After OK the edited list is stored, saved, put in the keyword box and made active. The active
// form is lower case with a semicolon after each entry: "QQ.exe;Game.EXE" becomes
// "qq.exe;game.exe;".
TEST_F(ModeButtonTest, ListModesStoreSaveAndActivateTheEditedList) {
  for (const ListModeCase& c : kListModes) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    // Both lists are reset because the previous iteration stored the edited list into one of them.
    config.strBlackList = L"QQ.exe";
    config.strWhiteList = L"Explorer.exe";
    host.log.clear();
    host.editorResult = L"QQ.exe;Game.EXE";
    Run(AttachModeFromStored(c.mode), L"QQ.exe");
    EXPECT_EQ(host.log, (Log{c.editorOpened, L"save"}));
    EXPECT_EQ(config.*c.edited, L"QQ.exe;Game.EXE");
    EXPECT_EQ(config.*c.untouched, c.mode == 2 ? L"Explorer.exe" : L"QQ.exe");
    EXPECT_EQ(texts.strKeyword, L"QQ.exe;Game.EXE");
    EXPECT_EQ(engine.globals.g_strKeyList, L"qq.exe;game.exe;");
  }
}

TEST_F(ModeButtonTest, ListModesChangeNothingWhenTheEditorIsCancelled) {
  for (const ListModeCase& c : kListModes) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    host.log.clear();
    host.editorResult.reset();
    engine.globals.g_strKeyList = L"active;";
    // The mode is set before the snapshot, so the assignment inside Run cannot make config differ
    // from it.
    config.nAttachType = AttachModeFromStored(c.mode);
    const CConfigInfo before = config;
    // On Cancel the host has still overwritten its copy with "typed but cancelled", yet config
    // must equal the snapshot.
    Run(AttachModeFromStored(c.mode), L"Shown");
    EXPECT_EQ(host.log, (Log{c.editorOpened}));
    EXPECT_EQ(config, before);
    EXPECT_EQ(texts.strKeyword, L"Shown");
    EXPECT_EQ(engine.globals.g_strKeyList, L"active;");
  }
}

// Only the ends are trimmed, including the tab and the ideographic space U+3000. The spaces inside
// the keyword stay. The active key list is the lowercased keyword plus ";", so a blank keyword
// gives ";".
TEST_F(ModeButtonTest, TitleSearchModeStoresTheTrimmedKeyword) {
  Run(AttachMode::kTitleSearch, L" \tMy Notepad ; Calc\u3000");
  EXPECT_EQ(texts.strKeyword, L"My Notepad ; Calc");
  EXPECT_EQ(engine.globals.g_strKeyList, L"my notepad ; calc;");
  EXPECT_EQ(host.log, (Log{L"save", L"tip 保存完毕，当您按下快捷键时会即时查找窗口"}));
  EXPECT_TRUE(Candidates().empty());  // no search until a press

  Run(AttachMode::kTitleSearch, L"   ");
  EXPECT_EQ(engine.globals.g_strKeyList, L";");
}

// Modes 0, 5 and -1 are each tested as association. A title that is blank after trimming only
// shows the tip: nothing is saved, and the earlier candidates, hidden windows and key list all
// stay.
TEST_F(ModeButtonTest, AssociationNeedsATitle) {
  HideCalculatorUnderEarlierAssociation();
  for (int mode : {0, 5, -1}) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    host.log.clear();
    Run(AttachModeFromStored(mode), L" \t\u3000 ");
    EXPECT_EQ(host.log, (Log{L"tip 请输入需要关联的程序在任务栏上按钮的标题"}));
    EXPECT_EQ(Candidates(), (Windows{calc}));
    EXPECT_EQ(Hidden(), (Windows{calc}));
    EXPECT_EQ(engine.globals.g_strKeyList, L"calculator;");
  }
}

// Candidates and hidden windows are cleared at the start of each iteration, so each mode starts
// from the same earlier association. "NotePad" matches both Notepad titles regardless of case, and
// those windows replace the candidates. The calculator hidden earlier stays in the hidden list.
TEST_F(ModeButtonTest, AssociationTakesTheMatchingWindowsAndKeepsOwingHiddenOnes) {
  for (int mode : {0, 7}) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    engine.globals.g_lstCandidate.RemoveAll();
    engine.globals.g_lstHidden.RemoveAll();
    HideCalculatorUnderEarlierAssociation();
    host.log.clear();
    Run(AttachModeFromStored(mode), L"  NotePad ");
    EXPECT_EQ(host.log, (Log{L"save", L"tip 关联成功"}));
    EXPECT_EQ(texts.strKeyword, L"NotePad");
    EXPECT_EQ(engine.globals.g_strKeyList, L"notepad;");
    EXPECT_EQ(Candidates(), (Windows{pad1, pad2}));
    EXPECT_EQ(Hidden(), (Windows{calc}));
  }
}

// A title that matches no window is still stored and saved before the failure tip. The candidates
// are emptied, but the window hidden earlier stays hidden.
TEST_F(ModeButtonTest, AssociationWithNoMatchFailsAndForgetsTheEarlierOne) {
  HideCalculatorUnderEarlierAssociation();
  Run(AttachMode::kAssociated, L"Spreadsheet");
  EXPECT_EQ(host.log, (Log{L"save", L"tip 关联失败"}));
  EXPECT_EQ(engine.globals.g_strKeyList, L"spreadsheet;");
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Hidden(), (Windows{calc}));
}

// The community title, typed exactly or with spaces and a tab around it, activates the fixed game
// list, which has no trailing semicolon. No window search is made.
TEST_F(ModeButtonTest, CommunityTitleActivatesItsGameListWithoutSearching) {
  const std::wstring games = L"易游社区;\"天津麻将\";\"斗地主\";\"砸红a\";\"酒吧骰子\";\"拱猪\"";
  for (const std::wstring typed : {L"易游社区", L" 易游社区\t"}) {
    HideCalculatorUnderEarlierAssociation();
    host.log.clear();
    Run(AttachMode::kAssociated, typed);
    EXPECT_EQ(host.log, (Log{L"save", L"tip 关联成功"}));
    EXPECT_EQ(engine.globals.g_strKeyList, games);
    EXPECT_TRUE(Candidates().empty());  // the community's own window is not searched for
    EXPECT_EQ(Hidden(), (Windows{calc}));
  }

  // Any other title is an ordinary search.
  Run(AttachMode::kAssociated, L"易游");
  EXPECT_EQ(engine.globals.g_strKeyList, L"易游;");
  EXPECT_EQ(Candidates(), (Windows{community}));
}

// The button's work stops at a failure; the main window's dialog procedure is
// where the failure is caught (one barrier at the entry from the system).
TEST_F(ModeButtonTest, FailuresEndTheButtonsWork) {
  host.throwOnSave = true;
  host.editorResult = L"Game.exe";
  // These modes cover association, both list editors and title search, since each of them saves.
  // The save throws, and the exception leaves Run.
  for (int mode : {0, 2, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    host.log.clear();
    EXPECT_THROW(Run(AttachModeFromStored(mode), L"notepad"), std::runtime_error);
    // Since "save" is the last log line, no tip or other host call followed the failure.
    EXPECT_EQ(host.log.back(), L"save");  // nothing after the failure
  }
}

}  // namespace
}  // namespace hidora
