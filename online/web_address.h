// Addresses the program hands to the shell's open action. The shell opens far
// more than web pages (a program path, a file:// address, a registered protocol
// can all start something), and link addresses can arrive from the network, so
// only plain web addresses are ever opened.
#pragma once

#include <string_view>

namespace hidora {

// True for an address that starts with "http://" or "https://" (letter case
// ignored) and has something after the scheme, with no control characters.
bool IsWebAddress(std::wstring_view address);

}  // namespace hidora
