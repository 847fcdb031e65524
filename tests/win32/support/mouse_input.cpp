#include "support/mouse_input.h"

namespace hidora::testing {
namespace {

bool Send(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  return SendInput(1, &input, sizeof(input)) == 1;
}

// Absolute coordinates run from 0 to 65535 across the screen; aim at the middle
// of the pixel so that rounding lands on it.
LONG Normalise(int value, int extent) {
  return static_cast<LONG>((static_cast<long long>(value) * 65536 + 32768) / extent);
}

}  // namespace

bool MouseMoveTo(int x, int y) {
  return Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalise(x, GetSystemMetrics(SM_CXSCREEN)),
              Normalise(y, GetSystemMetrics(SM_CYSCREEN)));
}

bool MouseLeftDown() { return Send(MOUSEEVENTF_LEFTDOWN); }
bool MouseLeftUp() { return Send(MOUSEEVENTF_LEFTUP); }

bool MouseClickAt(int x, int y) { return MouseMoveTo(x, y) && MouseLeftDown() && MouseLeftUp(); }

bool RunUnixTool(const std::wstring& commandLine, unsigned timeoutMs) {
  // start /unix returns as soon as the Unix program has been started, even
  // with /wait: the program leaves a marker file when it is done, and the
  // marker is seen here through Wine's Z: drive, the Unix root.
  static unsigned counter = 0;
  std::wstring name = L"hidora-unix-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
  std::wstring unixMarker = L"/tmp/" + name;
  std::wstring windowsMarker = L"Z:\\tmp\\" + name;
  DeleteFileW(windowsMarker.c_str());
  std::wstring line = L"start.exe /unix /bin/sh -c \"" + commandLine + L"; touch " + unixMarker + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (GetFileAttributesW(windowsMarker.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(5);
  }
  DeleteFileW(windowsMarker.c_str());
  return true;
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(window, &pt);
  return pt;
}

}  // namespace hidora::testing
