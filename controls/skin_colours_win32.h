// The panel colours the artwork paints behind every control: the controls that
// blend into a dialog's picture (static text, check boxes, the ticker, the link)
// fill their backgrounds with the same colour.
#pragma once

#include <windows.h>

namespace hidora {

// The main window's panel.
constexpr COLORREF kMainPanel = RGB(38, 38, 38);
// Every other dialog's panel.
constexpr COLORREF kDialogPanel = RGB(38, 77, 77);

}  // namespace hidora
