// Where a window comes back: on a screen. A window hidden on a monitor that was
// unplugged meanwhile (a laptop taken off its dock) would come back where no
// screen shows it; it comes back at the same size on the nearest monitor.
#pragma once

#include "platform/desktop_port.h"
#include "platform/win_types.h"

namespace hidora {

// The rectangle moved the least that puts it inside the area, at the same
// size; one larger than the area is put at the area's top left corner.
WindowRect MovedInto(const WindowRect& rect, const WindowRect& area);

// Moves a placement's normal place onto the nearest monitor's work area when
// it meets no monitor now. True when it moved.
bool PutOnAMonitor(DesktopPort& desktop, WindowPlacement& placement);

}  // namespace hidora
