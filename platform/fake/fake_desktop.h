// An in-memory desktop that behaves like Win32 for everything DesktopPort exposes:
// z-order (topmost first), owners of popup and overlapped windows, child windows,
// the desktop window and the shell's windows, drop-down lists parented to the
// desktop, 499-character titles, thread and process ids and start times,
// visibility, minimised and maximised state and the normal place per show
// command, activation, programs that stop answering (whose synchronous show
// calls would wait, and whose asynchronous ones wait in a queue), the
// foreground, a process snapshot and first-module names. What Windows 10 and
// 11 add, as Microsoft documents it: cloaked windows, Store apps (a frame of
// the frame host holding a window of the app's process, taken out while the
// app is minimised), programs running as administrator (whose windows ignore
// the show commands of a program that is not), and monitors that can be
// unplugged.
// Tests build a desktop, run presses against it, and read back the ShowWindow
// and SetForegroundWindow calls in order. Hooks make windows and processes
// vanish in the middle of a press.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop_port.h"

namespace hidora {

class FakeDesktop : public DesktopPort {
 public:
  // What GetParent reports for an owned top-level window depends on its style:
  // the owner for a popup (WS_POPUP), 0 for an overlapped window.
  enum class OwnedStyle : unsigned char { kPopup, kOverlapped };

  struct WindowOptions {
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    WindowHandle owner = 0;
    OwnedStyle ownedStyle = OwnedStyle::kPopup;
    // Created as a child of the desktop window (a combo box's drop-down list):
    // top-level, yet GetParent reports the desktop window.
    bool childOfDesktop = false;
    // A window of the shell (its desktop or a taskbar).
    bool shell = false;
    WindowRect normalPosition{100, 100, 500, 400};
  };

  struct ShowCall {
    WindowHandle window = 0;
    int command = 0;
    bool async = false;  // ShowWindowAsync
    bool operator==(const ShowCall&) const = default;
    // Test failures print the call as {window COMMAND}.
    friend std::ostream& operator<<(std::ostream& out, const ShowCall& call) {
      const char* name = call.command == kSwHide         ? "HIDE"
                         : call.command == kSwShowNormal ? "SHOWNORMAL"
                         : call.command == kSwMinimize   ? "MINIMIZE"
                         : call.command == kSwRestore    ? "RESTORE"
                         : call.command == kSwShowMaximized ? "SHOWMAXIMIZED"
                         : call.command == kSwShowMinNoActive ? "SHOWMINNOACTIVE"
                         : call.command == kSwShowMinimized ? "SHOWMINIMIZED"
                         : call.command == kSwShowNoActivate ? "SHOWNOACTIVATE"
                         : call.command == kSwShowNa ? "SHOWNA"
                                                         : "?";
      return out << "{" << call.window << " " << name << (call.async ? " async" : "") << "}";
    }
  };

  FakeDesktop() = default;
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;

  // --- Building the desktop (not counted as port calls) ---------------------
  // A running process; its name keeps the case given here, as tool-help does.
  // Its first module has the same name unless SetFirstModuleName says otherwise.
  // The id may be given, to reuse the id of a process that has ended.
  ProcessId AddProcess(const std::wstring& exeName, ProcessId id = 0);
  void SetFirstModuleName(ProcessId process, const std::wstring& moduleName);
  // The process runs, but a module snapshot of it fails (another user's or an
  // elevated process): FirstModuleName gives "".
  void MakeModuleUnreadable(ProcessId process);
  ThreadId AddThread(ProcessId process);
  // A top-level window, placed below the existing ones: a test lists its desktop
  // topmost first.
  WindowHandle AddWindow(ThreadId thread, const std::wstring& title, const WindowOptions& options);
  WindowHandle AddWindow(ThreadId thread, const std::wstring& title) { return AddWindow(thread, title, {}); }
  // A message-only window (made with HWND_MESSAGE as its parent) of the thread:
  // never top-level nor visible, and not among the thread's windows, but listed
  // after the top-level windows by StackedWindows, as Wine lists them.
  WindowHandle AddMessageOnlyWindow(ThreadId thread, const std::wstring& title);
  // A child window (WS_CHILD) of the given window, on its thread; never top-level.
  WindowHandle AddChildWindow(WindowHandle parent, const std::wstring& title);
  // DWM cloaks the window (kCloakedByApp, kCloakedByShell) or uncloaks it (0).
  // Its owned windows report kCloakedInherited while it is cloaked.
  void SetCloaked(WindowHandle window, unsigned reason);
  static constexpr unsigned kCloakedByApp = 1;
  static constexpr unsigned kCloakedByShell = 2;
  static constexpr unsigned kCloakedInherited = 4;
  // A Store app: a frame window (class ApplicationFrameWindow) on a thread of
  // the frame host, holding the app's own window (class
  // Windows.UI.Core.CoreWindow), which is made on the app's thread.
  WindowHandle AddStoreAppFrame(ThreadId hostThread, ThreadId appThread, const std::wstring& title,
                                const WindowOptions& options);
  // The app is minimised (or comes back): Windows takes its window out of the
  // frame, where it lives on as a cloaked top-level window of the app, and
  // puts it back in.
  void DetachAppWindow(WindowHandle frame);
  void AttachAppWindow(WindowHandle frame);
  // The process runs as administrator: show commands, placements and moves in
  // the z-order that this program sends its windows are dropped without a word,
  // as the system drops them for a program that is not elevated.
  void MakeProcessElevated(ProcessId process);
  // Monitors, as rectangles of the screen and their work areas. The desktop
  // starts with one of 1920 x 1080 whose taskbar takes 40 pixels at the bottom.
  struct Monitor {
    WindowRect area;
    WindowRect workArea;
  };
  void SetMonitors(std::vector<Monitor> monitors);
  void SetWindowTitle(WindowHandle window, const std::wstring& title);
  // DestroyWindow: also destroys the window's children and owned windows.
  void DestroyWindow(WindowHandle window);
  // The process ends: its windows are destroyed and it leaves the snapshot.
  void ExitProcess(ProcessId process);
  // The process stops answering messages (or answers again): synchronous show
  // calls on its windows would wait for it, asynchronous ones queue up and run,
  // in order, when it answers again.
  void SetProcessHung(ProcessId process, bool hung);
  // The user moves or sizes a window in its normal state.
  void SetNormalPosition(WindowHandle window, const WindowRect& position);

  // --- Making things happen during a press ------------------------------------
  // Runs the action right before the port call that comes callsFromNow calls
  // later (1: the next call).
  void RunBeforeCall(std::size_t callsFromNow, std::function<void()> action);
  // Runs the action once, right after the next ProcessSnapshot has been taken.
  void RunAfterNextSnapshot(std::function<void()> action);
  // Called before every port call with the call's name and the window it is
  // about (0 when none).
  void ObserveCalls(std::function<void(std::string_view call, WindowHandle window)> observer);
  // Drops every action and observer that has not run yet.
  void ClearHooks();

  // --- Reading back ------------------------------------------------------------
  const std::vector<ShowCall>& ShowCalls() const { return showCalls_; }
  const std::vector<WindowHandle>& ForegroundCalls() const { return foregroundCalls_; }
  void ClearRecords();
  std::size_t PortCallCount() const { return callCount_; }
  bool IsMinimized(WindowHandle window) const;  // IsIconic
  bool IsMaximized(WindowHandle window) const;  // IsZoomed
  // Synchronous calls made on the windows of a hung process: each would have
  // held the caller until the program answered.
  std::size_t WaitsOnHungPrograms() const { return waitsOnHung_; }
  // The top-level windows, topmost first, without counting a port call.
  std::vector<WindowHandle> ZOrder() const { return {zOrder_.begin(), zOrder_.end()}; }
  WindowHandle Foreground() const { return foreground_; }
  static constexpr WindowHandle kDesktopWindow = 0x10000;
  ProcessId ProcessOfThread(ThreadId thread) const;

  // --- DesktopPort -------------------------------------------------------------
  std::vector<WindowHandle> TopLevelWindows() override;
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

 private:
  // What every port call reads is kept small and apart from the titles, so a
  // desktop of thousands of windows stays in the processor's cache.
  struct Window {
    bool alive = true;
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool restoreToMaximized = false;  // minimised from the maximised state
    bool childOfDesktop = false;
    bool shell = false;
    bool appFrame = false;  // a Store app's frame
    unsigned cloak = 0;     // what DWMWA_CLOAKED gives for the window itself
    OwnedStyle ownedStyle = OwnedStyle::kPopup;
    WindowRect normalPosition;
    ThreadId thread = 0;
    ProcessId process = 0;
    WindowHandle parent = 0;  // child windows only
    WindowHandle owner = 0;   // owned top-level windows only
    WindowHandle appWindow = 0;  // a frame's app window, attached or not
    std::list<WindowHandle>::iterator zPosition;  // top-level windows only
  };
  struct Process {
    std::wstring exeName;
    std::wstring moduleName;
    bool moduleReadable = true;
    bool hung = false;
    bool elevated = false;
    std::uint64_t startTime = 0;
  };
  // A show command, or a placement (PlaceBelowAsync) under `above`.
  struct QueuedShow {
    WindowHandle window = 0;
    int command = 0;
    bool placement = false;
    WindowHandle above = 0;
  };

  void BeginCall(std::string_view call, WindowHandle window);
  WindowHandle NewWindow(Window window, const std::wstring& title);
  static std::size_t IndexOf(WindowHandle window) { return (window - kFirstWindow) / 2; }
  const Window* Find(WindowHandle window) const;
  Window* Find(WindowHandle window);
  bool VisibleNow(const Window& window) const;
  // Windows activates another window when the active one is hidden, minimised or
  // destroyed: here the next visible, non-minimised window below it in z-order.
  void PassForegroundOn(WindowHandle leaving);
  // What a show command does to the window's state, z-order and the foreground.
  void ApplyShowCommand(WindowHandle window, int command);
  void ApplyPlaceBelow(WindowHandle window, WindowHandle above);
  bool ProcessHung(ProcessId process) const;
  // Whether the program drops what this program sends its window (elevated).
  bool Refuses(const Window& window) const;
  // Makes a child window top-level (at the bottom) or a top-level one a child.
  void MakeTopLevel(WindowHandle window);
  void MakeChildOf(WindowHandle window, WindowHandle parent);

  // Handles are handed out in steps of 2 from kFirstWindow, so a handle is its
  // own index: a lookup costs one bounds check, whatever the size of the desktop.
  static constexpr WindowHandle kFirstWindow = 0x10010;
  // The parent of the message-only windows (HWND_MESSAGE's window).
  static constexpr WindowHandle kMessageRoot = 0x10002;
  std::vector<Window> windows_;
  std::vector<std::wstring> titles_;  // by the same index
  std::list<WindowHandle> zOrder_;  // top-level windows, topmost first
  std::unordered_map<ProcessId, Process> processes_;
  std::vector<ProcessId> processOrder_;
  std::unordered_map<ThreadId, ProcessId> threads_;
  // Each thread's top-level windows, in the order they were made (destroyed
  // ones included: they are skipped when read).
  std::unordered_map<ThreadId, std::vector<WindowHandle>> threadWindows_;
  std::vector<WindowHandle> messageOnly_;  // in the order they were made
  std::vector<Monitor> monitors_{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
  WindowHandle foreground_ = 0;
  std::vector<QueuedShow> queuedShows_;  // asynchronous calls waiting on hung programs
  std::size_t waitsOnHung_ = 0;
  std::uint64_t nextStartTime_ = 133000000000000000ULL;

  ProcessId nextProcess_ = 1000;
  ThreadId nextThread_ = 5000;

  std::vector<ShowCall> showCalls_;
  std::vector<WindowHandle> foregroundCalls_;
  std::size_t callCount_ = 0;
  std::multimap<std::size_t, std::function<void()>> scheduled_;  // by call number
  std::vector<std::function<void()>> afterSnapshot_;
  std::function<void(std::string_view, WindowHandle)> observer_;
};

}  // namespace hidora
