// The program's command line: the tail after the executable's path decides how
// a start goes (take over from a running copy, start hidden, or start plainly).
#pragma once

#include <string>
#include <string_view>

namespace hidora {

// The text after the program's path, with the blanks that separate it removed
// from its start (its end is kept as typed). The path may be quoted.
std::wstring CommandTail(std::wstring_view commandLine);

// An empty tail takes over from a running copy.
inline bool TailTakesOver(std::wstring_view tail) { return tail.empty(); }
// "hide" in any letter case, nothing more: the start with the system.
bool TailStartsHidden(std::wstring_view tail);

}  // namespace hidora
