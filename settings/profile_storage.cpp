#include "settings/profile_storage.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace hidora {
namespace {

// Wide paths go to the system as they are where file names are UTF-16
// (Windows); elsewhere std::filesystem would convert them through the C
// locale, which fails for any non-ASCII name, so they go as UTF-8.
std::filesystem::path FileSystemPath(const std::wstring& path) {
  if constexpr (sizeof(wchar_t) == 2) {
    return std::filesystem::path(path);
  } else {
    const std::string utf8 = EncodeUtf8(path);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  }
}

}  // namespace

StoredProfile ReadProfileFile(const std::wstring& widePath, const AnsiDecoder& decodeAnsi) {
  StoredProfile result;
  try {
    const std::filesystem::path path = FileSystemPath(widePath);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return result;
    result.state = ProfileFileState::kUnreadable;
    // Opening a pipe or a device could block or never end; a folder has no text.
    if (error || !std::filesystem::is_regular_file(status)) return result;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxProfileFileBytes) return result;

    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 64 * 1024> chunk;
    // The file may grow between the size check and the read: the bound holds anyway.
    while (bytes.size() <= kMaxProfileFileBytes) {
      in.read(chunk.data(), chunk.size());
      bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
      if (!in) break;
    }
    if (in.bad() || bytes.size() > kMaxProfileFileBytes) return result;

    result.file = ProfileFile(DecodeProfileBytes(bytes, decodeAnsi));
    result.state = ProfileFileState::kRead;
  } catch (const std::exception&) {
    // Out of memory or a path the system cannot convert: the settings keep
    // their defaults, as with any other unreadable file.
    result.state = ProfileFileState::kUnreadable;
    result.file = ProfileFile();
  }
  return result;
}

bool WriteProfileFile(const std::wstring& widePath, std::wstring_view text) {
  try {
    const std::filesystem::path path = FileSystemPath(widePath);
    if (2 * (text.size() + 1) > kMaxProfileFileBytes) return false;
    // A file marked read-only stays as it is, even for a process that could
    // override the mark (root on Unix, and so Wine run as root): the user asked
    // for it not to change. On Windows this is the read-only attribute.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!error && std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
      return false;
    }
    const std::string bytes = EncodeUtf16LeWithBom(text);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace hidora
