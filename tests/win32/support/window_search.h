// Finding and reading windows from a test: dialogs of a thread, their texts, and
// the keyboard focus of another thread.
#pragma once

#include <windows.h>

#include <string>

namespace hidora::testing {

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);

// A visible dialog window (#32770) of the thread with exactly this title, or null.
HWND FindThreadDialog(DWORD thread, const std::wstring& title);
// A visible dialog window (#32770) of any thread of any program, or null.
HWND FindDialog(const std::wstring& title);
// Whether a child window of the parent shows exactly this text.
bool HasChildWithText(HWND parent, const std::wstring& text);
// The window with the keyboard focus on that thread, or null.
HWND FocusOfThread(DWORD thread);

}  // namespace hidora::testing
