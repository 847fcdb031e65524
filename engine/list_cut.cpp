/*
 * Splits a list by scanning from just past each ";" to the next; "a;b;c" gives "a" and "b" and
 * drops "c".
 */
#include "engine/list_cut.h"

namespace hidora {

std::vector<std::wstring> CutListAtSemicolons(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (std::size_t end = text.find(L';'); end != std::wstring::npos; end = text.find(L';', start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace hidora
