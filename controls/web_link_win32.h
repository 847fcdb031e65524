// Opening a link in the user's browser. Only http:// and https:// addresses are
// handed to the shell: its open action starts programs too, and link addresses
// can come from the network. Anything else is quietly not opened.
#pragma once

#include <windows.h>

#include <string>

namespace hidora {

// Opens the address with the shell's default action (no verb, no parameters).
// Returns false, without opening anything, for an address that is not a web
// address.
bool OpenWebAddress(const std::wstring& address, HWND owner, int showCommand);

// Tests replace the shell call to see what would be opened.
using ShellOpenFunction = void (*)(const std::wstring& address, HWND owner, int showCommand);
void SetShellOpenForTesting(ShellOpenFunction open);

}  // namespace hidora
