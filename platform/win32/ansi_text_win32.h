// 8-bit text in the system's code pages: what the online document's plain
// values and its address are converted with.
#pragma once

#include <string>
#include <string_view>

namespace hidora {

// Bytes in the current thread's ANSI code page (CP_THREAD_ACP) as wide text.
std::wstring DecodeThreadAnsi(std::string_view bytes);
// Wide text in the system's ANSI code page (CP_ACP); unmappable characters
// become the code page's default character.
std::string EncodeSystemAnsi(std::wstring_view text);

}  // namespace hidora
