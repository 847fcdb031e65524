// What the hiding engine needs from the desktop: top-level windows, their owners,
// titles, threads and processes, visibility, show commands and the foreground.
// Implemented over user32/kernel32 (platform/win32) and in memory (platform/fake).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // Top-level windows in the system's z-order, topmost first (EnumWindows order).
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  // GetParent: the parent of a child, the owner of an owned popup, 0 otherwise.
  virtual WindowHandle GetParent(WindowHandle window) = 0;
  // Window text, cut to at most 499 characters (a 500-character buffer).
  virtual std::wstring GetWindowTitle(WindowHandle window) = 0;
  // GetWindowThreadProcessId: 0 and 0 for a window that no longer exists.
  virtual ThreadId GetWindowThreadId(WindowHandle window) = 0;
  virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;
  virtual bool IsWindow(WindowHandle window) = 0;
  virtual bool IsWindowVisible(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window, int command) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;
  // A tool-help process snapshot, in the system's order.
  virtual std::vector<ProcessEntry> ProcessSnapshot() = 0;
  // Name of the first module of a process (file name with extension, any case);
  // empty when the process cannot be examined.
  virtual std::wstring FirstModuleName(ProcessId process) = 0;
};

}  // namespace hidora
