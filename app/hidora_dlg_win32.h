// The main window: the program's only long-lived window, run modally for the
// whole run. It owns the settings and every piece of the hiding engine's state,
// receives the hot keys, the mouse gesture and the super-mode library's presses,
// shows which keys do what in the current mode, and offers the mode button,
// Homepage, Options and About.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/caret_rest_edit_win32.h"
#include "app/hook_library_win32.h"
#include "app/hot_key_set_win32.h"
#include "app/mode_button.h"
#include "app/mode_texts.h"
#include "app/mouse_gesture_hook_win32.h"
#include "controls/x_button_win32.h"
#include "controls/x_dialog_win32.h"
#include "controls/x_href_ctrl_win32.h"
#include "controls/x_scroll_text_wnd_win32.h"
#include "controls/x_static_win32.h"
#include "dialogs/settings_copy.h"
#include "engine/hiding_engine.h"
#include "engine/tray_icon_toolbar_ctrl.h"
#include "engine/tray_restart.h"
#include "journal/journal_keeper.h"
#include "online/remote_config.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/journal_store_win32.h"
#include "platform/win32/module_path_win32.h"
#include "platform/win32/mute_control_win32.h"
#include "platform/win32/prompts_win32.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "settings/common_function.h"
#include "settings/hotkey_info.h"

namespace hidora {

// A newly started copy asks a running one to show what it hid and end.
constexpr UINT WM_RESTORE_AND_EXIT = 3002;
// Answered with 1 by the main window only: how a newly started copy tells a
// running copy from another program's window that happens to be titled "Hidora".
constexpr UINT WM_HIDORA_ARE_YOU_THERE = 3003;

class CHidoraDlg : public CXDialog, private ModeButtonHost {
 public:
  // commandTail: the command line after the program's path (see command_line.h).
  explicit CHidoraDlg(std::wstring commandTail);
  ~CHidoraDlg() override;

  // Start-up work that the first painted window does not need but every press
  // does (the program's own: bringing back what ended copies hid, starting the
  // guard). Runs once, right after the window is first shown and painted, or
  // at the first trigger if one comes sooner. Set before the window is created.
  std::function<void()> startUpWork;

  // Every trigger ends here: hot keys, the gesture's timer, the library's poll.
  void OnHotKey(int id);
  // The own-window key: shows or hides this window (a password may be asked).
  void ToggleOwnWindow();
  // Names the programs whose windows a press could not hide since the last time.
  void TellRefusedPrograms();
  void OnModeButton();
  // Runs the options dialog on a copy of the settings and applies the result.
  void OnSettings();
  // The options dialog itself, on the working copy: true for OK (the copy's
  // password pair counts either way). Tests put their own edit here.
  std::function<bool(CSettingsCopy&)> runSettingsDialog;
  // Steps after the options dialog: take back, save, then the plan worked out
  // from the settings before and after (hooks, keys), then the texts.
  void ApplySettings(const CSettingsCopy& edited, bool confirmed);

  // What the gesture hook sets: timer 3 runs the main key's action.
  void FireGesture();

  // Settings and run-time state.
  CConfigInfo config;
  // The online document's record, shared with the worker that fills it: the
  // worker writes it, this window reads it once bLoaded says so, and whichever
  // lets go last frees it (the worker may outlive the window).
  std::shared_ptr<RemoteConfigShare> remoteShare = std::make_shared<RemoteConfigShare>();
  CHttpXmlConfig& remoteConfig = remoteShare->record;
  // What the worker reads the document with: Winsock and the ANSI code pages;
  // tests shorten the pause between attempts before the window is created.
  RemoteConfigPorts remotePorts;
  // hkMain, hkSelf, hkShow and the super-mode library.
  CHotKeySet hotKeys;
  RECT rcStartPos{};
  int bStartHidden = 0;
  HICON hIcon = nullptr;
  ModeTexts texts;  // strHotKeys, strDescription, the mode caption, strKeyword
  std::wstring strVersion;

  CXButton btnMode;
  CXButton btnHomepage;
  CXButton btnSettings;
  CXButton btnAbout;
  CXStatic stcVersion;
  CXStatic stcDescription;
  CXStatic stcHotKeys;
  CXHrefCtrl linkDownload;
  CXScrollTextWnd scrollText;
  CCaretRestEdit keywordCaret;  // control 1002's caret, put to rest when idle

  CHidingEngine& Engine() { return engine_; }
  CHookLibrary& HookLibrary() { return hotKeys.HookLibrary(); }

 protected:
  BOOL OnInitDialog() override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(int id, int notifyCode, HWND control) override;
  void OnOK() override;
  void OnCancel() override {}  // Esc never closes the main window
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  void DoDataExchange(CDataExchange& dx) override;
  RECT GetCloseButtonRect() override { return CloseButtonRectAt(15, 1); }
  void OnSkinDrawAfter(HDC dc) override;

 private:
  // Posted by the online worker when it has read the document or given up.
  static constexpr UINT kRemoteFinishedMessage = WM_APP + 1;
  static constexpr UINT_PTR kFocusTimer = 2;  // once: focus, hidden start, the rest of the start-up
  static constexpr UINT_PTR kGestureTimer = 3;
  static constexpr UINT_PTR kHookLibraryTimer = 4;
  // After the shell restarts: hides again the icons of still-hidden windows.
  static constexpr UINT_PTR kShellRestartTimer = 12;
  // Once, a moment after a press that hid windows: are they hidden?
  static constexpr UINT_PTR kConfirmHidesTimer = 13;
  static constexpr UINT kConfirmHidesDelayMs = 250;

  // ModeButtonHost
  void ShowTip(const std::wstring& text) override;
  bool EditBlackList(std::wstring& list) override;
  bool EditWhiteList(std::wstring& list) override;
  void SaveConfig() override;

  void ApplySkin();
  void PollHookLibrary();
  // The deferred part of the start-up: startUpWork and the online worker.
  void FinishStartUp();
  void ApplyTexts(ModeTextForm form);
  void PrepareHiddenStart();
  void OnClose();
  void OnRestoreAndExit();
  void ShowEveryHiddenWindow(int showCommand);
  void OnHomepage();
  // The scrolling items, the version line and the download link, once the
  // worker has read the document; nothing when it gave up.
  void HandOverRemoteConfig();
  void OnAbout();
  void OnPaintMinimised();
  void OnShellRestarted();
  void HideTrayIconsAgain();

  std::wstring commandTail_;
  // The gesture's low-level mouse hook, while a gesture is on.
  CMouseGestureHook gestureHook_;
  bool startUpFinished_ = false;
  bool handedOver_ = false;
  // Where the worker posts its end; cleared when the window goes, so a worker
  // that outlives it posts nowhere.
  std::shared_ptr<std::atomic<HWND>> remoteListener_ = std::make_shared<std::atomic<HWND>>(nullptr);
  Win32ModulePath modulePath_;
  CCommonFunction common_;
  Win32Desktop desktop_;
  // What this copy owes a show, on disk for the guard and the next start.
  Win32JournalStore journalStore_;
  JournalKeeper journal_;
  TrayRestartRehider trayRestart_;
  int trayRestartTicks_ = 0;
  Win32Prompts prompts_;
  Win32TrayToolbar trayPort_;
  CTrayIconToolBarCtrl tray_;
  CMuteControl muteControl_;
  CHidingEngine engine_;
  ScopedFont fontVersion_;  // the version notice's smaller type
  ScopedBitmap editBorder_;  // drawn around the edit box at every paint
};

}  // namespace hidora
