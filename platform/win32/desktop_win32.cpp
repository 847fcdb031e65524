#include "platform/win32/desktop_win32.h"

#include <windows.h>
#include <tlhelp32.h>

#include "framework/handles.h"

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

}  // namespace

std::vector<WindowHandle> Win32Desktop::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

WindowHandle Win32Desktop::GetParent(WindowHandle window) { return FromHwnd(::GetParent(ToHwnd(window))); }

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
  return GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

ProcessId Win32Desktop::GetWindowProcessId(WindowHandle window) {
  DWORD process = 0;
  if (!GetWindowThreadProcessId(ToHwnd(window), &process)) return 0;
  return process;
}

bool Win32Desktop::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32Desktop::IsWindowVisible(WindowHandle window) { return ::IsWindowVisible(ToHwnd(window)) != FALSE; }

void Win32Desktop::ShowWindow(WindowHandle window, int command) { ::ShowWindow(ToHwnd(window), command); }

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
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(handle.Get(), 0, path, &length)) return {};
  std::wstring full(path, length);
  size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

std::wstring Win32Desktop::FirstModuleName(ProcessId process) {
  if (process == 0) return {};
  std::wstring name = ModuleSnapshotName(process);
  if (!name.empty()) return name;
  // This is a 32-bit program: on 64-bit Windows a module snapshot of a 64-bit
  // process fails (ERROR_PARTIAL_COPY), which would leave most of today's
  // programs nameless. The image path names the same first module.
  return ImageFileName(process);
}

}  // namespace hidora
