// The keyword list of the title modes, and mode 0's association made by the
// main window's mode button.
#pragma once

#include <string>

namespace hidora {

class CHidingEngine;

// The text typed into the main window's edit box as the active keyword list:
// trimmed, lower-cased, followed by ";".
std::wstring KeyListFromTypedText(const std::wstring& typedText);

// Mode 0's mode button: makes the typed text the keyword list and associates the
// top-level windows whose titles match it (g_lstCandidate). Windows hidden under
// an earlier association stay owed a show (g_lstHidden): a new association must
// not strand them.
void AssociateByTitle(CHidingEngine& engine, const std::wstring& typedText);

}  // namespace hidora
