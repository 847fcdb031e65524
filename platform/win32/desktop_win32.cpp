#include "platform/win32/desktop_win32.h"

#include <windows.h>
#include <tlhelp32.h>
#include <psapi.h>

#include <algorithm>
#include <unordered_map>

#include "framework/handles.h"
#include "platform/win32/process_start_time.h"

namespace hidora {
namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<WindowHandle>*>(param)->push_back(FromHwnd(window));
  return TRUE;
}

// The title buffer holds 500 characters: at most 499 of text.
constexpr int kTitleBufferLength = 500;
// A module snapshot can fail with ERROR_BAD_LENGTH while the target is loading or
// unloading modules; the documented remedy is to take it again.
constexpr int kModuleSnapshotAttempts = 3;
// How long a program may take to answer before a press stops waiting on it:
// longer than any healthy program takes for a message, shorter than a user
// notices.
constexpr UINT kAnswerTimeoutMs = 150;
// Ended processes are swept out of the name cache when it has grown to this
// many entries, and then each time it doubles: a press that meets only known
// processes asks the system nothing about them.
constexpr std::size_t kFirstPruneSize = 64;

// The file name of a process's image path.
std::wstring ImageFileNameOf(HANDLE process) {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) return {};
  std::wstring full(path, length);
  size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

bool HasEnded(HANDLE process) { return WaitForSingleObject(process, 0) != WAIT_TIMEOUT; }

// DWMWA_CLOAKED, an attribute DwmGetWindowAttribute knows since Windows 8.
constexpr DWORD kDwmwaCloaked = 14;
using DwmGetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// DwmGetWindowAttribute, or nullptr where the system has no dwmapi.dll. The
// library is loaded from the system folder by its full path (a copy dropped
// beside the program is never loaded) once, and stays for the whole run.
DwmGetWindowAttributeFunction DwmGetWindowAttributeEntry() {
  static const DwmGetWindowAttributeFunction entry = []() -> DwmGetWindowAttributeFunction {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH - 12) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\dwmapi.dll";
    HMODULE dwm = LoadLibraryW(path.c_str());
    if (dwm == nullptr) return nullptr;
    return reinterpret_cast<DwmGetWindowAttributeFunction>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")));
  }();
  return entry;
}

// Set once the system has said it does not know the attribute (Wine, Windows 7):
// then no window is cloaked, and it is not asked again.
bool g_cloakingUnknown = false;

// The work area of a monitor, in the coordinates of a placement: these start
// at the work area's corner where screen coordinates start at the monitor's.
WindowRect PlacementWorkArea(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return {};
  const RECT& work = info.rcWork;
  const int dx = work.left - info.rcMonitor.left;
  const int dy = work.top - info.rcMonitor.top;
  return {work.left - dx, work.top - dy, work.right - dx, work.bottom - dy};
}

}  // namespace

// A process examined once keeps its name and start time. Its handle stays open:
// while it is, the system cannot give the id to another process, so a kept
// entry always names the process the id stands for. Ended processes are swept
// out now and then.
class Win32Desktop::KnownProcesses {
 public:
  struct Entry {
    AutoCloseHandle handle;
    std::uint64_t startTime = 0;
    std::wstring name;       // the first module's
    std::wstring imageName;  // the image's, read when first asked
    bool imageNameRead = false;
  };

  // The entry of the process the id stands for (it may have ended since it was
  // first met), or nullptr when it cannot be examined.
  Entry* Find(ProcessId process) {
    if (process == 0) return nullptr;
    // A known entry is taken without asking whether its process still runs:
    // the handle held keeps the id from going to another process, so the name
    // is right for the id either way, and the callers ask about processes
    // whose windows they have just met. The sweep drops it once it has ended.
    auto found = entries_.find(process);
    if (found != entries_.end()) return &found->second;
    return Add(process);
  }

  // The same for a caller that must know the process still runs (whether a
  // copy of this program is alive): an ended one is dropped and gives nullptr.
  Entry* FindRunning(ProcessId process) {
    if (process == 0) return nullptr;
    auto found = entries_.find(process);
    if (found == entries_.end()) return Add(process);
    if (!HasEnded(found->second.handle.Get())) return &found->second;
    entries_.erase(found);
    return nullptr;
  }

 private:
  Entry* Add(ProcessId process) {
    Entry entry;
    // Reading the loader's list needs more rights than other users' and
    // elevated processes grant; their image path needs the least.
    entry.handle.Reset(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, process));
    if (!entry.handle) entry.handle.Reset(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process));
    if (!entry.handle || HasEnded(entry.handle.Get())) return nullptr;
    entry.startTime = ProcessStartTimeOf(entry.handle.Get());
    entry.name = NameOf(entry.handle.Get(), process);
    if (entries_.size() >= pruneAtSize_) Prune();
    return &entries_.insert_or_assign(process, std::move(entry)).first->second;
  }

  static std::wstring NameOf(HANDLE handle, ProcessId process) {
    // The loader's first module is what a module snapshot starts with, read
    // with a few memory reads instead of a snapshot of every module.
    wchar_t name[MAX_PATH] = {};
    if (GetModuleBaseNameW(handle, nullptr, name, MAX_PATH) > 0) return name;
    // A 32-bit program cannot read a 64-bit process's loader list: its image
    // path names the same first module.
    std::wstring image = ImageFileNameOf(handle);
    if (!image.empty()) return image;
    return ModuleSnapshotName(process);
  }

  void Prune() {
    std::erase_if(entries_, [](const auto& item) { return HasEnded(item.second.handle.Get()); });
    pruneAtSize_ = std::max(kFirstPruneSize, 2 * entries_.size());
  }

  std::unordered_map<ProcessId, Entry> entries_;
  std::size_t pruneAtSize_ = kFirstPruneSize;
};

Win32Desktop::Win32Desktop() : known_(std::make_unique<KnownProcesses>()) {}
Win32Desktop::~Win32Desktop() = default;

std::vector<WindowHandle> Win32Desktop::StackedWindows() {
  // The same windows as EnumWindows, in the same z-order. Wine's EnumWindows
  // asks the server whether each window still exists before the callback, a
  // round trip per window on the desktop; EnumDesktopWindows does not. Wine
  // lists the message-only windows after the top-level ones there (a handful
  // of them on any desktop: the clipboard's, each COM thread's, ...).
  std::vector<WindowHandle> windows;
  EnumDesktopWindows(nullptr, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

void Win32Desktop::KeepTopLevelWindows(std::vector<WindowHandle>& windows) {
  // The list is cut after the desktop's last child, which takes three
  // questions where asking each window from the end for its parent takes one
  // per window.
  const HWND desktop = ::GetDesktopWindow();
  const HWND first = ::GetWindow(desktop, GW_CHILD);
  if (first == nullptr) {
    windows.clear();
    return;
  }
  const WindowHandle last = FromHwnd(::GetWindow(first, GW_HWNDLAST));
  auto at = std::find(windows.rbegin(), windows.rend(), last);
  if (at != windows.rend()) {
    // A window sent to the bottom between the two reads is the last child
    // now, but higher up in the list: then the window after it is a real one.
    const auto after = at.base();
    if (after == windows.end() || GetAncestor(ToHwnd(*after), GA_PARENT) != desktop) {
      windows.erase(after, windows.end());
      return;
    }
  }
  // The last child closed or moved between the two reads: the rest are
  // dropped one by one from the end (on Windows the first look ends it).
  while (!windows.empty() && GetAncestor(ToHwnd(windows.back()), GA_PARENT) != desktop) windows.pop_back();
}

std::vector<WindowHandle> Win32Desktop::ThreadWindows(ThreadId thread) {
  std::vector<WindowHandle> windows;
  EnumThreadWindows(thread, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

void Win32Desktop::PlaceBelow(WindowHandle window, WindowHandle above) {
  // Another program's window is moved by that program's thread; without
  // SWP_ASYNCWINDOWPOS the call waits until it has been.
  ::SetWindowPos(ToHwnd(window), above == 0 ? HWND_TOP : ToHwnd(above), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Desktop::PlaceBelowAsync(WindowHandle window, WindowHandle above) {
  // Queued for the window's thread behind what was posted to it before: a
  // program that does not answer holds up nothing.
  ::SetWindowPos(ToHwnd(window), above == 0 ? HWND_TOP : ToHwnd(above), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

WindowHandle Win32Desktop::GetParent(WindowHandle window) { return FromHwnd(::GetParent(ToHwnd(window))); }

WindowHandle Win32Desktop::GetOwner(WindowHandle window) { return FromHwnd(::GetWindow(ToHwnd(window), GW_OWNER)); }

WindowHandle Win32Desktop::GetDesktopWindow() { return FromHwnd(::GetDesktopWindow()); }

std::vector<WindowHandle> Win32Desktop::ShellWindows() {
  std::vector<WindowHandle> shell;
  auto add = [&](HWND window) {
    if (window != nullptr && ::IsWindow(window)) shell.push_back(FromHwnd(window));
  };
  add(::GetDesktopWindow());
  add(::GetShellWindow());
  add(FindWindowW(L"Shell_TrayWnd", nullptr));
  // A taskbar on each further monitor.
  for (HWND bar = FindWindowExW(nullptr, nullptr, L"Shell_SecondaryTrayWnd", nullptr); bar != nullptr;
       bar = FindWindowExW(nullptr, bar, L"Shell_SecondaryTrayWnd", nullptr)) {
    add(bar);
  }
  return shell;
}

std::wstring Win32Desktop::GetWindowTitle(WindowHandle window) {
  wchar_t buffer[kTitleBufferLength] = {};
  int length = GetWindowTextW(ToHwnd(window), buffer, kTitleBufferLength);
  if (length <= 0) return {};
  // The buffer cut may fall inside a surrogate pair: drop the lone high half
  // rather than hand the matcher half a character.
  if (length == kTitleBufferLength - 1 && buffer[length - 1] >= 0xD800 && buffer[length - 1] <= 0xDBFF) --length;
  return std::wstring(buffer, static_cast<size_t>(length));
}

ThreadId Win32Desktop::GetWindowThreadId(WindowHandle window) {
  return ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

ThreadId Win32Desktop::GetWindowThreadProcessId(WindowHandle window, ProcessId& process) {
  DWORD id = 0;
  const ThreadId thread = ::GetWindowThreadProcessId(ToHwnd(window), &id);
  process = thread == 0 ? 0 : id;
  return thread;
}

ProcessId Win32Desktop::GetWindowProcessId(WindowHandle window) {
  ProcessId process = 0;
  GetWindowThreadProcessId(window, process);
  return process;
}

bool Win32Desktop::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32Desktop::IsWindowVisible(WindowHandle window) {
  HWND hwnd = ToHwnd(window);
  // IsWindowVisible reads the style and then walks the parents, a second call
  // to the system for another program's window. A window that is not a child
  // has no parent but the desktop, which is always visible, so its own style
  // says. (Message-only windows, whose parent is never visible, are not met
  // here: no enumeration lists them and none can have the focus.)
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (!(style & WS_VISIBLE)) return false;
  if (!(style & WS_CHILD)) return true;
  return ::IsWindowVisible(hwnd) != FALSE;
}

bool Win32Desktop::IsWindowCloaked(WindowHandle window) {
  // Since Windows 8 a window with the visible style may still be kept off the
  // screen by the window manager: a suspended Store app's frame, the text
  // input host, every window on another virtual desktop.
  if (g_cloakingUnknown) return false;
  const DwmGetWindowAttributeFunction get = DwmGetWindowAttributeEntry();
  if (get == nullptr) return false;
  DWORD cloaked = 0;
  const HRESULT result = get(ToHwnd(window), kDwmwaCloaked, &cloaked, sizeof(cloaked));
  if (result == E_NOTIMPL || result == E_INVALIDARG) g_cloakingUnknown = true;
  return SUCCEEDED(result) && cloaked != 0;
}

ProcessId Win32Desktop::FramedAppProcess(WindowHandle window) {
  HWND frame = ToHwnd(window);
  wchar_t className[32] = {};
  if (GetClassNameW(frame, className, 32) == 0 || lstrcmpW(className, L"ApplicationFrameWindow") != 0) return 0;
  DWORD frameProcess = 0;
  ::GetWindowThreadProcessId(frame, &frameProcess);
  // The frame holds a window of the app's own process; the frame host has
  // windows of that class of its own, which say nothing about the app.
  for (HWND app = FindWindowExW(frame, nullptr, L"Windows.UI.Core.CoreWindow", nullptr); app != nullptr;
       app = FindWindowExW(frame, app, L"Windows.UI.Core.CoreWindow", nullptr)) {
    DWORD appProcess = 0;
    ::GetWindowThreadProcessId(app, &appProcess);
    if (appProcess != 0 && appProcess != frameProcess) return appProcess;
  }
  return 0;
}

bool Win32Desktop::MonitorWorkArea(const WindowRect& rect, bool nearest, WindowRect& workArea) {
  const RECT raw{rect.left, rect.top, rect.right, rect.bottom};
  HMONITOR monitor = MonitorFromRect(&raw, nearest ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTONULL);
  if (monitor == nullptr) return false;
  workArea = PlacementWorkArea(monitor);
  return workArea.right > workArea.left && workArea.bottom > workArea.top;
}

WindowHandle Win32Desktop::GetParentAndVisibility(WindowHandle window, bool& visible) {
  HWND hwnd = ToHwnd(window);
  // GetParent reads the style first as well: a window that is neither a child
  // nor a pop-up has no parent or owner to report, and only its own style can
  // hide it. (A window that is gone reads as style 0: hidden, no parent.)
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (!(style & (WS_CHILD | WS_POPUP))) {
    visible = (style & WS_VISIBLE) != 0;
    return 0;
  }
  // Without its own visible style no window is visible, whatever its parents
  // are: the thread's hidden helpers (its input method window) cost no more.
  visible = (style & WS_VISIBLE) != 0 && IsWindowVisible(window);
  // GetParent gives a pop-up's owner, and reads the style again to know that.
  if (!(style & WS_CHILD)) return GetOwner(window);
  return GetParent(window);
}

void Win32Desktop::ShowWindow(WindowHandle window, int command) { ::ShowWindow(ToHwnd(window), command); }

void Win32Desktop::ShowWindowAsync(WindowHandle window, int command) { ::ShowWindowAsync(ToHwnd(window), command); }

bool Win32Desktop::IsResponding(WindowHandle window) {
  // IsHungAppWindow alone only knows a program that has not looked at its
  // messages for five seconds; a program that froze a moment ago is found by
  // asking it something and not waiting long for the answer.
  HWND hwnd = ToHwnd(window);
  if (IsHungAppWindow(hwnd)) return false;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kAnswerTimeoutMs, &answer) != 0;
}

bool Win32Desktop::GetWindowPlacement(WindowHandle window, WindowPlacement& placement) {
  WINDOWPLACEMENT raw{};
  raw.length = sizeof(raw);
  if (!::GetWindowPlacement(ToHwnd(window), &raw)) return false;
  placement.flags = raw.flags;
  placement.showCmd = static_cast<int>(raw.showCmd);
  placement.minPosition = {raw.ptMinPosition.x, raw.ptMinPosition.y};
  placement.maxPosition = {raw.ptMaxPosition.x, raw.ptMaxPosition.y};
  placement.normalPosition = {raw.rcNormalPosition.left, raw.rcNormalPosition.top, raw.rcNormalPosition.right,
                              raw.rcNormalPosition.bottom};
  return true;
}

void Win32Desktop::SetWindowPlacement(WindowHandle window, const WindowPlacement& placement) {
  WINDOWPLACEMENT raw{};
  raw.length = sizeof(raw);
  raw.flags = placement.flags;
  raw.showCmd = static_cast<UINT>(placement.showCmd);
  raw.ptMinPosition = {placement.minPosition.x, placement.minPosition.y};
  raw.ptMaxPosition = {placement.maxPosition.x, placement.maxPosition.y};
  raw.rcNormalPosition = {placement.normalPosition.left, placement.normalPosition.top, placement.normalPosition.right,
                          placement.normalPosition.bottom};
  HWND hwnd = ToHwnd(window);
  ::SetWindowPlacement(hwnd, &raw);
  // Wine does not set the placement of another process's window, and a window
  // manager may move a window it maps again: a window in its normal state that
  // is not where its placement says is moved there.
  if (placement.Minimized() || placement.Maximized() || IsIconic(hwnd) || IsZoomed(hwnd)) return;
  RECT wanted = raw.rcNormalPosition;
  // A placement is in the work area's coordinates (but for a tool window's):
  // a taskbar on the left or at the top shifts it from the screen's.
  if (!(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
      OffsetRect(&wanted, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
  }
  RECT now{};
  if (!GetWindowRect(hwnd, &now) || EqualRect(&now, &wanted)) return;
  SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowHandle Win32Desktop::GetForegroundWindow() { return FromHwnd(::GetForegroundWindow()); }

void Win32Desktop::SetForegroundWindow(WindowHandle window) {
  // Called while handling a hot key: this process received the last input, so
  // the system lets it hand the foreground to another program.
  ::SetForegroundWindow(ToHwnd(window));
}

std::vector<ProcessEntry> Win32Desktop::ProcessSnapshot() {
  std::vector<ProcessEntry> entries;
  AutoCloseHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return entries;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    entries.push_back(ProcessEntry{entry.th32ProcessID, entry.szExeFile});
  }
  return entries;
}

std::wstring ModuleSnapshotName(ProcessId process) {
  for (int attempt = 0; attempt < kModuleSnapshotAttempts; ++attempt) {
    AutoCloseHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process));
    if (!snapshot) {
      if (GetLastError() == ERROR_BAD_LENGTH) continue;
      return {};
    }
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    if (!Module32FirstW(snapshot.Get(), &module)) return {};
    return module.szModule;
  }
  return {};
}

std::wstring ImageFileName(ProcessId process) {
  AutoCloseHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!handle) return {};
  // A process that has ended lives on while anyone holds a handle to it; its
  // windows are gone, so it has no name to offer.
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(handle.Get(), &exitCode) || exitCode != STILL_ACTIVE) return {};
  return ImageFileNameOf(handle.Get());
}

std::wstring LoaderFirstModuleName(ProcessId process) {
  AutoCloseHandle handle(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process));
  if (!handle) return {};
  wchar_t name[MAX_PATH] = {};
  if (GetModuleBaseNameW(handle.Get(), nullptr, name, MAX_PATH) == 0) return {};
  return name;
}

std::wstring Win32Desktop::FirstModuleName(ProcessId process) {
  const KnownProcesses::Entry* entry = known_->Find(process);
  return entry == nullptr ? std::wstring() : entry->name;
}

std::wstring Win32Desktop::ProcessExeName(ProcessId process) {
  KnownProcesses::Entry* entry = known_->Find(process);
  if (entry == nullptr) return {};
  if (!entry->imageNameRead) {
    // The same name a process snapshot gives, without walking every process.
    entry->imageName = ImageFileNameOf(entry->handle.Get());
    entry->imageNameRead = true;
  }
  return entry->imageName;
}

std::uint64_t Win32Desktop::ProcessStartTime(ProcessId process) {
  // Whether a process still runs is what the start time is asked for (is the
  // copy that wrote a journal alive?): an ended process gives 0.
  const KnownProcesses::Entry* entry = known_->FindRunning(process);
  return entry == nullptr ? 0 : entry->startTime;
}

}  // namespace hidora
