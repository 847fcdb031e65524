// The five mode routines, one per nAttachType. Each hides or shows the windows of
// its mode for one press; OnHotKey runs exactly one of them.
#pragma once

namespace hidora {

class CHidingEngine;

void ToggleAssociated(CHidingEngine& engine);   // 0: windows associated once by title
void ToggleTopLevel(CHidingEngine& engine);     // 1: the foreground window and its thread's windows
void ToggleBlackList(CHidingEngine& engine);    // 2: every titled window of the listed programs
void ToggleTitleSearch(CHidingEngine& engine);  // 3: windows found by title at each press
void ToggleWhiteList(CHidingEngine& engine);    // 4: every titled window of unlisted programs

}  // namespace hidora
