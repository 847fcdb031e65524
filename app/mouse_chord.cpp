#include "app/mouse_chord.h"

namespace hidora {

bool MouseChord::OnMouseMessage(unsigned message, bool mouse2, bool mouseM) {
  bool fire = false;
  switch (message) {
    case kMsgLeftButtonDown:
      g_nLeftDown = static_cast<int>(kMsgLeftButtonDown);
      break;
    case kMsgLeftButtonUp:
      // No pair can complete on a release.
      g_nLeftDown = 0;
      return false;
    case kMsgRightButtonDown:
      g_nRightDown = static_cast<int>(kMsgRightButtonDown);
      break;
    case kMsgRightButtonUp:
      g_nRightDown = 0;
      break;
    case kMsgMiddleButtonDown:
      fire = mouseM;
      break;
    default:
      break;
  }
  if (g_nLeftDown == static_cast<int>(kMsgLeftButtonDown) && g_nRightDown == static_cast<int>(kMsgRightButtonDown)) {
    fire = fire || mouse2;
    // Reset even when the pair gesture is off: a chord made while it was off
    // must not fire later, when the setting comes on while the buttons are held.
    g_nLeftDown = 0;
    g_nRightDown = 0;
  }
  return fire;
}

}  // namespace hidora
