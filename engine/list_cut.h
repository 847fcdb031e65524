// Cutting a ";"-separated list (program names, title keywords) into its items.
#pragma once

#include <string>
#include <vector>

namespace hidora {

// Every piece of text that is followed by a ";", in order; consecutive ";" give
// empty pieces and whatever follows the last ";" is dropped, so callers append
// one ";" first. Unlike the settings file's 100-entry cut, nothing is dropped at
// the end of a long list: a program the user listed is always honoured.
std::vector<std::wstring> CutListAtSemicolons(const std::wstring& text);

}  // namespace hidora
