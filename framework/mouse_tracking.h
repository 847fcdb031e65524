// Mouse tracking shared by the controls.
#pragma once

#include <windows.h>

namespace hidora {

// Asks for one WM_MOUSELEAVE when the cursor leaves the window; the request
// ends with that message and must be made again after it.
inline void TrackMouseLeave(HWND window) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window;
  TrackMouseEvent(&track);
}

// The cursor in a window's client coordinates.
inline POINT ClientCursorPos(HWND window) {
  POINT pt{};
  GetCursorPos(&pt);
  if (window) ScreenToClient(window, &pt);
  return pt;
}

}  // namespace hidora
