#include "platform/win32/module_path_win32.h"

#include <windows.h>

#include <climits>

namespace hidora {

std::wstring Win32ModulePath::ExecutablePath() const {
  // 1000 characters hold any ordinary path. A longer one is cut by
  // GetModuleFileNameW, which then fills the whole buffer: grow it and ask again
  // rather than put config.ini into a folder that does not exist.
  std::wstring path(1000, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size() || path.size() >= 32768) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring Win32ModulePath::DecodeAnsi(std::string_view bytes) const {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

}  // namespace hidora
