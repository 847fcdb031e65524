// Opening and closing the skinned dialogs over and over, with the work a user's
// visit causes (painting, the cursor over the frame and the buttons), and the
// process's GDI and USER object counts around it: a leak of one object per
// visit shows as a count that keeps growing.
#pragma once

namespace hidora::testing {

struct GuiObjectCounts {
  unsigned long gdi = 0;
  unsigned long user = 0;
  // Where the counts come from: the system's GetGuiResources, or (under Wine,
  // which answers 0) the GDI handles in use and the process's own windows.
  const char* source = "GetGuiResources";
};

GuiObjectCounts CurrentGuiObjectCounts();

// Opens, paints, hovers and closes each of the three small dialogs and a
// ticker `times` times.
void CycleSkinnedDialogs(int times);

}  // namespace hidora::testing
