#include "app/hidora_dlg_win32.h"

#include <commctrl.h>

#include "app/command_line.h"
#include "app/guard_win32.h"
#include "app/main_window_places.h"
#include "base/text_pattern.h"
#include "controls/skin_colours_win32.h"
#include "controls/web_link_win32.h"
#include "dialogs/black_list_dlg_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "dialogs/password_dlg_win32.h"
#include "dialogs/settings_dlg_win32.h"
#include "dialogs/white_list_dlg_win32.h"
#include "engine/press_desktop.h"
#include "engine/refused_hides.h"
#include "engine/window_batches.h"
#include "online/remote_notice.h"
#include "online/server_address.h"
#include "platform/win32/ansi_text_win32.h"
#include "platform/win32/socket_win32.h"
#include "resources/resource.h"

namespace hidora {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

RECT RectOf(const MainPlace& place) {
  return RECT{place.x, place.y, place.x + place.width, place.y + place.height};
}

// A place with no size keeps the control's own.
void PutAt(HWND control, const MainPlace& place) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (place.width == 0 && place.height == 0) flags |= SWP_NOSIZE;
  SetWindowPos(control, nullptr, place.x, place.y, place.width, place.height, flags);
}

}  // namespace


CHidoraDlg::CHidoraDlg(std::wstring commandTail)
    : CXDialog(IDD_HIDORA_DIALOG, nullptr),
      commandTail_(std::move(commandTail)),
      gestureHook_(config, [this] { FireGesture(); }),
      common_(modulePath_),
      journalStore_(JournalFolders(), GetCurrentProcessId()),
      journal_(desktop_, journalStore_, CurrentJournalWriter(), ComputerName()),
      tray_(trayPort_),
      engine_(EnginePorts{desktop_, prompts_, tray_, muteControl_, &journal_}, config) {
  hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HIDORA), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
  engine_.toggleOwnWindow = [this] { ToggleOwnWindow(); };
  remotePorts.sockets = std::make_shared<WinsockPort>();
  remotePorts.decodeAnsi = &DecodeThreadAnsi;
  remotePorts.encodeAnsi = &EncodeSystemAnsi;
  runSettingsDialog = [this](CSettingsCopy& copy) {
    CSetDlg dialog(GetHwnd());
    dialog.copy = copy;
    // Asked at every opening: the shell may have come up, or been restarted, since.
    dialog.bTrayIconsAvailable = tray_.TrayToolBarAvailable() ? 1 : 0;
    INT_PTR result = dialog.DoModal();
    // The password pair comes back whatever the result.
    copy = dialog.copy;
    return result == IDOK;
  };
}

CHidoraDlg::~CHidoraDlg() {
  remoteListener_->store(nullptr);
  RemoveCrashRestore();
  // Nobody waits for the worker: it ends its pause now, makes no further
  // attempt, and frees the record when it lets go of it.
  remoteShare->stop.Request();
}

void CHidoraDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDC_MODE_BUTTON, btnMode);
  dx.Control(IDC_HOMEPAGE_BUTTON, btnHomepage);
  dx.Control(IDC_SETTINGS_BUTTON, btnSettings);
  dx.Control(IDC_ABOUT_BUTTON, btnAbout);
  dx.Text(IDC_VERSION_TEXT, strVersion);
  dx.Control(IDC_VERSION_TEXT, stcVersion);
  dx.Text(IDC_DESCRIPTION_TEXT, texts.strDescription);
  dx.Control(IDC_DESCRIPTION_TEXT, stcDescription);
  dx.Text(IDC_HOTKEYS_TEXT, texts.strHotKeys);
  dx.Control(IDC_HOTKEYS_TEXT, stcHotKeys);
  dx.Text(IDC_KEYWORD_EDIT, texts.strKeyword);
  if (!dx.IsSaving() && btnMode.GetHwnd()) btnMode.SetCaption(texts.strModeCaption);
}

BOOL CHidoraDlg::OnInitDialog() {
  // A crash shows what this copy hid before the process goes.
  InstallCrashRestore(journal_, journalStore_);
  InitSkin(IDB_MAIN_BACKGROUND, true);
  common_.LoadConfig(config);
  ApplySkin();
  hotKeys.window = GetHwnd();
  hotKeys.libraryPath = common_.GetFilePath(L"Hidora.dll");
  hotKeys.libraryMissing = [this] { ShowTip(kHookLibraryMissingTip); };
  hotKeys.pollLibrary = [this](bool poll) {
    KillTimer(kHookLibraryTimer);
    if (poll) SetTimer(kHookLibraryTimer, 1);
  };
  hotKeys.TakeAll(config);
  engine_.hkSelfText = hotKeys.hkSelf.strText;
  ApplyTexts(ModeTextForm::kStart);
  if (TailStartsHidden(commandTail_)) PrepareHiddenStart();
  engine_.globals.g_hMainWnd = reinterpret_cast<WindowHandle>(GetHwnd());
  gestureHook_.Follow(config.bMouse2 || config.bMouseM);
  tray_.FindTrayToolBar();
  // Timer 2's one tick also runs the rest of the start-up: a timer comes after
  // the first paint, and after the dialog's first idle moment, at which the
  // modal loop shows a dialog that is not visible yet (so the hidden start,
  // which hides the window in the same tick, stays hidden).
  SetTimer(kFocusTimer, 1);
  UpdateData(false);
  return TRUE;
}

void CHidoraDlg::FinishStartUp() {
  if (startUpFinished_) return;
  startUpFinished_ = true;
  HWND window = GetHwnd();
  if (IsWindowVisible(window)) UpdateWindow(window);
  // A tooltip window each, about 9 ms apiece under Wine, and nobody hovers
  // before the window is painted.
  btnAbout.SetToolTipText(L"About");
  btnSettings.SetToolTipText(L"Options");
  btnHomepage.SetToolTipText(L"Homepage");
  if (startUpWork) startUpWork();
  // The worker tells the window when it is done; nothing polls it meanwhile.
  remoteListener_->store(window);
  remoteShare->whenFinished = [listener = remoteListener_] {
    if (HWND target = listener->load()) PostMessageW(target, kRemoteFinishedMessage, 0, 0);
  };
  if (!StartRemoteConfigThread(remoteShare, remotePorts, RemoteConfigAddress())) remoteShare->MarkFinished();
}

void CHidoraDlg::ApplySkin() {
  hCaptionIcon = hIcon;
  // Each icon set is passed on to the window manager at once (under Wine, both
  // icons converted and sent to the X server): each is set once.
  SendMessageW(GetHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
  HICON small = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HIDORA_SMALL),
                                              IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  SendMessageW(GetHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : hIcon));

  editBorder_ = LoadBitmapResource(IDB_EDIT_BORDER);
  btnMode.SetBitmaps(IDB_MODE_NORMAL, IDB_MODE_HOVER, IDB_MODE_PRESSED, IDB_MODE_PRESSED);
  btnMode.bTextOnBitmap = 1;
  btnAbout.SetBitmaps(IDB_ABOUT_NORMAL, IDB_ABOUT_HOVER, IDB_ABOUT_PRESSED, IDB_ABOUT_PRESSED);
  btnSettings.SetBitmaps(IDB_OPTIONS_NORMAL, IDB_OPTIONS_HOVER, IDB_OPTIONS_PRESSED, IDB_OPTIONS_PRESSED);
  btnHomepage.SetBitmaps(IDB_HOMEPAGE_NORMAL, IDB_HOMEPAGE_HOVER, IDB_HOMEPAGE_PRESSED, IDB_HOMEPAGE_PRESSED);

  scrollText.CreateTicker(GetHwnd(), RectOf(kTickerPlace));
  scrollText.nGradientMode = 0;
  scrollText.crBack1 = kMainPanel;
  scrollText.crBack2 = kMainPanel;
  scrollText.crText = kWhite;
  scrollText.crTextHover = kWhite;
  scrollText.nStepInterval = 80;

  for (CXStatic* label : {&stcVersion, &stcDescription, &stcHotKeys}) label->UsePanelLook(kMainPanel);
  for (const MainControlPlace& control : kMainControlPlaces) {
    if (HWND item = GetItem(control.id)) PutAt(item, control.place);
  }
  ShowWindow(stcDescription.GetHwnd(), SW_HIDE);
  ShowWindow(stcHotKeys.GetHwnd(), SW_HIDE);
  if (HWND edit = GetItem(IDC_KEYWORD_EDIT)) keywordCaret.Attach(edit);
}

void CHidoraDlg::OnSkinDrawAfter(HDC dc) {
  CXImage().DrawBitmap(editBorder_.Get(), dc, kEditBorderPlace.x, kEditBorderPlace.y);
  if (GetItem(IDC_DESCRIPTION_TEXT)) {
    stcDescription.DrawTextOnParent(dc);
    stcHotKeys.DrawTextOnParent(dc);
  }
}

// ---- Hot keys and the super-mode library ----

void CHidoraDlg::PollHookLibrary() {
  if (hotKeys.PollLibrary(config)) OnHotKey(kIdMainKey);
}

void CHidoraDlg::OnHotKey(int id) {
  // What ended copies hid comes back before this copy hides anything.
  FinishStartUp();
  engine_.OnHotKey(id);
  // The programs carry out the hides after the press: they are checked once
  // they have had the time (a window still on the screen then was refused).
  if (engine_.HidesToConfirm()) SetTimer(kConfirmHidesTimer, kConfirmHidesDelayMs);
}

// ---- Mode texts and the mode button ----

void CHidoraDlg::ApplyTexts(ModeTextForm form) {
  ApplyModeTexts(form, config,
                 ModeKeyTexts{hotKeys.hkMain.strText, hotKeys.hkSelf.strText, hotKeys.hkShow.strText}, texts,
                 engine_.globals.g_strKeyList);
}

void CHidoraDlg::OnModeButton() {
  UpdateData(true);
  RunModeButton(engine_, texts, *this);
  UpdateData(false);
}

void CHidoraDlg::ShowTip(const std::wstring& text) {
  CTipDlg tip(GetHwnd());
  tip.strMessage = text;
  tip.DoModal();
}

bool CHidoraDlg::EditBlackList(std::wstring& list) {
  CBlackListDlg editor(engine_, GetHwnd());
  editor.strBlackList = list;
  if (editor.DoModal() != IDOK) return false;
  list = editor.strBlackList;
  return true;
}

bool CHidoraDlg::EditWhiteList(std::wstring& list) {
  CWhiteListDlg editor(engine_, GetHwnd());
  editor.strWhiteList = list;
  if (editor.DoModal() != IDOK) return false;
  list = editor.strWhiteList;
  return true;
}

void CHidoraDlg::SaveConfig() { common_.SaveConfig(config); }

// ---- Own window ----

void CHidoraDlg::PrepareHiddenStart() {
  HWND window = GetHwnd();
  LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
  SetWindowLongW(window, GWL_EXSTYLE, (ex & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
  // Centred on the screen.
  RECT rc{};
  GetWindowRect(window, &rc);
  int width = rc.right - rc.left, height = rc.bottom - rc.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(window, &rcStartPos);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rcStartPos), 2);
  bStartHidden = 1;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  placement.showCmd = SW_HIDE;
  SetWindowPlacement(window, &placement);
}

void CHidoraDlg::ToggleOwnWindow() {
  HWND window = GetHwnd();
  auto showInFront = [window] {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
  };
  auto passwordAccepted = [this](HWND parent) {
    if (!config.bPassword) return true;
    CPasswordDlg prompt(parent);
    prompt.strExpected = config.strPassword;
    return prompt.DoModal() == IDOK;
  };
  if (bStartHidden) {
    LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
    SetWindowLongW(window, GWL_EXSTYLE, (ex & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW);
    bStartHidden = 0;
    MoveWindow(window, rcStartPos.left, rcStartPos.top, rcStartPos.right - rcStartPos.left,
               rcStartPos.bottom - rcStartPos.top, TRUE);
    if (passwordAccepted(nullptr)) {
      showInFront();
      TellRefusedPrograms();
    }
    return;
  }
  if (IsWindowVisible(window)) {
    ShowWindow(window, SW_HIDE);
    return;
  }
  if (passwordAccepted(GetDesktopWindow())) {
    SetForegroundWindow(window);
    ShowWindow(window, SW_SHOWNORMAL);
    TellRefusedPrograms();
  }
}

void CHidoraDlg::TellRefusedPrograms() {
  // Said when the user looks, never at the press: someone may be looking over
  // the user's shoulder then.
  std::vector<std::wstring>& programs = engine_.globals.refusedPrograms;
  if (programs.empty()) return;
  const std::wstring notice = RefusedProgramsNotice(programs);
  programs.clear();
  ShowTip(notice);
}

// ---- Settings ----

void CHidoraDlg::OnSettings() {
  CSettingsCopy copy = SettingsCopyFrom(config);
  // No trigger is handled while the user edits, nor while the result is applied.
  engine_.bSettingsOpen = 1;
  bool confirmed = runSettingsDialog ? runSettingsDialog(copy) : false;
  ApplySettings(copy, confirmed);
  engine_.bSettingsOpen = 0;
}

void CHidoraDlg::ApplySettings(const CSettingsCopy& edited, bool confirmed) {
  if (confirmed) {
    const CConfigInfo before = config;
    TakeBackConfirmed(edited, config);
    common_.SaveConfig(config);
    const OptionsPlan plan = PlanOptions(before, config);
    gestureHook_.Follow(plan.watchMouse);
    hotKeys.Apply(plan, config);
    if (plan.retakeSelfKey) engine_.hkSelfText = hotKeys.hkSelf.strText;
    ApplyTexts(ModeTextForm::kSettings);
    UpdateData(false);
    InvalidateRect(GetHwnd(), nullptr, TRUE);
  }
  if (TakeBackPassword(edited, config)) common_.SaveConfig(config);
}

// ---- Mouse gesture ----

void CHidoraDlg::FireGesture() { SetTimer(kGestureTimer, 1); }

// ---- Timers, commands, messages ----

void CHidoraDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kFocusTimer:
      KillTimer(kFocusTimer);
      if (HWND edit = GetItem(IDC_KEYWORD_EDIT)) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, 1000);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
      }
      if (bStartHidden) ShowWindow(GetHwnd(), SW_HIDE);
      FinishStartUp();
      break;
    case kGestureTimer:
      KillTimer(kGestureTimer);
      OnHotKey(kIdMainKey);
      break;
    case kHookLibraryTimer:
      PollHookLibrary();
      break;
    case kShellRestartTimer:
      HideTrayIconsAgain();
      break;
    case kConfirmHidesTimer:
      KillTimer(kConfirmHidesTimer);
      engine_.ConfirmHides();
      break;
    default:
      break;
  }
}

void CHidoraDlg::OnOK() {
  // Enter runs the mode button while the window is in view.
  if (IsWindowVisible(GetHwnd()) && !bStartHidden) OnModeButton();
}

bool CHidoraDlg::OnCommand(int id, int notifyCode, HWND control) {
  if (control) {
    switch (id) {
      case IDC_MODE_BUTTON:
        OnModeButton();
        return true;
      case IDC_HOMEPAGE_BUTTON:
        OnHomepage();
        return true;
      case IDC_SETTINGS_BUTTON:
        OnSettings();
        return true;
      case IDC_ABOUT_BUTTON:
        OnAbout();
        return true;
      default:
        break;
    }
  }
  return CXDialog::OnCommand(id, notifyCode, control);
}

void CHidoraDlg::OnHomepage() { OpenWebAddress(HomepageAddress(), GetHwnd(), SW_SHOWNORMAL); }

void CHidoraDlg::HandOverRemoteConfig() {
  // Once: the worker has finished and posts its end only once.
  if (!remoteConfig.IsLoaded() || handedOver_) return;
  handedOver_ = true;
  // Every address from the document reaches the shell only through
  // OpenWebAddress, inside the ticker and the link: web addresses only.
  const std::vector<ScrollItem> items = ParseScrollItems(remoteConfig.strScrollText);
  for (const ScrollItem& item : items) {
    if (item.linked) {
      scrollText.AddItem(item.text, item.url);
    } else {
      scrollText.AddItem(item.text);
    }
  }
  if (!items.empty()) scrollText.StartScroll();

  const VersionNotice notice = MakeVersionNotice(remoteConfig.nVersion);
  strVersion = notice.text;
  if (notice.newer) {
    // The notice runs under the hot-key text in 8-point type, so the whole
    // "…latest version:2.01" fits on one line left of its link and clear of
    // the text above.
    fontVersion_ = CreatePointFont(80, L"Arial");
    SendMessageW(stcVersion.GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(fontVersion_.Get()), FALSE);
    PutAt(stcVersion.GetHwnd(), kVersionNoticePlace);
    linkDownload.CreateLink(GetHwnd(), RectOf(kDownloadLinkPlace));
    linkDownload.crBack = kMainPanel;
    linkDownload.SetText(L"download");
    linkDownload.SetUrl(remoteConfig.strDownUrl);
  }
  UpdateData(false);
}

void CHidoraDlg::OnAbout() {
  CAboutDlg about(GetHwnd());
  about.DoModal();
}

void CHidoraDlg::ShowEveryHiddenWindow(int showCommand) {
  // With their owned windows, their state and their place in the z-order, and
  // without waiting on a program that does not answer.
  hidora::ShowEveryHiddenWindow(engine_, showCommand);
}

void CHidoraDlg::OnClose() {
  CConfirmDlg confirm(GetHwnd());
  confirm.strMessage =
      FillPattern(L"Do you want to quit?If you just want to hide the Hidora itself, press %s.", {hotKeys.hkSelf.strText});
  if (confirm.DoModal() != IDOK) return;
  ShowEveryHiddenWindow(SW_RESTORE);
  journal_.Clear();
  journalStore_.Remove();
  gestureHook_.Remove();
  EndDialog(0);
}

void CHidoraDlg::OnRestoreAndExit() {
  ShowEveryHiddenWindow(SW_SHOWNORMAL);
  journal_.Clear();
  // Kept while the program ran; it ends now, with nothing owed.
  journalStore_.Remove();
  // The process ends here, without its destructors: the icons it hid in the
  // notification area and the sound it muted are put back first, or the shell
  // would keep them hidden and the speakers silent after it is gone.
  tray_.PutEverythingBack();
  if (engine_.bMutedByUs) muteControl_.SetMute(0);
  ExitProcess(0);
}

void CHidoraDlg::OnDestroy() {
  hotKeys.ReleaseAll();
  gestureHook_.Remove();
}

void CHidoraDlg::OnPaintMinimised() {
  ScopedPaint paint(GetHwnd());
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  SendMessageW(GetHwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
  int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(paint.Get(), x, y, hIcon);
}

void CHidoraDlg::OnShellRestarted() {
  // The shell's desktop and taskbar are new windows: the engine reads them again.
  ForgetShellWindows(engine_.globals);
  trayRestart_.OnShellRestarted(tray_, engine_.bMutedByUs != 0);
  trayRestartTicks_ = 0;
  // The programs add their icons again when they get the same message, each in
  // its own time: look once a second for a while.
  if (trayRestart_.Pending()) SetTimer(kShellRestartTimer, 1000);
}

void CHidoraDlg::HideTrayIconsAgain() {
  auto stillHidden = [this](ProcessId process) {
    for (WindowHandle window : engine_.globals.g_lstHidden.Items()) {
      if (desktop_.GetWindowProcessId(window) == process && !desktop_.IsWindowVisible(window)) return true;
    }
    return false;
  };
  if (trayRestart_.HideAgain(tray_, stillHidden) || ++trayRestartTicks_ >= 15) KillTimer(kShellRestartTimer);
}

INT_PTR CHidoraDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Broadcast by a shell that has (re)started.
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  if (message == taskbarCreated && taskbarCreated != 0) {
    OnShellRestarted();
    return TRUE;
  }
  if (message == CHotKeySet::HookPressMessage() && message != 0) {
    // A press seen by our library; one posted before the library was let go
    // (super mode switched off meanwhile) is no press any more.
    if (hotKeys.LibraryWatches(config)) OnHotKey(kIdMainKey);
    return TRUE;
  }
  switch (message) {
    case kRemoteFinishedMessage:
      HandOverRemoteConfig();
      return TRUE;
    case WM_HOTKEY:
      OnHotKey(static_cast<int>(wParam));
      SetMessageResult(1);
      return TRUE;
    case WM_RESTORE_AND_EXIT:
      OnRestoreAndExit();
      return TRUE;
    case WM_HIDORA_ARE_YOU_THERE:
      SetMessageResult(1);
      return TRUE;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      // The session ends: the hidden windows come back now, so that their
      // programs can ask to save in windows the user can see. What the journal
      // still names after the engine's show (a window it could not reach) is
      // shown from there.
      if (message == WM_QUERYENDSESSION || wParam) {
        ShowEveryHiddenWindow(SW_SHOWNOACTIVATE);
        RestoreOwnJournal(journal_);
        // Nothing is owed; the process may be ended any moment now. A session
        // that goes on makes the file again at the next hide.
        journalStore_.Remove();
      }
      SetMessageResult(message == WM_QUERYENDSESSION ? TRUE : 0);
      return TRUE;
    case WM_CLOSE:
      OnClose();
      return TRUE;
    case WM_PAINT:
      if (IsIconic(GetHwnd())) {
        OnPaintMinimised();
        return TRUE;
      }
      return CXDialog::OnMessage(message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      // A hidden start stays hidden until the own-window key ends it. The
      // dialog manager shows a dialog that is not visible the first time its
      // queue runs empty, which may come after timer 2 has hidden it.
      if (bStartHidden) reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
      return CXDialog::OnMessage(message, wParam, lParam);
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(hIcon);
    default:
      return CXDialog::OnMessage(message, wParam, lParam);
  }
}

}  // namespace hidora
