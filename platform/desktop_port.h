// What the hiding engine needs from the desktop: top-level windows, their owners,
// titles, threads and processes, visibility, show commands and the foreground.
// Implemented over user32/kernel32 (platform/win32) and in memory (platform/fake).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // Top-level windows in the system's z-order, topmost first (EnumWindows order).
  virtual std::vector<WindowHandle> TopLevelWindows() {
    std::vector<WindowHandle> windows = StackedWindows();
    KeepTopLevelWindows(windows);
    return windows;
  }
  // The same windows in the same order, possibly followed by windows that are
  // not top-level (Wine lists its message-only windows last): one call to the
  // system, for a caller that only places windows it knows to be top-level.
  virtual std::vector<WindowHandle> StackedWindows() = 0;
  // Cuts a list StackedWindows gave after its last top-level window.
  virtual void KeepTopLevelWindows(std::vector<WindowHandle>& windows) = 0;
  // GetParent: the parent of a child, the owner of an owned popup, 0 otherwise.
  // A top-level window created as a child of the desktop (a combo box's drop-down
  // list) reports the desktop window.
  virtual WindowHandle GetParent(WindowHandle window) = 0;
  // GetWindow(GW_OWNER): the owner of an owned window of either style, 0 otherwise.
  virtual WindowHandle GetOwner(WindowHandle window) = 0;
  // The desktop window itself (GetDesktopWindow).
  virtual WindowHandle GetDesktopWindow() = 0;
  // The shell's own windows, which no press may hide: the desktop window, the
  // shell's desktop (GetShellWindow) and its taskbars. Windows that do not exist
  // are left out.
  virtual std::vector<WindowHandle> ShellWindows() = 0;
  // Window text, cut to at most 499 characters (a 500-character buffer).
  virtual std::wstring GetWindowTitle(WindowHandle window) = 0;
  // GetWindowThreadProcessId: 0 and 0 for a window that no longer exists.
  virtual ThreadId GetWindowThreadId(WindowHandle window) = 0;
  virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;
  // Both at once (one call to the system where the two above make two).
  virtual ThreadId GetWindowThreadProcessId(WindowHandle window, ProcessId& process) {
    process = GetWindowProcessId(window);
    return GetWindowThreadId(window);
  }
  virtual bool IsWindow(WindowHandle window) = 0;
  virtual bool IsWindowVisible(WindowHandle window) = 0;
  // GetParent and IsWindowVisible at once (for most top-level windows one call
  // to the system where the two make two).
  virtual WindowHandle GetParentAndVisibility(WindowHandle window, bool& visible) {
    visible = IsWindowVisible(window);
    return GetParent(window);
  }
  // Whether the desktop window manager keeps the window off the screen though
  // it has the visible style (cloaked: by its program, by the shell, as a
  // suspended Store app or a window on another virtual desktop is, or with its
  // owner). False where the system cannot say.
  virtual bool IsWindowCloaked(WindowHandle window) = 0;
  // A Store app's top-level window is a frame (class "ApplicationFrameWindow")
  // of the frame host's process; the app's own window inside it (class
  // "Windows.UI.Core.CoreWindow") belongs to the app's process. That process,
  // or 0 for any other window and for a frame whose app window the system has
  // taken out (it does while the app is minimised).
  virtual ProcessId FramedAppProcess(WindowHandle window) = 0;
  // The work area of the monitor a rectangle meets most, in the coordinates of
  // a window placement. When it meets none: the nearest monitor's with
  // `nearest`, else false.
  virtual bool MonitorWorkArea(const WindowRect& rect, bool nearest, WindowRect& workArea) = 0;
  // Synchronous for another program's window: waits until that program has
  // handled the command.
  virtual void ShowWindow(WindowHandle window, int command) = 0;
  // ShowWindowAsync: posts the command to the window's thread and returns at
  // once; the commands posted to one window are carried out in order.
  virtual void ShowWindowAsync(WindowHandle window, int command) = 0;
  // False when the window's thread does not answer a message within a short
  // time (hung, or busy for longer than a user would wait).
  virtual bool IsResponding(WindowHandle window) = 0;
  // GetWindowPlacement / SetWindowPlacement (the latter without activating; a
  // window left in its normal state is made to stand at its normal place even
  // where the system does not move another process's window).
  virtual bool GetWindowPlacement(WindowHandle window, WindowPlacement& placement) = 0;
  virtual void SetWindowPlacement(WindowHandle window, const WindowPlacement& placement) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;
  // The top-level windows of one thread (EnumThreadWindows), in no order that
  // callers may rely on.
  virtual std::vector<WindowHandle> ThreadWindows(ThreadId thread) = 0;
  // Puts the window right below another in the z-order (SetWindowPos with
  // SWP_NOACTIVATE), or at the top when `above` is 0. Synchronous for another
  // program's window, as ShowWindow: it returns once that program has moved it.
  virtual void PlaceBelow(WindowHandle window, WindowHandle above) = 0;
  // The same, posted to the window's thread (SWP_ASYNCWINDOWPOS) and carried
  // out after the commands posted to the window before it.
  virtual void PlaceBelowAsync(WindowHandle window, WindowHandle above) = 0;
  // A tool-help process snapshot, in the system's order.
  virtual std::vector<ProcessEntry> ProcessSnapshot() = 0;
  // The name one process has in that snapshot (its image's file name, in the
  // case it was started with), looked up alone; empty when it has ended.
  virtual std::wstring ProcessExeName(ProcessId process) = 0;
  // Name of the first module of a process (file name with extension, any case);
  // empty when the process cannot be examined.
  virtual std::wstring FirstModuleName(ProcessId process) = 0;
  // When the process started (a FILETIME as one number); 0 when it cannot be
  // examined or has ended. Ids are reused: the id and the start time together
  // name one process.
  // The two names may be kept: a process looked up before it ended may still
  // give its name for a while after, but never another process's. The start
  // time is 0 as soon as the process has ended.
  virtual std::uint64_t ProcessStartTime(ProcessId process) = 0;
};

}  // namespace hidora
