// A fresh folder per test under the system's temp folder, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hidora::settings_test {

// Creates a uniquely named folder when constructed and deletes it with its contents when
// destroyed; copying is deleted so only one object removes the folder.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hidora-settings-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer in place and returns null on failure; aborting
    // stops a test from running against a folder that does not exist.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // Giving the owner full rights first lets remove_all delete a folder whose permissions a test
    // changed; errors go to an ignored code so the destructor cannot throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode with truncation leaves the file holding exactly the given bytes, with no newline
  // translation.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns empty when the size cannot be read, as for a missing file, and shrinks to gcount if
// fewer bytes arrive than the size promised.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace hidora::settings_test
