// Byte <-> text conversions for private-profile (INI) files.
//
// Windows reads a profile file as UTF-16 only when it starts with a byte-order
// mark; otherwise it takes the bytes in the system's ANSI code page. We read
// those files the same way, plus UTF-8 (with or without its mark) since editors
// write it, and we always write UTF-16LE with a mark so that any text survives
// GetPrivateProfileStringW unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hidora {

// Decodes 8-bit text in the system's ANSI code page.
using AnsiDecoder = std::function<std::wstring(std::string_view bytes)>;

// Windows-1252 with the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// passed through as U+0081 etc., as MultiByteToWideChar does. Every byte maps to
// a distinct character, so nothing read this way is lost when written back.
std::wstring DecodeWindows1252(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 to wide text; ill-formed sequences become U+FFFD.
std::wstring DecodeUtf8(std::string_view bytes);

// Wide text to UTF-8; unpaired surrogates become U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

// UTF-16 code units (little- or big-endian) to wide text. A trailing odd byte is
// dropped; unpaired surrogates are kept as they are.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian);

// The whole content of a profile file as text, by its byte-order mark:
// EF BB BF -> UTF-8, FF FE -> UTF-16LE, FE FF -> UTF-16BE; without a mark,
// well-formed UTF-8 is taken as UTF-8 and anything else goes to decodeAnsi.
std::wstring DecodeProfileBytes(std::string_view bytes, const AnsiDecoder& decodeAnsi);

// The bytes we write: FF FE followed by the text in UTF-16LE.
std::string EncodeUtf16LeWithBom(std::wstring_view text);

}  // namespace hidora
