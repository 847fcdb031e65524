/*
 * Converts 8-bit text to and from wide text: decoding reads the current thread's ANSI code page,
 * encoding writes the system's. Each conversion first asks for the output length, then converts
 * into a string of exactly that size.
 */
#include "platform/win32/ansi_text_win32.h"

#include <windows.h>

namespace hidora {

std::wstring DecodeThreadAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), size, nullptr, 0);
  // A failed size query returns 0, so the result is an empty string and the second call is
  // skipped.
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

std::string EncodeSystemAnsi(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  // As in decoding, a length of 0 from a failed query leaves the result empty.
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace hidora
