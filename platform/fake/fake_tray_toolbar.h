// An in-memory shell notification area: the "Shell_TrayWnd" window chain, a
// toolbar whose buttons carry icon data and texts, the programs' owner windows,
// Shell_NotifyIconW adds and deletes, and the system version. Behaves like the
// shell's toolbar seen from another process, for what the tray port exposes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tray_toolbar_port.h"

namespace hidora {

struct FakeTrayButton {
  int idCommand = 0;
  WindowHandle owner = 0;
  std::uint32_t uID = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  std::optional<std::wstring> text;  // no text: the record's text pointer is -1
  bool hidden = false;
  bool refusesHide = false;  // TB_HIDEBUTTON leaves this button as it is
};

class FakeTrayToolbar final : public TrayToolbarPort {
 public:
  FakeTrayToolbar();

  // The shell's windows and process.
  WindowHandle trayWindow() const { return tray_; }
  WindowHandle toolbarWindow() const { return toolbar_; }
  ProcessId shellProcess() const { return kShellProcess; }
  // Rebuilds the window chain: without a "SysPager" the toolbar is a child of
  // "TrayNotifyWnd"; without a toolbar the tray window has no children at all.
  void SetShellShape(bool withSysPager, bool withToolbar);
  bool shellOpens = true;  // false: OpenProcess on the shell fails
  OsVersion version{5, 1};

  // Programs' windows. A destroyed window has no process and is no window.
  WindowHandle AddWindow(ProcessId process);
  void DestroyWindow(WindowHandle window);

  // Buttons, in toolbar order. Returns the new button's command id.
  int AddButton(WindowHandle owner, std::uint32_t uID, std::optional<std::wstring> text,
                std::uint32_t callbackMessage = 0x8001, IconHandle icon = 0x7000);
  FakeTrayButton* FindButton(WindowHandle owner, std::uint32_t uID);
  std::vector<FakeTrayButton>& buttons() { return buttons_; }

  // Every Shell_NotifyIconW call, in order.
  std::vector<std::pair<std::uint32_t, NotifyIconRecord>> notifyCalls;
  int openSessions = 0;  // sessions currently open (each must be closed)
  int sessionsOpened = 0;

  // TrayToolbarPort
  WindowHandle FindTopLevelWindow(const std::wstring& className) override;
  WindowHandle FindChildWindow(WindowHandle parent, const std::wstring& className) override;
  ProcessId GetWindowProcessId(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  std::unique_ptr<TrayShellSession> OpenShell(WindowHandle toolbar, std::size_t bufferBytes) override;
  bool HideButton(WindowHandle toolbar, int idCommand, bool hide) override;
  bool IsButtonHidden(WindowHandle toolbar, int idCommand) override;
  bool NotifyIcon(std::uint32_t message, const NotifyIconRecord& record) override;
  OsVersion GetOsVersion() override { return version; }

  // Addresses of a button's icon data and text in the fake shell's memory.
  static std::uint64_t DataAddress(int idCommand) { return kDataBase + std::uint64_t(idCommand) * 0x100; }
  static std::uint64_t TextAddress(int idCommand) { return kTextBase + std::uint64_t(idCommand) * 0x100; }
  const FakeTrayButton* ButtonAtDataAddress(std::uint64_t address) const;
  const FakeTrayButton* ButtonAtTextAddress(std::uint64_t address) const;

 private:
  static constexpr ProcessId kShellProcess = 900;
  static constexpr std::uint64_t kDataBase = 0x10000000;
  static constexpr std::uint64_t kTextBase = 0x20000000;

  struct Window {
    ProcessId process = 0;
    WindowHandle parent = 0;
    std::wstring className;
  };
  WindowHandle NewWindow(ProcessId process, WindowHandle parent, const std::wstring& className);
  FakeTrayButton* ButtonById(int idCommand);

  std::map<WindowHandle, Window> windows_;
  WindowHandle nextWindow_ = 0x100;
  WindowHandle tray_ = 0;
  WindowHandle toolbar_ = 0;
  std::vector<FakeTrayButton> buttons_;
  int nextCommand_ = 1;
};

}  // namespace hidora
