/*
 * Copies the pattern character by character and puts in the next value at each "%s" while values
 * remain; any other '%' is copied as it is.
 */
#include "base/text_pattern.h"

namespace hidora {

std::wstring FillPattern(std::wstring_view pattern, std::initializer_list<std::wstring_view> values) {
  std::wstring result;
  const std::wstring_view* next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L's' && next != values.end()) {
      result += *next++;
      ++i;
      continue;
    }
    result += pattern[i];
  }
  return result;
}

}  // namespace hidora
