/*
 * Wraps EnumWindows, EnumThreadWindows and EnumChildWindows with small search structs passed
 * through the LPARAM. Each callback casts the LPARAM back, records a match and returns FALSE to
 * stop the walk. TextOf and ClassOf read into fixed buffers, so a longer title or class name comes
 * back cut short.
 */
#include "support/window_search.h"

namespace hidora::testing {
namespace {

struct DialogSearch {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  // A window matches only when its class is the standard dialog class, its title is exactly equal
  // and it is visible; a hidden dialog with the right title is passed over.
  if (ClassOf(window) == L"#32770" && TextOf(window) == search->title && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct TextSearch {
  std::wstring text;
  bool found = false;
};

BOOL CALLBACK MatchChildText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<TextSearch*>(param);
  // The walk stops at the first child whose text is exactly equal; a partial match does not count.
  if (TextOf(child) == search->text) search->found = true;
  return search->found ? FALSE : TRUE;
}

}  // namespace

std::wstring TextOf(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[64] = {};
  GetClassNameW(window, buffer, 64);
  return buffer;
}

HWND FindThreadDialog(DWORD thread, const std::wstring& title) {
  DialogSearch search{title};
  EnumThreadWindows(thread, &MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindDialog(const std::wstring& title) {
  DialogSearch search{title};
  EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool HasChildWithText(HWND parent, const std::wstring& text) {
  TextSearch search{text};
  EnumChildWindows(parent, &MatchChildText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FocusOfThread(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // When GetGUIThreadInfo fails, the result is null, the same as for a thread that has no focus.
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

}  // namespace hidora::testing
