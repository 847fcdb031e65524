// What modes 2 and 4 share once they have collected the windows of the programs
// they handle: decide hide or show from the windows' visibility, hide or show
// each window, then handle the programs that live in the notification area only.
#pragma once

#include "engine/press_steps.h"
#include "engine/show_sequences.h"

namespace hidora {

class CHidingEngine;

struct ListedProgramSequences {
  ShowSequence hide;
  ShowSequence show;
};

// Collects the windows of the processes in g_lstProcess into g_lstCandidate
// (emptied by the mode at the start of its press).
// A press hides when any candidate is visible; otherwise it shows the
// candidates that this program hid.
void ToggleListedPrograms(CHidingEngine& engine, PressLocals& press, const ListedProgramSequences& sequences);

}  // namespace hidora
