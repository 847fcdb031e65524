/*
 * Slides a restore rectangle into a monitor's work area axis by axis without resizing it. This is
 * applied only to placements that meet no monitor at all.
 */
#include "engine/screen_place.h"

#include <algorithm>

namespace hidora {

namespace {

int StartInside(int start, int length, int areaStart, int areaEnd) {
  // Too long for the area: its start (the title bar, the top left) stays in sight.
  if (length >= areaEnd - areaStart) return areaStart;
  // With an area of 0..1920, a length of 800 and a start of 1500, the start is clamped to 1120, so
  // the far edge lands on 1920.
  return std::clamp(start, areaStart, areaEnd - length);
}

}  // namespace

WindowRect MovedInto(const WindowRect& rect, const WindowRect& area) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int left = StartInside(rect.left, width, area.left, area.right);
  const int top = StartInside(rect.top, height, area.top, area.bottom);
  return {left, top, left + width, top + height};
}

bool PutOnAMonitor(DesktopPort& desktop, WindowPlacement& placement) {
  WindowRect& rect = placement.normalPosition;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
  WindowRect workArea;
  // A work area found without the nearest fallback means the rectangle already meets a monitor, so
  // it stays put.
  if (desktop.MonitorWorkArea(rect, false, workArea)) return false;
  if (!desktop.MonitorWorkArea(rect, true, workArea)) return false;
  const WindowRect moved = MovedInto(rect, workArea);
  if (moved == rect) return false;
  rect = moved;
  return true;
}

}  // namespace hidora
