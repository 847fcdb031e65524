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
constexpr int kSwMinimize = 6;
constexpr int kSwRestore = 9;

// One entry of a tool-help process snapshot: the fields the program uses.
struct ProcessEntry {
  ProcessId th32ProcessID = 0;
  std::wstring szExeFile;  // executable file name, in the case the system reports
};

}  // namespace hidora
