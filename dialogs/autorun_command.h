// The command line that starts the program with the system: the executable's
// full path in quotes (so a folder with blanks starts the program, not the text
// up to the first blank), followed by " hide" for the hidden start.
#pragma once

#include <string>

namespace hidora {

// The value the start-with-system entry is named by.
inline constexpr wchar_t kAutoRunValueName[] = L"Hidora";
inline constexpr wchar_t kRunKeyPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring AutoRunCommand(const std::wstring& executablePath);

}  // namespace hidora
