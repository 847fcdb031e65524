#include "app/hidora_app_win32.h"

#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include "app/command_line.h"
#include "app/guard_command_line.h"
#include "app/guard_win32.h"
#include "app/hidora_dlg_win32.h"
#include "app/running_copy_win32.h"

namespace hidora {

namespace {

// Windows Sockets for the whole run (the online document), released at the end.
class SocketsSession {
 public:
  SocketsSession() { ok_ = WSAStartup(MAKEWORD(1, 1), &data_) == 0; }
  ~SocketsSession() {
    if (ok_) WSACleanup();
  }
  SocketsSession(const SocketsSession&) = delete;
  SocketsSession& operator=(const SocketsSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  WSADATA data_{};
  bool ok_ = false;
};

}  // namespace

int CHidoraApp::InitInstance(const std::wstring& commandLine) {
  const std::wstring tail = CommandTail(commandLine);
  // The guard and the rescue: no window, no keys, no settings.
  const HelperCommand helper = ParseHelperCommand(tail);
  if (helper.kind != HelperCommand::Kind::kNone) return RunHelper(helper);

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = 0xFF;  // every classic class: lists, trees, bars, tabs, up-down, progress, hot key, animation
  InitCommonControlsEx(&controls);

  SocketsSession sockets;
  if (!sockets.Ok()) {
    MessageBoxW(nullptr, L"Windows sockets initialization failed.", L"Hidora", MB_OK | MB_ICONSTOP);
    return 0;
  }

  // Before this copy's window exists: the running copy is found by its title.
  if (TailTakesOver(tail)) TakeOverRunningCopy();

  {
    // Destroyed at the end of the run: the notification icons it hid come back.
    CHidoraDlg dialog(tail);
    // Both wait until the window is up (under Wine, starting a process alone
    // costs about as much as the whole bare dialog), but run before the first
    // press: what copies that ended without their close path left hidden comes
    // back (a running copy's windows stay its own), and the guard that shows
    // this copy's hidden windows if it is killed or crashes is running.
    dialog.startUpWork = [] {
      RestoreEndedCopies();
      StartGuard();
    };
    dialog.DoModal();
  }
  return 0;
}

}  // namespace hidora
