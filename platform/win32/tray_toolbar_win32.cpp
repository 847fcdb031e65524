#include "platform/win32/tray_toolbar_win32.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "engine/tray_layout.h"

namespace hidora {
namespace {

// A hung shell must not hang the program: every toolbar message gives up after
// this long (and at once when the system already knows the shell is hung).
constexpr UINT kMessageTimeoutMs = 2000;
constexpr std::uint64_t kPageSize = 0x1000;
constexpr std::uint64_t kFirstAddressAbove4G = 0x100000000ull;

// The notification record is passed with the size of its Vista layout (up to
// guidItem): 952 bytes in a 32-bit program. Every shell since XP accepts it.
constexpr DWORD kNotifyIconDataSize = NOTIFYICONDATAW_V3_SIZE;
static_assert(sizeof(void*) != 4 || kNotifyIconDataSize == 952);

HWND AsWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }

class ProcessHandle {
 public:
  explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
  ~ProcessHandle() {
    if (handle_) CloseHandle(handle_);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool SendToolbarMessage(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  result = 0;
  return SendMessageTimeoutW(toolbar, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result) != 0;
}

// A 32-bit program on 64-bit Windows reads a 64-bit process's memory above 4 GB
// only through ntdll's 64-bit read (ReadProcessMemory takes 32-bit addresses).
using Wow64Read64 = LONG(NTAPI*)(HANDLE process, ULONGLONG address, PVOID buffer, ULONGLONG size,
                                 PULONGLONG bytesRead);

Wow64Read64 FindWow64Read64() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return nullptr;
  return reinterpret_cast<Wow64Read64>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtWow64ReadVirtualMemory64")));
}

class Win32ShellSession final : public TrayShellSession {
 public:
  Win32ShellSession(HWND toolbar, HANDLE process, void* buffer, TrayLayout layout)
      : toolbar_(toolbar), process_(process), buffer_(buffer), layout_(layout), read64_(FindWow64Read64()) {}
  ~Win32ShellSession() override { VirtualFreeEx(process_.Get(), buffer_, 0, MEM_RELEASE); }
  Win32ShellSession(const Win32ShellSession&) = delete;
  Win32ShellSession& operator=(const Win32ShellSession&) = delete;

  int ButtonCount() override {
    DWORD_PTR count = 0;
    if (!SendToolbarMessage(toolbar_, TB_BUTTONCOUNT, 0, 0, count)) return 0;
    return static_cast<int>(count);
  }

  std::optional<TrayButtonRecord> GetButton(int index) override {
    DWORD_PTR copied = 0;
    if (!SendToolbarMessage(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer_),
                            copied) ||
        !copied) {
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(TbButtonSize(layout_));
    if (!Read(reinterpret_cast<std::uintptr_t>(buffer_), bytes.data(), bytes.size())) return std::nullopt;
    return DecodeTrayButton(layout_, bytes);
  }

  std::optional<TrayIconData> ReadIconData(std::uint64_t address) override {
    std::vector<std::uint8_t> bytes(TrayDataSize(layout_));
    if (!Read(address, bytes.data(), bytes.size())) return std::nullopt;
    return DecodeTrayIconData(layout_, bytes);
  }

  std::optional<std::wstring> ReadText(std::uint64_t address, std::size_t maxChars) override {
    std::vector<wchar_t> text(maxChars + 1, L'\0');
    std::size_t bytes = maxChars * sizeof(wchar_t);
    if (!Read(address, text.data(), bytes)) {
      // A short text may end just before an unreadable page: read up to the end
      // of its own page instead.
      const std::uint64_t toPageEnd = kPageSize - (address % kPageSize);
      bytes = std::min<std::size_t>(bytes, static_cast<std::size_t>(toPageEnd)) & ~std::size_t{1};
      std::fill(text.begin(), text.end(), L'\0');
      if (bytes == 0 || !Read(address, text.data(), bytes)) return std::nullopt;
    }
    return std::wstring(text.data());  // up to its terminator; text[maxChars] is always one
  }

 private:
  bool Read(std::uint64_t address, void* out, std::size_t size) {
    if (address == 0) return false;
    if (sizeof(void*) == 8 || address + size <= kFirstAddressAbove4G) {
      SIZE_T got = 0;
      return ReadProcessMemory(process_.Get(), reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)), out,
                               size, &got) &&
             got == size;
    }
    if (!read64_) return false;  // a 32-bit system or a system without the call: silently unreadable
    ULONGLONG got = 0;
    return read64_(process_.Get(), address, out, size, &got) >= 0 && got == size;
  }

  HWND toolbar_;
  ProcessHandle process_;
  void* buffer_;
  TrayLayout layout_;
  Wow64Read64 read64_;
};

}  // namespace

TrayLayout LayoutOfProcess(void* process) {
  BOOL processIsWow64 = FALSE;
  if constexpr (sizeof(void*) == 8) {
    return IsWow64Process(process, &processIsWow64) && processIsWow64 ? TrayLayout::k32 : TrayLayout::k64;
  }
  // We are 32-bit: only a 64-bit system runs us under WOW64, and only there can
  // another process be 64-bit (it is then the one that is not under WOW64).
  BOOL selfIsWow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &selfIsWow64) || !selfIsWow64) return TrayLayout::k32;
  if (!IsWow64Process(process, &processIsWow64)) return TrayLayout::k32;
  return processIsWow64 ? TrayLayout::k32 : TrayLayout::k64;
}

WindowHandle Win32TrayToolbar::FindTopLevelWindow(const std::wstring& className) {
  return reinterpret_cast<WindowHandle>(FindWindowW(className.c_str(), nullptr));
}

WindowHandle Win32TrayToolbar::FindChildWindow(WindowHandle parent, const std::wstring& className) {
  if (parent == 0) return 0;
  return reinterpret_cast<WindowHandle>(FindWindowExW(AsWindow(parent), nullptr, className.c_str(), nullptr));
}

ProcessId Win32TrayToolbar::GetWindowProcessId(WindowHandle window) {
  if (window == 0) return 0;
  DWORD process = 0;
  if (!GetWindowThreadProcessId(AsWindow(window), &process)) return 0;
  return process;
}

bool Win32TrayToolbar::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(AsWindow(window)); }

std::unique_ptr<TrayShellSession> Win32TrayToolbar::OpenShell(WindowHandle toolbar, std::size_t bufferBytes) {
  const ProcessId processId = GetWindowProcessId(toolbar);
  if (processId == 0) return nullptr;
  // The least the work needs: allocate and free (VM_OPERATION), read (VM_READ),
  // and ask whether the shell is a 64-bit process (QUERY_INFORMATION).
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return nullptr;
  void* buffer = VirtualAllocEx(process, nullptr, bufferBytes, MEM_COMMIT, PAGE_READWRITE);
  if (!buffer) {
    CloseHandle(process);
    return nullptr;
  }
  return std::make_unique<Win32ShellSession>(AsWindow(toolbar), process, buffer, LayoutOfProcess(process));
}

bool Win32TrayToolbar::HideButton(WindowHandle toolbar, int idCommand, bool hide) {
  DWORD_PTR done = 0;
  return SendToolbarMessage(AsWindow(toolbar), TB_HIDEBUTTON, static_cast<WPARAM>(idCommand), MAKELPARAM(hide, 0),
                            done) &&
         done != 0;
}

bool Win32TrayToolbar::IsButtonHidden(WindowHandle toolbar, int idCommand) {
  // Windows answers TRUE; Wine answers the state bit (8). Any non-zero is hidden.
  DWORD_PTR hidden = 0;
  return SendToolbarMessage(AsWindow(toolbar), TB_ISBUTTONHIDDEN, static_cast<WPARAM>(idCommand), 0, hidden) &&
         hidden != 0;
}

bool Win32TrayToolbar::NotifyIcon(std::uint32_t message, const NotifyIconRecord& record) {
  NOTIFYICONDATAW data{};
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = AsWindow(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = reinterpret_cast<HICON>(record.hIcon);
  const std::size_t tipChars = std::min(record.szTip.size(), std::size(data.szTip) - 1);
  std::copy_n(record.szTip.begin(), tipChars, data.szTip);
  data.szTip[tipChars] = L'\0';
  return Shell_NotifyIconW(message, &data) != FALSE;
}

OsVersion Win32TrayToolbar::GetOsVersion() {
  // GetVersionExW tells a program without a compatibility manifest 6.2 on every
  // later Windows; ntdll's RtlGetVersion always tells the truth.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    auto rtlGetVersion =
        reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (rtlGetVersion && rtlGetVersion(&info) == 0) return {info.dwMajorVersion, info.dwMinorVersion};
  }
  info = OSVERSIONINFOW{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info)) return {};
  return {info.dwMajorVersion, info.dwMinorVersion};
}

}  // namespace hidora
