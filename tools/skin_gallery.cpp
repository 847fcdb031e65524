// Renders the skinned dialogs and controls under Wine and photographs them from
// the X screen (ImageMagick's import, started through Wine's start /unix), for
// the pictures in docs/. Run by scripts/screenshots.sh inside the Wine world.
//   skin_gallery.exe <unix output folder>
#include <windows.h>

#include <string>

#include "controls/skin_colours_win32.h"
#include "controls/x_scroll_text_wnd_win32.h"
#include "dialogs/black_list_dlg_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "dialogs/settings_dlg_win32.h"
#include "dialogs/white_list_dlg_win32.h"
#include "engine/hiding_engine.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/mute_control_win32.h"
#include "platform/win32/prompts_win32.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "resources/resource.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"

namespace hidora {
namespace {

std::wstring g_out;

void Settle(unsigned ms = 250) { testing::PumpFor(ms); }

// Photographs a rectangle of the screen into <out>/<name>.png.
bool Snap(const std::wstring& name, RECT rc) {
  Settle(150);
  std::wstring command = L"/usr/bin/import -window root -crop " + std::to_wstring(rc.right - rc.left) + L"x" +
                         std::to_wstring(rc.bottom - rc.top) + L"+" + std::to_wstring(rc.left) + L"+" +
                         std::to_wstring(rc.top) + L" +repage " + g_out + L"/" + name + L".png";
  return testing::RunUnixTool(command, 20000);
}

RECT WindowRectOf(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

void Present(CDialog& dialog) {
  HWND hwnd = dialog.GetHwnd();
  SetWindowPos(hwnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd);
  testing::MouseMoveTo(5, 5);
  // The first window of a fresh session takes a while to reach the screen.
  testing::PumpUntil([&] { return IsWindowVisible(hwnd) && GetForegroundWindow() == hwnd; }, 3000);
  Settle(400);
}

// The cursor resting on a client point of the window (for hover looks).
void Hover(HWND window, int x, int y) {
  POINT pt = testing::ClientToScreenPoint(window, x, y);
  testing::MouseMoveTo(pt.x, pt.y);
  Settle(100);
  testing::MouseMoveTo(pt.x + 1, pt.y);
  Settle(150);
}

void SmallDialogs() {
  {
    CConfirmDlg confirm;
    confirm.strMessage = L"Do you want to quit?If you just want to hide the Hidora itself, press Ctrl + Shift + Z.";
    confirm.CreateModeless();
    Present(confirm);
    Snap(L"confirm", WindowRectOf(confirm.GetHwnd()));
  }
  {
    CTipDlg tip;
    tip.strMessage = L"Please associate a program first. 请先关联程序";
    tip.CreateModeless();
    Present(tip);
    Snap(L"tip", WindowRectOf(tip.GetHwnd()));
  }
  {
    CAboutDlg about;
    about.CreateModeless();
    Present(about);
    Snap(L"about", WindowRectOf(about.GetHwnd()));
    // The frame's own buttons: the close button under the cursor.
    about.RecomputeFrameRects();
    RECT close = about.closeButton.rc;
    Hover(about.GetHwnd(), (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    Snap(L"frame-close-hover", WindowRectOf(about.GetHwnd()));
  }
}

// The standard text button in its four looks, one picture each.
void ButtonStates() {
  CTipDlg tip;
  tip.strMessage = L"Buttons";
  tip.CreateModeless();
  Present(tip);
  HWND ok = tip.GetItem(IDOK);
  RECT rc = WindowRectOf(ok);
  InflateRect(&rc, 4, 4);
  Snap(L"button-normal", rc);
  Hover(ok, 30, 11);
  Snap(L"button-hover", rc);
  SendMessageW(ok, BM_SETSTATE, TRUE, 0);
  Snap(L"button-pressed", rc);
  SendMessageW(ok, BM_SETSTATE, FALSE, 0);
  testing::MouseMoveTo(5, 5);
  Settle(100);
  tip.btnOK.bHover = 0;
  EnableWindow(ok, FALSE);
  Snap(L"button-disabled", rc);
}

// The ticker on the main window's picture, mid-way through a linked item.
class TickerHost : public CXDialog {
 public:
  TickerHost() : CXDialog(IDD_ABOUT, nullptr) {}
  CXScrollTextWnd ticker;

 protected:
  BOOL OnInitDialog() override {
    BOOL result = InitSkin(IDB_MAIN_BACKGROUND, true);
    ShowWindow(GetItem(IDOK), SW_HIDE);
    ShowWindow(GetItem(IDC_VERSION_TEXT), SW_HIDE);
    ticker.CreateTicker(GetHwnd(), RECT{5, 174, 334, 196});
    ticker.nGradientMode = 0;
    ticker.crBack1 = ticker.crBack2 = kMainPanel;
    ticker.crText = ticker.crTextHover = RGB(255, 255, 255);
    ticker.nStepInterval = 5;
    ticker.AddItem(L"Hidora 2.01 is out: faster hiding, safer restore", L"http://example.org/hidora");
    ticker.AddItem(L"Tip: Ctrl+Shift+Z hides Hidora itself");
    ticker.StartScroll();
    return result;
  }
};

void Ticker() {
  TickerHost host;
  host.CreateModeless();
  Present(host);
  testing::PumpUntil([&] { return host.ticker.pCurrent && host.ticker.pCurrent->rc.left < 40; }, 10000);
  host.ticker.KillTimer(CXScrollTextWnd::kStepTimer);
  Settle(100);
  Snap(L"ticker", WindowRectOf(host.GetHwnd()));
}

// The settings the options dialog is photographed with.
void FillSampleSettings(CSettingsCopy& copy) {
  copy.wHotKeyV = 'A';
  copy.wHotKeyM = 3;
  copy.wHotKeySelfV = 'Z';
  copy.wHotKeySelfM = 3;
  copy.wShowHotKeyV = 'B';
  copy.wShowHotKeyM = 3;
  copy.nAttachType = AttachMode::kTopLevel;
  copy.bAutoMute = 1;
}

// The options dialog with the pointer on a row (its help showing), and the
// password page.
void SettingsDialogs() {
  {
    CSetDlg options;
    FillSampleSettings(options.copy);
    options.copy.bMouseM = 1;
    options.CreateModeless();
    Present(options);
    Hover(options.GetHwnd(), 150, 310);
    Snap(L"settings", WindowRectOf(options.GetHwnd()));
  }
  {
    // On a taskbar without the notification-area toolbar (Windows 11): the tray
    // icon option greyed out, stored on, and its help row under the pointer.
    CSetDlg options;
    FillSampleSettings(options.copy);
    options.copy.bHideTrayIcon = 1;
    options.bTrayIconsAvailable = 0;
    options.CreateModeless();
    Present(options);
    Hover(options.GetHwnd(), 280, 227);
    Snap(L"settings-no-tray", WindowRectOf(options.GetHwnd()));
  }
  {
    CAdvanceSetDlg advanced;
    advanced.bPassword = 1;
    advanced.strPassword = L"correct horse";
    advanced.CreateModeless();
    Present(advanced);
    Hover(advanced.GetHwnd(), 120, 71);
    Snap(L"advanced", WindowRectOf(advanced.GetHwnd()));
  }
}

// The two list editors over the real desktop.
void ListEditors() {
  Win32Desktop desktop;
  Win32Prompts prompts;
  Win32TrayToolbar trayPort;
  CTrayIconToolBarCtrl tray(trayPort);
  CMuteControl mute;
  CConfigInfo config;
  CHidingEngine engine(EnginePorts{desktop, prompts, tray, mute}, config);
  {
    CBlackListDlg editor(engine);
    editor.strBlackList = L"QQ.exe;notepad.exe;Foxmail.exe";
    editor.CreateModeless();
    Present(editor);
    Snap(L"blacklist", WindowRectOf(editor.GetHwnd()));
  }
  {
    CWhiteListDlg editor(engine);
    editor.strWhiteList = L"explorer.exe;skin_gallery.exe;winword.exe";
    editor.CreateModeless();
    Present(editor);
    Snap(L"whitelist", WindowRectOf(editor.GetHwnd()));
  }
}

}  // namespace
}  // namespace hidora

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  hidora::g_out = commandLine;
  if (hidora::g_out.empty()) return 2;
  hidora::SmallDialogs();
  hidora::ButtonStates();
  hidora::Ticker();
  hidora::SettingsDialogs();
  hidora::ListEditors();
  return 0;
}
