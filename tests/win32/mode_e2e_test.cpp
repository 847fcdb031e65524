// End to end, one press at a time: this process plays the program's main window
// (a hidden window holding the real Ctrl+Shift+A hot key and the hiding engine
// over the real desktop), sample programs play the user's programs, and the key
// is pressed for real with SendInput. Results are read from the real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/hiding_engine.h"
#include "engine/title_association.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "framework/window.h"
#include "platform/fake/fake_mixer.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/hotkey_registrar_win32.h"
#include "platform/win32/prompts_win32.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "resources/resource.h"
#include "settings/hotkey_info.h"
#include "support/fixture_process.h"
#include "support/key_input.h"
#include "support/message_pump.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::FindDialog;
using testing::FixtureProcess;
using testing::HasChildWithText;
using testing::Narrow;
using testing::PressCtrlShiftA;
using testing::PumpUntil;
using testing::WaitUntil;

constexpr wchar_t kHostClass[] = L"HidoraE2eMainWindow";

// The main window's stand-in: receives the hot key and hands it to the engine.
class HotKeyHost : public CWindow {
 public:
  CHidingEngine* engine = nullptr;
  int hotKeysHandled = 0;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HOTKEY) {
      if (engine) engine->OnHotKey(static_cast<int>(wParam));
      ++hotKeysHandled;
      return 0;
    }
    return CWindow::OnMessage(message, wParam, lParam);
  }
};

// The real desktop, with the engine's SetForegroundWindow calls written down.
class RecordingDesktop final : public Win32Desktop {
 public:
  std::vector<WindowHandle> foregroundCalls;

  void SetForegroundWindow(WindowHandle w) override {
    foregroundCalls.push_back(w);
    Win32Desktop::SetForegroundWindow(w);
  }
};

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }
bool Minimised(HWND window) { return IsIconic(window) != FALSE; }

class ModeE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main key as the settings store it: Ctrl (2) + Shift (1), letter A.
    config.nHotKeyV = 'A';
    config.nHotKeyM = kHotKeyControl | kHotKeyShift;
    config.nAttachType = AttachMode::kTopLevel;
  }

  void TearDown() override {
    if (host.GetHwnd()) UnregisterHotKeyPair(registrar, hkMain);
    host.Destroy();
  }

  // Builds the engine and the main window and registers the main hot key on it,
  // after the test has set the configuration.
  void StartEngine() {
    ASSERT_TRUE(CWindow::RegisterWindowClass(kHostClass));
    ASSERT_TRUE(host.Create(kHostClass, L"Hidora", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    tray.FindTrayToolBar();
    engine = std::make_unique<CHidingEngine>(EnginePorts{desktop, prompts, tray, mixer}, config);
    engine->globals.g_hMainWnd = reinterpret_cast<WindowHandle>(host.GetHwnd());
    host.engine = engine.get();
    FormatHotKeyText(config.nHotKeyM, hkMain, config.nHotKeyV);
    RegisterHotKeyPair(registrar, kIdMainKey, reinterpret_cast<WindowHandle>(host.GetHwnd()), hkMain);
    ASSERT_EQ(hkMain.nIdLower, kIdMainKeyLower);
  }

  // One real press of Ctrl+Shift+A, handled completely (the engine runs inside
  // the hot-key message) before this returns.
  ::testing::AssertionResult Press() {
    const int before = host.hotKeysHandled;
    // Under a loaded Wine a key press injected while the window manager is still
    // activating a window is now and then lost before it reaches the hot-key
    // check; a second press is what a user would do too.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!PressCtrlShiftA()) return ::testing::AssertionFailure() << "SendInput refused the keys";
      if (PumpUntil([&] { return host.hotKeysHandled > before; }, 3000)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the hot key never arrived";
  }

  // Gives the foreground to a window and waits until it stays there: under Wine
  // the window manager may still be activating a window restored by the last
  // press, and Wine follows the manager a moment later.
  ::testing::AssertionResult MakeForeground(HWND window) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (GetTickCount64() < deadline) {
      SetForegroundWindow(window);
      if (PumpUntil([&] { return GetForegroundWindow() == window; }, 1000)) {
        testing::PumpFor(150);
        if (GetForegroundWindow() == window) return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "could not give the foreground to " << Narrow(testing::TextOf(window));
  }

  // Waits for the cross-process show state to settle.
  static ::testing::AssertionResult BecomesVisible(HWND window, bool visible) {
    if (PumpUntil([&] { return Visible(window) == visible; }, 3000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Narrow(testing::TextOf(window)) << (visible ? " stayed hidden" : " stayed visible");
  }

  // A hide with the minimise step goes hide, minimise, hide: the window is
  // invisible after the first command already, so wait for the whole sequence.
  static ::testing::AssertionResult BecomesMinimised(HWND window) {
    if (PumpUntil([&] { return Minimised(window) && !Visible(window); }, 3000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Narrow(testing::TextOf(window)) << " was not left minimised and hidden";
  }

  static ::testing::AssertionResult BecomesForeground(HWND window) {
    if (PumpUntil([&] { return GetForegroundWindow() == window; }, 3000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the foreground is " << Narrow(testing::TextOf(GetForegroundWindow()))
                                         << ", not " << Narrow(testing::TextOf(window));
  }

  CConfigInfo config;
  RecordingDesktop desktop;
  Win32Prompts prompts;
  Win32TrayToolbar trayPort;
  CTrayIconToolBarCtrl tray{trayPort};
  FakeMixer mixer;  // no sound device in the test world
  Win32HotKeyRegistrar registrar;
  CHotKeyInfo hkMain;
  HotKeyHost host;
  std::unique_ptr<CHidingEngine> engine;
};

// Answers prompts from a second thread while the main thread sits in the
// engine's modal prompt: each step waits for a dialog by title and acts on it.
class PromptAnswerer {
 public:
  struct Step {
    std::wstring dialogTitle;
    std::wstring typeText;  // typed into the password box (password prompt only)
    int button;             // IDOK or IDCANCEL
  };

  explicit PromptAnswerer(std::vector<Step> steps) {
    worker_ = std::thread([this, steps] {
      for (const Step& step : steps) {
        HWND dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = FindDialog(step.dialogTitle)) != nullptr; }, 15000)) return;
        if (step.dialogTitle == L"请输入密码") SetDlgItemTextW(dialog, IDC_PASSWORD_EDIT, step.typeText.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED), 0);
        // A message box closes at once; the prompt stays open after a wrong entry.
        if (step.dialogTitle != L"请输入密码") WaitUntil([&] { return !IsWindow(dialog); }, 5000);
        ++answered_;
      }
    });
  }
  ~PromptAnswerer() { Join(); }
  // Waits until every step ran or gave up; then Answered() is final.
  void Join() {
    if (worker_.joinable()) worker_.join();
  }
  int Answered() const { return answered_; }

 private:
  std::thread worker_;
  std::atomic<int> answered_{0};
};

// --- Mode 1: the foreground window and the visible windows of its thread ------

TEST_F(ModeE2eTest, TopLevelHidesTheForegroundThreadsWindowsAndShowsThemBack) {
  config.nAttachType = AttachMode::kTopLevel;
  StartEngine();
  FixtureProcess editor(L"editor.exe", {L"top:Editor", L"top:Editor tools", L"thread2:Other thread"});
  FixtureProcess elsewhere(L"calc.exe", {L"top:Calculator"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  ASSERT_TRUE(elsewhere.Ok()) << elsewhere.Error();
  HWND main = editor.Window(L"Editor");
  HWND tools = editor.Window(L"Editor tools");
  HWND otherThread = editor.Window(L"Other thread");
  ASSERT_TRUE(MakeForeground(main));

  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(main, false));
  EXPECT_TRUE(BecomesVisible(tools, false));
  EXPECT_TRUE(BecomesMinimised(main)) << "hidden with the minimise step";
  EXPECT_TRUE(Visible(otherThread)) << "another thread of the same program is never touched";
  EXPECT_TRUE(Visible(elsewhere.Window(L"Calculator")));
  EXPECT_EQ(engine->globals.g_lstHidden.GetCount(), 2u);

  // The user works elsewhere meanwhile; the next press must hand the focus back.
  ASSERT_TRUE(MakeForeground(elsewhere.Window(L"Calculator")));
  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(main, true));
  EXPECT_TRUE(BecomesVisible(tools, true));
  EXPECT_FALSE(Minimised(main));
  EXPECT_FALSE(Minimised(tools));
  EXPECT_TRUE(engine->globals.g_lstHidden.IsEmpty());
  EXPECT_TRUE(BecomesForeground(main));
}

TEST_F(ModeE2eTest, TopLevelHidesQqWithoutMinimisingAndShowsItNormally) {
  config.nAttachType = AttachMode::kTopLevel;
  StartEngine();
  FixtureProcess qq(L"qq.exe", {L"top:QQ", L"thread2:QQ chat"});
  ASSERT_TRUE(qq.Ok()) << qq.Error();
  HWND main = qq.Window(L"QQ");
  ASSERT_TRUE(MakeForeground(main));

  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(main, false));
  EXPECT_FALSE(Minimised(main)) << "qq.exe is hidden without the minimise step";
  EXPECT_TRUE(Visible(qq.Window(L"QQ chat")));

  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(main, true));
  EXPECT_FALSE(Minimised(main));
  EXPECT_TRUE(BecomesForeground(main));
}

TEST_F(ModeE2eTest, TopLevelAsksThePasswordBeforeShowingAndACancelKeepsAllHidden) {
  config.nAttachType = AttachMode::kTopLevel;
  config.bPassword = 1;
  config.strPassword = L"Open Sesame";
  StartEngine();
  FixtureProcess editor(L"editor.exe", {L"top:Diary", L"top:Diary index"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HWND diary = editor.Window(L"Diary");
  HWND index = editor.Window(L"Diary index");
  ASSERT_TRUE(MakeForeground(diary));

  ASSERT_TRUE(Press());  // hiding never asks
  EXPECT_TRUE(BecomesVisible(diary, false));
  EXPECT_TRUE(BecomesVisible(index, false));

  {
    PromptAnswerer answerer({{L"请输入密码", L"Open Sesame", IDCANCEL}});
    ASSERT_TRUE(Press());
    answerer.Join();
    EXPECT_EQ(answerer.Answered(), 1) << "no password prompt";
  }
  EXPECT_FALSE(Visible(diary));
  EXPECT_FALSE(Visible(index));
  EXPECT_EQ(engine->globals.g_lstHidden.GetCount(), 2u);

  {
    // A wrong entry first: the prompt reports it and stays; then the right one.
    PromptAnswerer answerer({{L"请输入密码", L"open sesame", IDOK},
                             {L"提示", L"", IDOK},
                             {L"请输入密码", L"Open Sesame", IDOK}});
    ASSERT_TRUE(Press());
    answerer.Join();
    EXPECT_EQ(answerer.Answered(), 3);
  }
  EXPECT_TRUE(BecomesVisible(diary, true));
  EXPECT_TRUE(BecomesVisible(index, true));
  EXPECT_TRUE(engine->globals.g_lstHidden.IsEmpty());
  // The cancelled press kept the window remembered at the hide; the press that
  // finally showed the windows hands the focus back to it.
  EXPECT_TRUE(BecomesForeground(diary));
}

// --- Mode 2: every titled window of the blacklisted programs ------------------

TEST_F(ModeE2eTest, BlackListHidesEveryWindowOfTheListedProgramWhateverTheCase) {
  const std::wstring lists[] = {L"NOTEPAD.EXE", L"notepad.exe", L"paint.exe;Notepad.Exe"};
  FixtureProcess notepad(L"NOTEPAD.EXE", {L"top:Letter - Notepad", L"top:List - Notepad", L"untitled:plain"});
  FixtureProcess bystander(L"calc.exe", {L"top:Calculator"});
  ASSERT_TRUE(notepad.Ok()) << notepad.Error();
  ASSERT_TRUE(bystander.Ok()) << bystander.Error();
  HWND letter = notepad.Window(L"Letter - Notepad");
  HWND list = notepad.Window(L"List - Notepad");
  HWND calculator = bystander.Window(L"Calculator");

  config.nAttachType = AttachMode::kBlackList;
  StartEngine();
  for (const std::wstring& blackList : lists) {
    SCOPED_TRACE("blacklist " + Narrow(blackList));
    config.strBlackList = blackList;
    std::wstring keyList = blackList + L";";
    for (wchar_t& c : keyList) c = static_cast<wchar_t>(towlower(c));
    engine->globals.g_strKeyList = keyList;
    ASSERT_TRUE(MakeForeground(calculator));

    ASSERT_TRUE(Press());
    EXPECT_TRUE(BecomesVisible(letter, false));
    EXPECT_TRUE(BecomesVisible(list, false));
    EXPECT_FALSE(Minimised(letter)) << "hidden with one SW_HIDE";
    EXPECT_TRUE(Visible(notepad.Window(L"plain"))) << "untitled windows are not collected";
    EXPECT_TRUE(Visible(calculator));

    desktop.foregroundCalls.clear();
    ASSERT_TRUE(Press());
    EXPECT_TRUE(BecomesVisible(letter, true));
    EXPECT_TRUE(BecomesVisible(list, true));
    EXPECT_FALSE(Minimised(letter)) << "shown with minimise then restore";
    EXPECT_FALSE(Minimised(list));
    EXPECT_TRUE(engine->globals.g_lstHidden.IsEmpty());
    // Each window shown is brought forward, then the focus goes back where it
    // was at the hide. Only the calls are checked here: under Wine the window
    // manager activates a window restored from the minimised state a moment
    // after the press, and Wine follows it, so the last window shown ends in
    // front (on Windows the calls take effect in order).
    ASSERT_EQ(desktop.foregroundCalls.size(), 3u);
    EXPECT_EQ(desktop.foregroundCalls.back(), reinterpret_cast<WindowHandle>(calculator));
  }
}

// --- Mode 4: every titled window of the programs not on the white list --------

TEST_F(ModeE2eTest, WhiteListHidesEveryProgramNotListedWhateverTheCaseOfTheEntries) {
  FixtureProcess firefox(L"firefox.exe", {L"top:Mozilla Firefox", L"top:Downloads"});
  FixtureProcess notepad(L"NOTEPAD.EXE", {L"top:Letter - Notepad"});
  FixtureProcess qq(L"qq.exe", {L"top:QQ"});
  ASSERT_TRUE(firefox.Ok()) << firefox.Error();
  ASSERT_TRUE(notepad.Ok()) << notepad.Error();
  ASSERT_TRUE(qq.Ok()) << qq.Error();
  HWND browser = firefox.Window(L"Mozilla Firefox");
  HWND letter = notepad.Window(L"Letter - Notepad");
  HWND chat = qq.Window(L"QQ");

  config.nAttachType = AttachMode::kWhiteList;
  // The shell and this test program stay; entries match the running names
  // without regard to case.
  config.strWhiteList = L"explorer.exe;win_mode_e2e_test.exe;Firefox.EXE";
  StartEngine();
  ASSERT_TRUE(MakeForeground(browser));

  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(letter, false));
  EXPECT_TRUE(BecomesVisible(chat, false));
  EXPECT_TRUE(BecomesMinimised(letter)) << "hidden with the minimise step";
  EXPECT_FALSE(Minimised(chat)) << "qq.exe is hidden without it";
  EXPECT_TRUE(Visible(browser));

  ASSERT_TRUE(MakeForeground(firefox.Window(L"Downloads")));
  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(letter, true));
  EXPECT_TRUE(BecomesVisible(chat, true));
  EXPECT_FALSE(Minimised(letter));
  EXPECT_TRUE(BecomesForeground(browser));
}

// --- Modes 0 and 3: windows found by title --------------------------------------

TEST_F(ModeE2eTest, TitleSearchHidesTheWindowsWhoseTitlesHoldTheKeyword) {
  FixtureProcess editor(L"editor.exe", {L"top:My Notes", L"top:  SHOPPING notes  ", L"top:Calendar"});
  FixtureProcess qq(L"qq.exe", {L"top:QQ notes"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  ASSERT_TRUE(qq.Ok()) << qq.Error();
  HWND mine = editor.Window(L"My Notes");
  HWND shopping = editor.Window(L"  SHOPPING notes  ");
  HWND calendar = editor.Window(L"Calendar");
  HWND qqNotes = qq.Window(L"QQ notes");

  config.nAttachType = AttachMode::kTitleSearch;
  StartEngine();
  engine->globals.g_strKeyList = KeyListFromTypedText(L"  Notes ");
  ASSERT_TRUE(MakeForeground(calendar));

  ASSERT_TRUE(Press());
  for (HWND window : {mine, shopping, qqNotes}) EXPECT_TRUE(BecomesVisible(window, false));
  EXPECT_TRUE(BecomesMinimised(mine));
  EXPECT_FALSE(Minimised(qqNotes)) << "qq.exe is hidden without the minimise step";
  EXPECT_TRUE(Visible(calendar));

  ASSERT_TRUE(Press());
  for (HWND window : {mine, shopping, qqNotes}) {
    EXPECT_TRUE(BecomesVisible(window, true));
    EXPECT_FALSE(Minimised(window));
  }
  EXPECT_TRUE(BecomesForeground(calendar));
}

TEST_F(ModeE2eTest, TitleSearchWithAQuotedKeywordTakesOnlyTheWholeTitle) {
  FixtureProcess editor(L"editor.exe", {L"top:Notes", L"top:My Notes"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  config.nAttachType = AttachMode::kTitleSearch;
  StartEngine();
  engine->globals.g_strKeyList = KeyListFromTypedText(L"\"notes\"");

  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(editor.Window(L"Notes"), false));
  EXPECT_TRUE(Visible(editor.Window(L"My Notes")));
  ASSERT_TRUE(Press());
  EXPECT_TRUE(BecomesVisible(editor.Window(L"Notes"), true));
}

TEST_F(ModeE2eTest, AssociatedWindowsAreToggledByEveryPress) {
  FixtureProcess editor(L"editor.exe", {L"top:Project plan", L"top:Project notes", L"top:Mail"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HWND plan = editor.Window(L"Project plan");
  HWND notes = editor.Window(L"Project notes");
  HWND mail = editor.Window(L"Mail");

  config.nAttachType = AttachMode::kAssociated;
  StartEngine();
  AssociateByTitle(*engine, L"project");
  ASSERT_EQ(engine->globals.g_lstCandidate.GetCount(), 2u);
  ASSERT_TRUE(MakeForeground(mail));

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(Press());
    EXPECT_TRUE(BecomesVisible(plan, false));
    EXPECT_TRUE(BecomesVisible(notes, false));
    EXPECT_TRUE(Visible(mail));
    ASSERT_TRUE(Press());
    EXPECT_TRUE(BecomesVisible(plan, true));
    EXPECT_TRUE(BecomesVisible(notes, true));
    EXPECT_TRUE(BecomesForeground(mail));
  }
}

TEST_F(ModeE2eTest, AssociationModeWithoutAnAssociationOnlyShowsTheTip) {
  FixtureProcess editor(L"editor.exe", {L"top:Project plan"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  config.nAttachType = AttachMode::kAssociated;
  StartEngine();
  ASSERT_TRUE(MakeForeground(editor.Window(L"Project plan")));

  std::atomic<bool> tipText{false};
  std::thread answer([&] {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = FindDialog(L"Dialog")) != nullptr; }, 15000)) return;
    tipText = HasChildWithText(box, L"请先关联程序");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(Press());
  answer.join();
  EXPECT_TRUE(tipText) << "the tip asks to associate a program first";
  EXPECT_TRUE(Visible(editor.Window(L"Project plan")));
}

}  // namespace
}  // namespace hidora
