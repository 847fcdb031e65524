// Real keyboard input through SendInput: the system turns it into hot keys just
// as if the user had typed it.
#pragma once

#include <initializer_list>

namespace hidora::testing {

// Presses the modifiers in order, then the key; releases them in reverse order.
// Returns false when the system did not take all events.
bool PressKeyCombination(std::initializer_list<unsigned short> modifiers, unsigned short key);

// Sends the keys going down (or up), in the order given: a caller can hold the
// modifiers first and press the last key later, as a person does.
bool SendKeys(std::initializer_list<unsigned short> keys, bool up);

// Ctrl+Shift+A, the default main hot key.
bool PressCtrlShiftA();

}  // namespace hidora::testing
