// Taking over from a copy of the program that is already running: it shows
// every window it hid and ends, and the new copy starts with the settings read
// afresh.
#pragma once

#include <windows.h>

namespace hidora {

// How long a running copy may take to answer before the new one goes on without
// it: a hung copy must not keep the program from starting.
constexpr UINT kTakeOverAnswerMs = 3000;
constexpr UINT kTakeOverRestoreMs = 5000;

// The main window of a running copy: a top-level window titled "Hidora" that
// answers the are-you-there message with 1. Another program's window with the
// same title answers 0 and is never touched. Null when there is none.
HWND FindRunningCopy();

// Asks the running copy (if any) to show what it hid and end. Returns true when
// one was found.
bool TakeOverRunningCopy();

}  // namespace hidora
