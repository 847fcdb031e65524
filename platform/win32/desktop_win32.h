// The desktop port over user32 and kernel32: the real windows and processes.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop_port.h"

namespace hidora {

class Win32Desktop final : public DesktopPort {
 public:
  std::vector<WindowHandle> TopLevelWindows() override;
  WindowHandle GetParent(WindowHandle window) override;
  std::wstring GetWindowTitle(WindowHandle window) override;
  ThreadId GetWindowThreadId(WindowHandle window) override;
  ProcessId GetWindowProcessId(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  void ShowWindow(WindowHandle window, int command) override;
  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  std::vector<ProcessEntry> ProcessSnapshot() override;
  std::wstring FirstModuleName(ProcessId process) override;
};

// The two ways FirstModuleName reads a process's name, exposed for tests.
// From a module snapshot (Module32FirstW); empty when it cannot be taken.
std::wstring ModuleSnapshotName(ProcessId process);
// From the process's image path (QueryFullProcessImageNameW), file name only;
// empty when the process cannot be opened.
std::wstring ImageFileName(ProcessId process);

}  // namespace hidora
