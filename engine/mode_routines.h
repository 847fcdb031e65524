// The five mode routines, one per nAttachType. Each hides or shows the windows of
// its mode for one press; OnHotKey runs exactly one of them.
#pragma once

namespace hidora {

class CHidingEngine;

void ToggleAssociated(CHidingEngine& engine);   // AttachMode::kAssociated
void ToggleTopLevel(CHidingEngine& engine);     // AttachMode::kTopLevel
void ToggleBlackList(CHidingEngine& engine);    // AttachMode::kBlackList
void ToggleTitleSearch(CHidingEngine& engine);  // AttachMode::kTitleSearch
void ToggleWhiteList(CHidingEngine& engine);    // AttachMode::kWhiteList

}  // namespace hidora
