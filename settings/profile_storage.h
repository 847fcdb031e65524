// Profile files on disk: read whole but bounded, written whole, never throwing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_encoding.h"
#include "settings/profile_file.h"

namespace hidora {

// Larger files are not read (their settings take the defaults) and never
// overwritten, so a stray huge file costs neither memory nor its content. We
// never write a larger file either, or the next start could not read it: the
// bound leaves room for a 16 MiB ANSI file, which doubles in UTF-16.
constexpr std::uintmax_t kMaxProfileFileBytes = 32u * 1024 * 1024;

enum class ProfileFileState {
  kMissing,     // nothing at that path: writing creates the file
  kRead,        // read and decoded
  kUnreadable,  // a folder, a device, too large, or an error while reading
};

struct StoredProfile {
  ProfileFileState state = ProfileFileState::kMissing;
  ProfileFile file;
};

// Paths are wide text, as the program holds them; on systems with 8-bit file
// names they are passed on in UTF-8.
StoredProfile ReadProfileFile(const std::wstring& path, const AnsiDecoder& decodeAnsi);

// Writes the text as UTF-16LE with its byte-order mark, replacing the file's
// content. False when the file cannot be opened or written, is marked
// read-only, or when the text would make a file over kMaxProfileFileBytes
// (then nothing is written).
bool WriteProfileFile(const std::wstring& path, std::wstring_view text);

}  // namespace hidora
