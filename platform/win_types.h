// Handles, ids and codes of the Windows desktop as plain numbers, so the portable
// core can hold them without <windows.h>. The values are the platform's own.
#pragma once

#include <cstdint>
#include <string>

namespace hidora {

// An HWND (or HICON) value. 0 is "no window".
using WindowHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using ProcessId = std::uint32_t;
using ThreadId = std::uint32_t;

// ShowWindow commands used by the engine.
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;
constexpr int kSwShowMinimized = 2;
constexpr int kSwShowMaximized = 3;
constexpr int kSwShowNoActivate = 4;
constexpr int kSwMinimize = 6;
constexpr int kSwShowMinNoActive = 7;
constexpr int kSwShowNa = 8;
constexpr int kSwRestore = 9;

struct WindowPoint {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPoint&) const = default;
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

// A window's WINDOWPLACEMENT: its state (showCmd: normal, minimised or
// maximised), where it goes when restored, and the minimised and maximised
// positions it asked for.
struct WindowPlacement {
  unsigned flags = 0;
  int showCmd = kSwShowNormal;
  WindowPoint minPosition{-1, -1};
  WindowPoint maxPosition{-1, -1};
  WindowRect normalPosition;
  bool operator==(const WindowPlacement&) const = default;
  bool Minimized() const { return showCmd == kSwShowMinimized || showCmd == kSwMinimize || showCmd == kSwShowMinNoActive; }
  bool Maximized() const { return showCmd == kSwShowMaximized; }
};

// One entry of a tool-help process snapshot: the fields the program uses.
struct ProcessEntry {
  ProcessId th32ProcessID = 0;
  std::wstring szExeFile;  // executable file name, in the case the system reports
};

}  // namespace hidora
