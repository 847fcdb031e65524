// Temporary: the mode routines arrive with the hiding engine's own files.
#include "engine/mode_routines.h"

namespace hidora {

void ToggleAssociated(CHidingEngine&) {}
void ToggleTopLevel(CHidingEngine&) {}
void ToggleBlackList(CHidingEngine&) {}
void ToggleTitleSearch(CHidingEngine&) {}
void ToggleWhiteList(CHidingEngine&) {}

}  // namespace hidora
