// The keyword box's caret stops blinking after a few seconds without input, as
// on Windows (the desktop's CaretTimeout, 5 s by default) and comes back at the
// next key, click or focus. Wine blinks a caret for as long as its box has the
// focus, even in a hidden window: a timer that wakes the program twice a
// second for the whole run.
#pragma once

#include <windows.h>

#include "framework/subclassed_window.h"

namespace hidora {

class CCaretRestEdit : public CSubclassedWindow {
 public:
  // How long the caret blinks after the last input; tests shorten it.
  UINT restAfterMs = 5000;
  // True while the caret is put to rest (hidden, so nothing blinks).
  bool Resting() const { return resting_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Out of the edit control's own range of timer ids.
  static constexpr UINT_PTR kRestTimer = 0x4352;

  // Input or focus: the caret shows again and blinks for restAfterMs.
  void Wake();

  bool resting_ = false;
};

}  // namespace hidora
