// A static text on the skin's dark panels: a solid background of the owner's
// colour instead of the system's, and a way to paint its text into the owner's
// off-screen picture.
#pragma once

#include <windows.h>

#include "framework/handles.h"
#include "framework/subclassed_window.h"

namespace hidora {

class CXStatic : public CSubclassedWindow {
 public:
  CXStatic();

  COLORREF crBack = RGB(255, 0, 255);  // the owner sets it, then RebuildBackground
  COLORREF crText = 0;
  ScopedBrush brushBack;

  // Makes the background brush from crBack.
  void RebuildBackground();
  // White text on a panel of the given colour, the look of every label.
  void UsePanelLook(COLORREF panel);
  // Paints the window text, word-wrapped in crText with the control's own font,
  // at the control's place in the parent's client area.
  void DrawTextOnParent(HDC parentDc) const;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace hidora
