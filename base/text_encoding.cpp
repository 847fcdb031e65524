/*
 * Converts between bytes and wide text by hand: UTF-8 both ways, UTF-16 in either byte order,
 * Windows-1252, and the UTF-16LE-with-mark form that is written out. The private helpers use the
 * same surrogate arithmetic in both directions. They branch on the width of wchar_t, so the same
 * code also builds where a wide character holds a whole code point. DecodeProfileBytes picks a
 * decoder from the leading bytes, then falls back to a UTF-8 validity check and then to the ANSI
 * callback.
 */
#include "base/text_encoding.h"

#include <array>
#include <cstdint>

namespace hidora {
namespace {

// Written in place of every ill-formed UTF-8 sequence and every code point that cannot be encoded.
constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// std::wstring holds UTF-16 code units on Windows and code points elsewhere.
void AppendCodePoint(std::wstring& out, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    // Example: U+1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 &
    // 0x3FF = 0x200 gives 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(c));
}

// Reads one code point from wide text; a lone surrogate comes back as itself.
char32_t NextCodePoint(std::wstring_view text, std::size_t& i) {
  char32_t c = static_cast<char32_t>(text[i++]);
  if constexpr (sizeof(wchar_t) == 2) {
    // Only a high unit followed by a low unit is joined, so 0xD83D 0xDE00 gives 0x1F600 back; a
    // low unit first, or a high unit at the end, comes back alone.
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i]))) {
      char32_t low = static_cast<char32_t>(text[i++]);
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return c;
}

// Decodes one UTF-8 sequence at bytes[i]; returns false (and consumes one
// byte) for an ill-formed one.
bool DecodeUtf8Sequence(std::string_view bytes, std::size_t& i, char32_t& out) {
  // Bytes are read as unsigned, so a high byte is not sign-extended where char is signed.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  // 0x80..0xBF are continuation bytes, and 0xC0, 0xC1 and 0xF5..0xFF can never start a well-formed
  // sequence, so all of them reach the final else.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // Every failure consumes only the lead byte, so decoding resumes at the next byte and one bad
    // run can give several failures.
    ++i;
    return false;
  }
  // A sequence cut off by the end of the input fails here, before any continuation byte is read.
  if (bytes.size() - i < length) {
    ++i;
    return false;
  }
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    // Example: E2 82 AC starts at 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms, e.g. E0 80 80 decodes to 0, which is below 0x800; F4 90 80
  // 80 fails because it is above 0x10FFFF.
  if (value < minimum || value > 0x10FFFF || IsSurrogate(value)) {
    ++i;
    return false;
  }
  out = value;
  i += length;
  return true;
}

}  // namespace

// One character per byte: bytes below 0x80 and from 0xA0 up keep their value as the code point,
// and 0x80..0x9F are looked up in the table at b - 0x80.
std::wstring DecodeWindows1252(std::string_view bytes) {
  // 0x80..0x9F; the unassigned bytes keep their own value.
  static constexpr std::array<char16_t, 32> kHighControls = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::wstring text;
  text.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    text.push_back(b >= 0x80 && b <= 0x9F ? static_cast<wchar_t>(kHighControls[b - 0x80])
                                          : static_cast<wchar_t>(b));
  }
  return text;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  char32_t ignored;
  // Stops at the first ill-formed sequence; empty input counts as valid.
  while (i < bytes.size()) {
    if (!DecodeUtf8Sequence(bytes, i, ignored)) return false;
  }
  return true;
}

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring text;
  // One wide unit per byte is an upper bound, because no sequence decodes to more units than it
  // has bytes.
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c;
    // A failed decode has consumed one byte, so each rejected lead byte adds one U+FFFD.
    AppendCodePoint(text, DecodeUtf8Sequence(bytes, i, c) ? c : kReplacement);
  }
  return text;
}

std::string EncodeUtf8(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = NextCodePoint(text, i);
    // Lone surrogates, and values above 0x10FFFF that only a 32-bit wchar_t can hold, become the
    // three bytes of U+FFFD.
    if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // c is at most 0x10FFFF here, so c >> 18 is at most 4 and the lead byte is at most 0xF4.
      bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring text;
  // Integer division is what drops a trailing odd byte.
  const std::size_t units = bytes.size() / 2;
  text.reserve(units);
  const auto unit = [&](std::size_t k) -> char32_t {
    auto first = static_cast<unsigned char>(bytes[2 * k]);
    auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
    // Example: the bytes 3D D8 give 0xD83D read little-endian and 0x3DD8 read big-endian.
    return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
  };
  for (std::size_t k = 0; k < units; ++k) {
    char32_t c = unit(k);
    // A pair is joined only when both units are present and in order; any other unit is pushed as
    // it is, surrogate or not.
    if (IsHighSurrogate(c) && k + 1 < units && IsLowSurrogate(unit(k + 1))) {
      AppendCodePoint(text, 0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else {
      text.push_back(static_cast<wchar_t>(c));
    }
  }
  return text;
}

std::wstring DecodeProfileBytes(std::string_view bytes, const AnsiDecoder& decodeAnsi) {
  // The UTF-8 mark is tested before validity, because the mark is itself valid UTF-8 and would
  // otherwise decode to a leading U+FEFF.
  if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  // Pure ASCII passes this check and decodes the same either way; empty input passes too and gives
  // empty text.
  if (IsValidUtf8(bytes)) return DecodeUtf8(bytes);
  // Without a decoder, the bytes are read as Windows-1252.
  return decodeAnsi ? decodeAnsi(bytes) : DecodeWindows1252(bytes);
}

std::string EncodeUtf16LeWithBom(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(2 + 2 * text.size());
  bytes.append("\xFF\xFE", 2);
  // Writes the low byte first, as little-endian needs.
  const auto put = [&](char32_t u) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (wchar_t w : text) {
    auto c = static_cast<char32_t>(w);
    // Reachable only where wchar_t holds whole code points; with a 16-bit wchar_t, every unit,
    // surrogates included, goes out unchanged through the last branch.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else if (c > 0x10FFFF) {
      put(kReplacement);
    } else {
      put(c);
    }
  }
  return bytes;
}

}  // namespace hidora
