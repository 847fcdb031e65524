// Letter case and white space for the engine's comparisons of program names,
// window titles and keywords. Every comparison in the engine goes through these
// helpers, so both sides of a comparison are always folded the same way.
#pragma once

#include <string>
#include <string_view>

namespace hidora {

// Lower-cases one character: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic
// and the full-width Latin letters. Anything else (CJK, surrogate halves on
// Windows, characters outside the basic plane natively) is returned unchanged,
// so a surrogate pair is never split or altered.
wchar_t ToLowerChar(wchar_t c);

// The whole text lower-cased, character by character (the length never changes).
std::wstring ToLowerCase(std::wstring_view text);
void LowerCaseInPlace(std::wstring& text);

// True when the two texts are equal once both are lower-cased.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

// True for the Unicode white-space characters (ASCII blanks and line breaks,
// no-break space, the ideographic space of Chinese input, ...).
bool IsWhiteSpace(wchar_t c);

// The text without white space at either end.
std::wstring TrimWhiteSpace(std::wstring_view text);
void TrimWhiteSpaceInPlace(std::wstring& text);

}  // namespace hidora
