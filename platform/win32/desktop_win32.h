// The desktop port over user32 and kernel32: the real windows and processes.
#pragma once

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "platform/desktop_port.h"

namespace hidora {

class Win32Desktop : public DesktopPort {
 public:
  std::vector<WindowHandle> StackedWindows() override;
  void KeepTopLevelWindows(std::vector<WindowHandle>& windows) override;
  WindowHandle GetParent(WindowHandle window) override;
  WindowHandle GetOwner(WindowHandle window) override;
  WindowHandle GetDesktopWindow() override;
  std::vector<WindowHandle> ShellWindows() override;
  std::wstring GetWindowTitle(WindowHandle window) override;
  ThreadId GetWindowThreadId(WindowHandle window) override;
  ProcessId GetWindowProcessId(WindowHandle window) override;
  ThreadId GetWindowThreadProcessId(WindowHandle window, ProcessId& process) override;
  bool IsWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsWindowCloaked(WindowHandle window) override;
  ProcessId FramedAppProcess(WindowHandle window) override;
  bool MonitorWorkArea(const WindowRect& rect, bool nearest, WindowRect& workArea) override;
  WindowHandle GetParentAndVisibility(WindowHandle window, bool& visible) override;
  void ShowWindow(WindowHandle window, int command) override;
  void ShowWindowAsync(WindowHandle window, int command) override;
  bool IsResponding(WindowHandle window) override;
  bool GetWindowPlacement(WindowHandle window, WindowPlacement& placement) override;
  void SetWindowPlacement(WindowHandle window, const WindowPlacement& placement) override;
  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  std::vector<WindowHandle> ThreadWindows(ThreadId thread) override;
  void PlaceBelow(WindowHandle window, WindowHandle above) override;
  void PlaceBelowAsync(WindowHandle window, WindowHandle above) override;
  std::vector<ProcessEntry> ProcessSnapshot() override;
  std::wstring FirstModuleName(ProcessId process) override;
  std::wstring ProcessExeName(ProcessId process) override;
  std::uint64_t ProcessStartTime(ProcessId process) override;

 public:
  Win32Desktop();
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

 private:
  // The processes examined so far, with their names and start times.
  class KnownProcesses;
  std::unique_ptr<KnownProcesses> known_;
};

// The ways FirstModuleName can read a process's name, exposed for tests and the
// bench. From a module snapshot (Module32FirstW); empty when it cannot be taken.
std::wstring ModuleSnapshotName(ProcessId process);
// From the process's image path (QueryFullProcessImageNameW), file name only;
// empty when the process cannot be opened.
std::wstring ImageFileName(ProcessId process);
// From the loader's list of the process's modules, first entry
// (GetModuleBaseNameW): the same entry a module snapshot starts with.
std::wstring LoaderFirstModuleName(ProcessId process);

}  // namespace hidora
