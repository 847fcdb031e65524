// Texts with "%s" places filled in by the program: the instructions, the quit
// question, the help rows. The values are texts the user chose (hot-key names),
// so they are inserted as plain text and never read as a format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace hidora {

// Replaces each "%s" of the pattern by the next value, in order; places beyond
// the values stay as they are. A '%' in a value stays a '%'.
std::wstring FillPattern(std::wstring_view pattern, std::initializer_list<std::wstring_view> values);

}  // namespace hidora
