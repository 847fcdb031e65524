// Real mouse input through SendInput, in screen coordinates: the system routes
// it to whatever window is under the cursor, with capture, hover and clicks as a
// user's hand would produce them.
#pragma once

#include <windows.h>

#include <string>

namespace hidora::testing {

bool MouseMoveTo(int x, int y);
bool MouseLeftDown();
bool MouseLeftUp();
// Moves there, presses and releases.
bool MouseClickAt(int x, int y);
// Runs a command line of the host system (through Wine's start /unix and the
// Unix shell) and waits until it has ended; for input that must come from the X server
// itself, such as a pointer drag that the window manager follows.
bool RunUnixTool(const std::wstring& commandLine, unsigned timeoutMs = 10000);

// The screen position of a point in a window's client area.
POINT ClientToScreenPoint(HWND window, int x, int y);

}  // namespace hidora::testing
