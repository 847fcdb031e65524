// Windows a press could not hide. A program that is not elevated cannot hide
// the windows of a program running as administrator: the system drops its show
// commands without a word. Such a window must not count as hidden: the user
// would believe it gone while it is on the screen, and the next press would
// "show" it instead of hiding.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;

// Once the press's hides went out: each window the press hid itself that is
// still on the screen after its program has answered is taken off the hidden
// list (its records and journal lines go with it at the end of the press), its
// notification icon and the sound are given back as a show would give them,
// and its program is noted for the main window to name. Returns how many were
// refused.
std::size_t TakeBackRefusedHides(CHidingEngine& engine);

// Whether a press found it could not hide the window (which still exists): it
// is on the screen, yet it does not make a press a hide press.
bool RefusedBefore(const CHidingEngine& engine, WindowHandle window);

// What the main window says, the next time it is shown, about the programs
// whose windows could not be hidden; "" when there are none.
std::wstring RefusedProgramsNotice(const std::vector<std::wstring>& programs);

}  // namespace hidora
