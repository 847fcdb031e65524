// The shell's notification-area toolbar over user32, kernel32 and shell32: the
// toolbar is found by its window classes, its button records are copied into a
// buffer allocated in the shell's process and read back from there.
#pragma once

#include "platform/tray_toolbar_port.h"

namespace hidora {

class Win32TrayToolbar final : public TrayToolbarPort {
 public:
  WindowHandle FindTopLevelWindow(const std::wstring& className) override;
  WindowHandle FindChildWindow(WindowHandle parent, const std::wstring& className) override;
  ProcessId GetWindowProcessId(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  std::unique_ptr<TrayShellSession> OpenShell(WindowHandle toolbar, std::size_t bufferBytes) override;
  bool HideButton(WindowHandle toolbar, int idCommand, bool hide) override;
  bool IsButtonHidden(WindowHandle toolbar, int idCommand) override;
  bool NotifyIcon(std::uint32_t message, const NotifyIconRecord& record) override;
  OsVersion GetOsVersion() override;
};

// The record layout of the process that owns a window: 64-bit for a 64-bit
// shell, which a 32-bit program meets on every 64-bit Windows. Exposed for tests.
TrayLayout LayoutOfProcess(void* process);

}  // namespace hidora
