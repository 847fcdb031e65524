// Which program a window belongs to, by the name the user lists it by. Most
// windows belong to the program whose process made them; a Store app's window
// is a frame made by the frame host for the app, and goes by the app's name.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;

// The frame host's program name (lower case): all Store apps' frames are its
// windows.
inline constexpr wchar_t kFrameHostName[] = L"applicationframehost.exe";

// The name of the window's program, given the name of the process that made
// the window (in whatever case; the result keeps the case it is found in). For
// a Store app's frame it is the app's: Windows takes the app's window out of
// the frame while the app is minimised, and then the frame keeps the last
// app name seen in it (as long as this program runs), or failing that the
// host's own.
std::wstring WindowProgramName(CHidingEngine& engine, WindowHandle window, const std::wstring& processName);

// The same for a window of the press, in lower case (empty for a window gone).
std::wstring WindowProgramNameLower(CHidingEngine& engine, WindowHandle window);

// Whether the window is one of the frame host's: its program is then known
// window by window, not process by process.
bool MadeByFrameHost(CHidingEngine& engine, WindowHandle window);

}  // namespace hidora
