#include "online/web_address.h"

#include "base/text_case.h"

namespace hidora {

namespace {
bool StartsWithIgnoreCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

bool IsWebAddress(std::wstring_view address) {
  std::wstring_view rest;
  if (StartsWithIgnoreCase(address, L"http://")) {
    rest = address.substr(7);
  } else if (StartsWithIgnoreCase(address, L"https://")) {
    rest = address.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == L'/') return false;
  for (wchar_t c : address) {
    // Control characters (and the NUL that would cut the text short for the
    // shell) and blanks never belong in an address handed over whole.
    if (c < 0x20 || c == 0x7F || c == L' ') return false;
  }
  return true;
}

}  // namespace hidora
