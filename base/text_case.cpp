/*
 * Lowers letter case by fixed code-point arithmetic, one wide character at a time and with no
 * locale. ToLowerChar tries ASCII, Latin-1, the Latin Extended-A pairs, Greek, Cyrillic and the
 * full-width ranges in turn, and returns the character unchanged when none of them matches. The
 * string helpers apply it to every character, and the trim helpers strip IsWhiteSpace characters
 * from both ends.
 */
#include "base/text_case.h"

namespace hidora {

namespace {

// Casting to unsigned first makes the test the same whether wchar_t is signed or not.
bool InRange(wchar_t c, unsigned first, unsigned last) {
  const auto code = static_cast<unsigned long>(c);
  return code >= first && code <= last;
}

// Callers pass only deltas that land on the matching small letter, e.g. 'A' (0x41) + 32 = 'a'
// (0x61).
wchar_t Shift(wchar_t c, int delta) { return static_cast<wchar_t>(static_cast<long>(c) + delta); }

// Latin Extended-A and parts of Cyrillic pair each capital with the small letter
// right after it, on even (or odd) code points.
bool IsCapitalOfPair(wchar_t c, unsigned first, unsigned last, bool capitalsAreEven) {
  // Example: 0x100 is even in a capitals-are-even range, so it lowers to 0x101 and 0x101 stays as
  // it is; in 0x139..0x148 the odd 0x139 is the capital of 0x13A.
  if (!InRange(c, first, last)) return false;
  return ((static_cast<unsigned long>(c) % 2 == 0) == capitalsAreEven);
}

}  // namespace

wchar_t ToLowerChar(wchar_t c) {
  if (InRange(c, 'A', 'Z')) return Shift(c, 32);
  // Below 0xC0 only the ASCII capitals change, so every other character in that range returns here
  // and skips the later tests.
  if (static_cast<unsigned long>(c) < 0xC0) return c;
  // Latin-1 capitals, except the multiplication sign.
  if (InRange(c, 0xC0, 0xDE) && c != static_cast<wchar_t>(0xD7)) return Shift(c, 32);
  if (IsCapitalOfPair(c, 0x100, 0x137, true) || IsCapitalOfPair(c, 0x139, 0x148, false) ||
      IsCapitalOfPair(c, 0x14A, 0x177, true) || IsCapitalOfPair(c, 0x179, 0x17E, false)) {
    return Shift(c, 1);
  }
  // This capital pairs with 0xFF, which lies outside every pair range, so it needs its own case.
  if (c == static_cast<wchar_t>(0x178)) return static_cast<wchar_t>(0xFF);
  // Greek: accented capitals, then the main block (0x3A2 is unassigned).
  if (c == static_cast<wchar_t>(0x386)) return static_cast<wchar_t>(0x3AC);
  // 0x388 + 37 = 0x3AD, and the same for the next two.
  if (InRange(c, 0x388, 0x38A)) return Shift(c, 37);
  if (c == static_cast<wchar_t>(0x38C)) return static_cast<wchar_t>(0x3CC);
  // 0x38E + 63 = 0x3CD and 0x38F + 63 = 0x3CE.
  if (InRange(c, 0x38E, 0x38F)) return Shift(c, 63);
  if (InRange(c, 0x391, 0x3AB) && c != static_cast<wchar_t>(0x3A2)) return Shift(c, 32);
  // Cyrillic.
  if (InRange(c, 0x400, 0x40F)) return Shift(c, 80);
  if (InRange(c, 0x410, 0x42F)) return Shift(c, 32);
  if (IsCapitalOfPair(c, 0x460, 0x481, true) || IsCapitalOfPair(c, 0x48A, 0x4BF, true) ||
      IsCapitalOfPair(c, 0x4C1, 0x4CE, false) || IsCapitalOfPair(c, 0x4D0, 0x52F, true)) {
    return Shift(c, 1);
  }
  // Full-width Latin capitals, as typed with a CJK input method.
  if (InRange(c, 0xFF21, 0xFF3A)) return Shift(c, 32);
  return c;
}

std::wstring ToLowerCase(std::wstring_view text) {
  std::wstring lower(text);
  LowerCaseInPlace(lower);
  return lower;
}

void LowerCaseInPlace(std::wstring& text) {
  for (wchar_t& c : text) c = ToLowerChar(c);
}

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  // Different lengths decide at once, since lowering never changes the length.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  }
  return true;
}

bool IsWhiteSpace(wchar_t c) {
  const auto code = static_cast<unsigned long>(c);
  return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 ||
         code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
         code == 0x202F || code == 0x205F || code == 0x3000;
}

std::wstring TrimWhiteSpace(std::wstring_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  // Empty or all-white text ends with first == last and gives an empty result.
  return std::wstring(text.substr(first, last - first));
}

void TrimWhiteSpaceInPlace(std::wstring& text) {
  std::size_t last = text.size();
  while (last > 0 && IsWhiteSpace(text[last - 1])) --last;
  // The end is cut first, so the later erase at the front moves only what remains.
  text.erase(last);
  std::size_t first = 0;
  while (first < text.size() && IsWhiteSpace(text[first])) ++first;
  text.erase(0, first);
}

}  // namespace hidora
