// The real Hidora.exe, end to end: started from its own folder with its own
// config.ini, driven by real key and mouse input, read back from the desktop.
// Default keys: Ctrl+Shift+A hides and shows, Ctrl+Shift+Z shows and hides the
// program itself, Ctrl+Shift+B is the separate show key.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/mode_texts.h"
#include "settings/config_info.h"
#include "framework/handles.h"
#include "settings/hotkey_info.h"
#include "support/child_process.h"
#include "support/fixture_process.h"
#include "support/e2e_steps.h"
#include "support/hidora_process.h"
#include "support/key_input.h"
#include "support/message_pump.h"
#include "support/text_files.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::FindProcessWindow;
using testing::FixtureProcess;
using testing::BecomesVisible;
using testing::Config;
using testing::HidoraProcess;
using testing::MakeForeground;
using testing::Press;
using testing::PressKeyCombination;
using testing::PressUntil;
using testing::Visible;
using testing::WaitForProgramDialog;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Narrow;
using testing::TextOf;
using testing::WaitUntil;

TEST(HidoraE2e, ModeOneHidesTheFrontWindowAndGivesTheFocusBack) {
  // The editor fixture opens two top-level windows in one thread; only Report is brought to the
  // front.
  FixtureProcess editor(L"editor.exe", {L"top:Report", L"top:Notes"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));

  // Per the header, 'A' stands for Ctrl+Shift+A; PressUntil is handed a condition that holds once
  // Report is hidden.
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); }));
  // Notes was never in front, yet it is hidden as well.
  EXPECT_TRUE(BecomesVisible(editor.Window(L"Notes"), false)) << "the other windows of its thread go too";
  ASSERT_TRUE(PressUntil('A', [&] { return Visible(report); }));
  EXPECT_TRUE(BecomesVisible(editor.Window(L"Notes"), true));
  // Report, the window in front before hiding, is the foreground window again once the windows
  // come back.
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == report; })) << "the focus goes back";
}

TEST(HidoraE2e, TheSeparateShowKeyShowsWhatTheMainKeyHid) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  // Extra ini lines are appended to the mode-1 config, each ending in \r\n.
  HidoraProcess hidora(Config(1, "bUseSpecialKeyShow=1\r\n"));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));

  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); }));
  // A second main-key press while Report is hidden; the 500 ms of pumping give it time to show
  // Report if it were going to.
  ASSERT_TRUE(Press('A'));
  PumpFor(500);
  EXPECT_FALSE(Visible(report)) << "with a show key the main key only hides";
  ASSERT_TRUE(PressUntil('B', [&] { return Visible(report); }));
}

TEST(HidoraE2e, AHiddenStartHasNoWindowUntilTheOwnKeyShowsItCentred) {
  HidoraProcess hidora(Config(1));
  // Started with L"HIDE", the main window exists and has a handle, but it never appears.
  ASSERT_TRUE(hidora.Start(L"HIDE")) << hidora.Error();
  HWND main = hidora.MainWindow();
  PumpFor(500);
  EXPECT_FALSE(Visible(main));
  LONG ex = GetWindowLongW(main, GWL_EXSTYLE);
  // WS_EX_TOOLWINDOW without WS_EX_APPWINDOW keeps the window off the taskbar; showing it swaps
  // the two styles.
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW) << "no taskbar button";
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);

  ASSERT_TRUE(PressUntil('Z', [&] { return Visible(main); }));
  ex = GetWindowLongW(main, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_APPWINDOW) << "its taskbar button is back";
  EXPECT_FALSE(ex & WS_EX_TOOLWINDOW);
  RECT rc{}, work{};
  GetWindowRect(main, &rc);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Window centre against work-area centre with 2 px tolerance, which absorbs integer halving: a
  // work area from 0 to 1919 gives 959, and a window from 660 to 1259 also gives 959.
  EXPECT_NEAR((rc.left + rc.right) / 2, (work.left + work.right) / 2, 2) << "centred";
  EXPECT_NEAR((rc.top + rc.bottom) / 2, (work.top + work.bottom) / 2, 2);

  ASSERT_TRUE(PressUntil('Z', [&] { return !Visible(main); })) << "the same key hides it again";
}

TEST(HidoraE2e, ANewCopyTakesOverAndLeavesAForeignHidoraWindowAlone) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  // A different program owns a top-level window titled Hidora, so a lookup by title alone would
  // find it.
  FixtureProcess foreign(L"notes.exe", {L"top:Hidora"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  ASSERT_TRUE(foreign.Ok()) << foreign.Error();
  HidoraProcess first(Config(1));
  ASSERT_TRUE(first.Start(L"first")) << first.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); }));

  HidoraProcess second(Config(1));
  // The second copy starts with an empty argument while the first is still holding Report hidden.
  ASSERT_TRUE(second.Start(L"")) << second.Error();
  EXPECT_TRUE(first.WaitForExit(5000)) << "the running copy ends";
  EXPECT_TRUE(BecomesVisible(report, true)) << "after showing what it hid";
  EXPECT_TRUE(IsWindow(foreign.Window(L"Hidora"))) << "another program's window titled Hidora is not closed";
  // A zero timeout returns WAIT_TIMEOUT only while the process handle is unsignalled, that is,
  // while notes.exe is still running.
  EXPECT_EQ(WaitForSingleObject(foreign.ProcessHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(second.Running());
}

TEST(HidoraE2e, QuittingAsksFirstAndShowsEverythingOnlyWhenConfirmed) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); }));

  // The frame's close command, then Cancel: nothing changes.
  PostMessageW(hidora.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // The close command shows a question dialog owned by the Hidora process instead of ending the
  // program.
  HWND confirm = WaitForProgramDialog(hidora);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(testing::HasChildWithText(
      confirm, L"Do you want to quit?If you just want to hide the Hidora itself, press Ctrl+Shift+Z."));
  // Posting IDCANCEL to the dialog acts as pressing its Cancel button.
  PostMessageW(confirm, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(confirm); }));
  PumpFor(300);
  EXPECT_TRUE(hidora.Running());
  EXPECT_FALSE(Visible(report)) << "a cancelled quit keeps the windows hidden";

  // Asked again and confirmed: the windows come back and the program ends.
  PostMessageW(hidora.MainWindow(), WM_CLOSE, 0, 0);
  confirm = WaitForProgramDialog(hidora);
  ASSERT_NE(confirm, nullptr);
  PostMessageW(confirm, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(hidora.WaitForExit(5000));
  // Report is visible again only after the program has ended.
  EXPECT_TRUE(BecomesVisible(report, true));
}

TEST(HidoraE2e, EscapeDoesNothingAndEnterRunsTheModeButton) {
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND main = hidora.MainWindow();
  ASSERT_TRUE(MakeForeground(main));
  // An empty modifier list sends Escape alone to Hidora's own window.
  ASSERT_TRUE(PressKeyCombination({}, VK_ESCAPE));
  PumpFor(500);
  EXPECT_TRUE(Visible(main));
  // Looks for a window of the process titled Dialog with the standard dialog class #32770.
  EXPECT_EQ(FindProcessWindow(hidora.ProcessId(), L"Dialog", L"#32770"), nullptr) << "no question either";

  ASSERT_TRUE(MakeForeground(main));
  ASSERT_TRUE(PressKeyCombination({}, VK_RETURN));
  // Enter on the main window triggers the mode button, and in mode 1 that button only shows a tip.
  HWND tip = WaitForProgramDialog(hidora);
  ASSERT_NE(tip, nullptr) << "Enter ran the mode button";
  EXPECT_TRUE(testing::HasChildWithText(tip, L"In the current mode, this button is not used."));
  PostMessageW(tip, WM_COMMAND, IDOK, 0);
}

// Mouse buttons through SendInput, over the front window.
bool MouseButtons(std::initializer_list<DWORD> flags) {
  for (DWORD flag : flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    if (SendInput(1, &input, sizeof(input)) != 1) return false;
    Sleep(20);
  }
  return true;
}

TEST(HidoraE2e, BothButtonsTogetherAndTheMiddleButtonTrigger) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  // bMouse2 and bMouseM turn on the two mouse triggers that this test uses.
  HidoraProcess hidora(Config(1, "bMouse2=1\r\nbMouseM=1\r\n"));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));
  RECT rc{};
  GetWindowRect(report, &rc);
  // The cursor is put at Report's centre so that the buttons go down over the front window.
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  PumpFor(100);

  // The left button goes down while the right one is held, and both are then released; this counts
  // as one trigger.
  ASSERT_TRUE(MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP}));
  EXPECT_TRUE(BecomesVisible(report, false)) << "right then left: one trigger";
  PumpFor(300);
  ASSERT_TRUE(MouseButtons({MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}));
  EXPECT_TRUE(BecomesVisible(report, true)) << "the middle button is the same trigger";
}

// Two windows of one thread, the second in front of the first: whichever
// trigger brings them back, the second is in front again with the keyboard
// focus, and stays there. With a separate show key the user presses the main
// key once more while they are hidden (it only hides there); the gesture is
// made where the first window comes back, outside the second.
TEST(HidoraE2e, TheFrontWindowHasTheFocusAgainWhicheverTriggerShowsIt) {
  // Each case starts fresh editor and Hidora processes with its own settings, then does five hide
  // and show runs.
  enum class Trigger { kMainKey, kShowKey, kGesture };
  struct Case {
    Trigger trigger;
    const char* name;
    std::string settings;
  };
  const Case cases[] = {{Trigger::kMainKey, "main key", ""},
                        {Trigger::kShowKey, "show key", "bUseSpecialKeyShow=1\r\n"},
                        {Trigger::kGesture, "gesture", "bMouseM=1\r\n"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    FixtureProcess editor(L"editor.exe", {L"top:First page", L"top:Second page"});
    ASSERT_TRUE(editor.Ok()) << editor.Error();
    HidoraProcess hidora(Config(1, each.settings));
    ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
    HWND first = editor.Window(L"First page"), second = editor.Window(L"Second page");
    auto bothVisible = [&] { return Visible(first) && Visible(second); };
    // Turns the foreground handle into a readable name for the failure message.
    auto name = [&](HWND w) {
      return w == first ? std::string("the first") : w == second ? std::string("the second") : Narrow(TextOf(w));
    };
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      // The window manager places a window that comes back from the minimised
      // state anew: each run puts them back where they overlap.
      const RECT firstRect{40, 40, 440, 340}, secondRect{200, 100, 600, 400};
      for (auto [window, rect] : {std::pair{first, firstRect}, std::pair{second, secondRect}}) {
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      ASSERT_TRUE(MakeForeground(second));
      // Both windows must be hidden and minimised before any trigger is tried.
      ASSERT_TRUE(PressUntil('A', [&] {
        return !Visible(first) && !Visible(second) && IsIconic(first) && IsIconic(second);
      }));
      switch (each.trigger) {
        case Trigger::kMainKey:
          ASSERT_TRUE(PressUntil('A', bothVisible));
          break;
        case Trigger::kShowKey:
          ASSERT_TRUE(Press('A'));
          PumpFor(300);
          ASSERT_FALSE(Visible(second)) << "with a show key the main key only hides";
          ASSERT_TRUE(PressUntil('B', bothVisible));
          break;
        case Trigger::kGesture:
          // Over the program's own window, where the first one comes back: a
          // button-down still queued when the windows come back would go to
          // the first window and activate it.
          SetWindowPos(hidora.MainWindow(), HWND_BOTTOM, 60, 150, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
          PumpFor(200);
          // Point (120, 220): 40 ≤ 120 ≤ 440 and 40 ≤ 220 ≤ 340 put it inside the first rectangle,
          // and 120 < 200 puts it outside the second.
          SetCursorPos((firstRect.left + secondRect.left) / 2, (secondRect.top + firstRect.bottom) / 2);
          PumpFor(100);
          ASSERT_TRUE(MouseButtons({MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}));
          ASSERT_TRUE(PumpUntil(bothVisible));
          break;
      }
      // In front, and still in front a moment later: nothing activates the
      // first window after the focus was handed back.
      PumpUntil([&] { return GetForegroundWindow() == second; }, 3000);
      PumpFor(500);
      EXPECT_EQ(GetForegroundWindow(), second) << "the foreground is " << name(GetForegroundWindow());
      // The focus is read in the thread that owns Second page; being the foreground window alone
      // does not prove it has the keyboard focus.
      EXPECT_EQ(testing::FocusOfThread(editor.Thread(L"Second page")), second) << "the keyboard focus is elsewhere";
    }
  }
}

// Another program that holds a hot key (RegisterHotKey), once it says so.
class HotKeyHolder {
 public:
  // The event is manual-reset and starts unsignalled; its name goes to the child on the command
  // line after the key and the modifier flags.
  HotKeyHolder(unsigned key, unsigned modFlags)
      : ready_(CreateEventW(nullptr, TRUE, FALSE, L"hidora_e2e_holder_ready")),
        holder_(L"hotkey_holder.exe",
                std::to_wstring(key) + L" " + std::to_wstring(modFlags) + L" hidora_e2e_holder_ready 30000") {}
  // True only if the child started and signalled the event within 10 s.
  bool Holding() { return holder_.Started() && WaitForSingleObject(ready_.Get(), 10000) == WAIT_OBJECT_0; }

 private:
  // Members are built in the order they are declared, so the event exists before the child process
  // is started and could signal it.
  AutoCloseHandle ready_;
  testing::ChildProcess holder_;
};

TEST(HidoraE2e, SuperModeHearsTheMainKeyThatAnotherProgramHolds) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  // 'A' with Ctrl and Shift is the same combination as the default main key.
  HotKeyHolder holder('A', MOD_CONTROL | MOD_SHIFT);
  ASSERT_TRUE(holder.Holding()) << "another program holds Ctrl+Shift+A";
  // withLibrary=true sets up the run with the library that super mode depends on, as the next
  // test's message shows.
  HidoraProcess hidora(Config(1, "bSuperMode=1\r\n"), /*withLibrary=*/true);
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));

  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); })) << "the library heard the key";
  ASSERT_TRUE(PressUntil('A', [&] { return Visible(report); }));
}

TEST(HidoraE2e, SuperModeWithoutTheLibrarySaysSoAndTheKeyStillWorks) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  // Without the library, super mode reports the missing file in a dialog at start-up.
  HidoraProcess hidora(Config(1, "bSuperMode=1\r\n"), /*withLibrary=*/false);
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND tip = WaitForProgramDialog(hidora);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(testing::HasChildWithText(tip, L"Can not find Hidora.dll, need it to start the super mode"));
  PostMessageW(tip, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tip); }));

  HWND report = editor.Window(L"Report");
  ASSERT_TRUE(MakeForeground(report));
  // The main key still hides Report after the tip is closed.
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); })) << "the main key is registered as usual";
}

// The instruction texts as the controls hold them, for every mode in both forms,
// against the texts the program's own routine makes for those keys.
TEST(HidoraE2e, TheInstructionTextsOfEveryModeInBothForms) {
  // Ten runs, stored modes 0 to 4 each with and without the show key, and each run starts its own
  // Hidora process.
  for (int showKey = 0; showKey <= 1; ++showKey) {
    for (int mode = 0; mode <= 4; ++mode) {
      std::string extra = "bUseSpecialKeyShow=" + std::to_string(showKey) + "\r\nstrBlackList=qq.exe\r\n";
      HidoraProcess hidora(Config(mode, extra));
      ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
      HWND main = hidora.MainWindow();

      CConfigInfo config;
      // The ini stores the mode as an integer; AttachModeFromStored turns it into the mode that
      // ApplyModeTexts reads.
      config.nAttachType = AttachModeFromStored(mode);
      config.bUseSpecialKeyShow = showKey;
      config.strBlackList = L"qq.exe";
      ModeTexts expected;
      std::wstring keyList;
      // The key texts given match the default keys, so the expected texts are what the program
      // should show when it starts.
      ASSERT_TRUE(ApplyModeTexts(ModeTextForm::kStart, config,
                                 ModeKeyTexts{L"Ctrl+Shift+A", L"Ctrl+Shift+Z", L"Ctrl+Shift+B"}, expected, keyList));
      // Each control's text is read by its dialog item id and compared with the field that
      // ApplyModeTexts filled in.
      EXPECT_EQ(TextOf(GetDlgItem(main, 1004)), expected.strHotKeys) << "mode " << mode << " show key " << showKey;
      EXPECT_EQ(TextOf(GetDlgItem(main, 1000)), expected.strDescription) << "mode " << mode;
      EXPECT_EQ(TextOf(GetDlgItem(main, 1003)), expected.strModeCaption) << "mode " << mode;
      // Mode 2 is the only mode in which the blacklist is checked, here in the edit control.
      if (mode == 2) {
        // An edit control's text lives in the control: asked for by message across processes.
        wchar_t keyword[64] = {};
        // With a 64-character buffer, WM_GETTEXT copies at most 63 characters plus the terminator.
        SendMessageW(GetDlgItem(main, 1002), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(keyword));
        EXPECT_STREQ(keyword, L"qq.exe") << "the blacklist in the edit box";
      }
    }
  }
}

}  // namespace
}  // namespace hidora
