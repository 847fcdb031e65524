// The mouse gesture of the low-level mouse hook: the left and right buttons
// pressed together, or the middle button. The hook only decides; it fires by
// setting timer 3 of the main window, whose tick runs the main key's action, so
// the hook procedure stays short and never shows anything.
#pragma once

namespace hidora {

// Mouse message numbers the gesture looks at.
constexpr unsigned kMsgLeftButtonDown = 513;
constexpr unsigned kMsgLeftButtonUp = 514;
constexpr unsigned kMsgRightButtonDown = 516;
constexpr unsigned kMsgRightButtonUp = 517;
constexpr unsigned kMsgMiddleButtonDown = 519;

class MouseChord {
 public:
  // One mouse event, with the bMouse2 (left and right) and bMouseM (middle)
  // settings as they are now. True when the gesture fires.
  bool OnMouseMessage(unsigned message, bool mouse2, bool mouseM);

  // 513 while the left button is held, 516 while the right one is; both go back
  // to 0 when the pair completes, so one chord fires once even while the buttons
  // stay down.
  int g_nLeftDown = 0;
  int g_nRightDown = 0;
};

}  // namespace hidora
