// Mode 1: the foreground window and the other visible windows of its thread.
#include <gtest/gtest.h>

#include "engine_test_harness.h"

namespace hidora {
namespace {

class TopLevelModeTest : public ::testing::Test, public EngineHarness {
 protected:
  TopLevelModeTest() {
    config.nAttachType = AttachMode::kTopLevel;
    editor = StartProgram(L"Editor.exe");
    editorMain = Window(editor, L"notes.txt - Editor");
    tools = Window(editor, L"Tools");
    editorHelper = Window(editor, L"Helper", false);  // invisible: left alone
    // Another thread of the same program is never touched.
    secondThread = desktop.AddWindow(desktop.AddThread(editor.process), L"Spell checker");
    other = Window(StartProgram(L"calc.exe"), L"Calculator");
    desktop.SetForegroundWindow(editorMain);
    StartRecording();
  }

  Program editor;
  WindowHandle editorMain = 0, tools = 0, editorHelper = 0, secondThread = 0, other = 0;
};

TEST_F(TopLevelModeTest, HidesTheForegroundThreadsVisibleWindowsAndShowsThemBackWithFocus) {
  // Posted from the bottom of the z-order up: the focus leaves the program once.
  EXPECT_EQ(Press(), Posted(tools, {kSwHide, kSwMinimize, kSwHide}) + Posted(editorMain, {kSwHide, kSwMinimize, kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{editorMain, tools}));
  EXPECT_TRUE(Visible(secondThread));
  EXPECT_TRUE(Visible(other));
  EXPECT_FALSE(Visible(editorHelper));

  desktop.SetForegroundWindow(other);  // the user works elsewhere meanwhile
  // Shown from the bottom up, so the window that was on top ends on top.
  EXPECT_EQ(Press(), Calls(tools, {kSwRestore}) + Calls(editorMain, {kSwRestore}));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_TRUE(Visible(editorMain) && !desktop.IsMinimized(editorMain));
  // Each window is brought forward as it is shown; the hand-back of the
  // dispatcher then gives the focus back to the window that had it at the hide.
  EXPECT_EQ(desktop.ForegroundCalls(), (Windows{tools, editorMain, editorMain}));
  EXPECT_EQ(desktop.GetForegroundWindow(), editorMain);
}

TEST_F(TopLevelModeTest, ForegroundDialogBringsItsOwnerAlongAndQqSkipsTheMinimiseStep) {
  const Program qq = StartProgram(L"QQ.exe");
  const WindowHandle chat = Window(qq, L"Chat");
  const WindowHandle profile = desktop.AddWindow(qq.thread, L"Profile", {.owner = chat});
  desktop.SetForegroundWindow(profile);
  StartRecording();
  EXPECT_EQ(Press(), Posted(chat, {kSwHide}) + Posted(profile, {kSwHide}));
  EXPECT_EQ(Hidden(), (Windows{profile, chat}));
  EXPECT_EQ(Press(), Calls(chat, {kSwShowNormal}) + Calls(profile, {kSwShowNormal}));
}

TEST_F(TopLevelModeTest, ProgramNamesAreLookedUpAfreshAtEveryPress) {
  const Program qq = StartProgram(L"QQ.exe");
  const WindowHandle chat = Window(qq, L"Chat");
  desktop.SetForegroundWindow(chat);
  StartRecording();
  EXPECT_EQ(Press(), Posted(chat, {kSwHide}));
  EXPECT_EQ(Press(), Calls(chat, {kSwShowNormal}));
  // Between presses the process id now names another program (ids are reused).
  desktop.SetFirstModuleName(qq.process, L"notepad.exe");
  desktop.SetForegroundWindow(chat);
  EXPECT_EQ(Press(), Posted(chat, {kSwHide, kSwMinimize, kSwHide}));
}

TEST_F(TopLevelModeTest, SeparateShowKeyDividesTheWork) {
  config.bUseSpecialKeyShow = 1;
  struct Step {
    const char* name;
    int id;
    size_t hiddenAfter;
    size_t showCalls;
  };
  const Step steps[] = {
      {"show key with nothing hidden does nothing", kIdShowKey, 0, 0},
      {"main key hides", kIdMainKey, 2, 6},
      {"main key again does nothing", kIdMainKeyLower, 2, 0},
      {"show key shows", kIdShowKeyLower, 0, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    desktop.SetForegroundWindow(editorMain);
    EXPECT_EQ(Press(step.id).size(), step.showCalls);
    EXPECT_EQ(Hidden().size(), step.hiddenAfter);
  }
}

TEST_F(TopLevelModeTest, NoForegroundWindowMeansNoPress) {
  for (WindowHandle window : desktop.TopLevelWindows()) {
    if (window != editorMain) desktop.ShowWindow(window, kSwHide);
  }
  desktop.ShowWindow(editorMain, kSwHide);  // the foreground passes to nobody
  ASSERT_EQ(desktop.GetForegroundWindow(), 0u);
  EXPECT_TRUE(Press().empty());
  EXPECT_TRUE(Hidden().empty());
}

TEST_F(TopLevelModeTest, MainWindowInFrontGivesOneTipAtATime) {
  desktop.SetForegroundWindow(mainWnd);
  bool tipFlagSeen = false;
  prompts.whileTipShows = [&] {
    tipFlagSeen = engine.globals.g_bTipShowing;
    engine.OnHotKey(kIdMainKey);  // a press that arrives while the tip is open
  };
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(prompts.tips, (std::vector<std::wstring>{L"Use Ctrl + Alt + H to hide the Hidora itself."}));
  EXPECT_TRUE(tipFlagSeen);
  EXPECT_FALSE(engine.globals.g_bTipShowing);
  EXPECT_TRUE(Visible(mainWnd));
}

TEST_F(TopLevelModeTest, ClosedWindowIsForgottenAndAWindowOfAnUnreadableProcessIsStillShown) {
  const Program admin = StartProgram(L"regedit.exe");
  desktop.MakeModuleUnreadable(admin.process);
  const WindowHandle registry = Window(admin, L"Registry Editor");
  const WindowHandle values = Window(admin, L"Values");
  const WindowHandle closing = Window(admin, L"Find");
  desktop.SetForegroundWindow(registry);
  Press();
  ASSERT_EQ(Hidden(), (Windows{registry, values, closing}));

  desktop.DestroyWindow(closing);
  EXPECT_EQ(Press(), Calls(values, {kSwRestore}) + Calls(registry, {kSwRestore}));
  EXPECT_TRUE(Visible(registry) && Visible(values));
  EXPECT_TRUE(Hidden().empty());
}

TEST_F(TopLevelModeTest, RefusedPasswordKeepsEverythingHiddenAndAsksOncePerPress) {
  config.bPassword = 1;
  Press();
  prompts.passwordAnswers = {0};
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(prompts.passwordPrompts, (std::vector<std::wstring>{L"secret"}));
  EXPECT_EQ(Hidden(), (Windows{editorMain, tools}));

  EXPECT_EQ(Press().size(), 2u);  // accepted: one more prompt for both windows
  EXPECT_EQ(prompts.passwordPrompts.size(), 2u);
  EXPECT_TRUE(Hidden().empty());
}

}  // namespace
}  // namespace hidora
