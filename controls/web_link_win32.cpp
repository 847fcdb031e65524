/*
 * Checks that an address is a web address, then passes it to a replaceable shell-open function
 * whose default calls ShellExecuteW.
 */
#include "controls/web_link_win32.h"

#include <shellapi.h>

#include "online/web_address.h"

namespace hidora {

namespace {
void ShellOpen(const std::wstring& address, HWND owner, int showCommand) {
  ShellExecuteW(owner, nullptr, address.c_str(), nullptr, nullptr, showCommand);
}
ShellOpenFunction g_shellOpen = &ShellOpen;
}  // namespace

bool OpenWebAddress(const std::wstring& address, HWND owner, int showCommand) {
  if (!IsWebAddress(address)) return false;
  g_shellOpen(address, owner, showCommand);
  return true;
}

// A null function restores the real shell call, so a test can undo its replacement.
void SetShellOpenForTesting(ShellOpenFunction open) { g_shellOpen = open ? open : &ShellOpen; }

}  // namespace hidora
