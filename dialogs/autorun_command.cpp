/*
 * For example, C:\Apps\x.exe gives "C:\Apps\x.exe" hide.
 */
#include "dialogs/autorun_command.h"

namespace hidora {

std::wstring AutoRunCommand(const std::wstring& executablePath) {
  return L"\"" + executablePath + L"\" hide";
}

}  // namespace hidora
