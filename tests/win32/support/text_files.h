// UTF-8 and UTF-16 conversions and whole-file reads for the Windows tests, which
// exchange small text reports with the fixture programs.
#pragma once

#include <optional>
#include <string>

namespace hidora::testing {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& text);
// The file's bytes; nothing when it cannot be opened (not written yet, say).
std::optional<std::string> ReadWholeFile(const std::wstring& path);

}  // namespace hidora::testing
