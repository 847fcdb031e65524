#include "app/command_line.h"

#include "base/text_case.h"

namespace hidora {

std::wstring CommandTail(std::wstring_view line) {
  std::size_t i = 0;
  if (i < line.size() && line[i] == L'"') {
    // A quoted path ends at the next quote (or runs to the end).
    std::size_t close = line.find(L'"', 1);
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && line[i] != L' ' && line[i] != L'\t') ++i;
  }
  while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
  return std::wstring(line.substr(i));
}

bool TailStartsHidden(std::wstring_view tail) { return EqualsIgnoreCase(tail, L"hide"); }

}  // namespace hidora
