#include "platform/win32/journal_store_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "framework/handles.h"
#include "platform/win32/process_start_time.h"

namespace hidora {
namespace {

bool WriteWholeFile(const std::wstring& path, std::string_view bytes) {
  AutoCloseHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// The temporary file is moved over the journal: a copy killed in the middle of
// a write leaves the previous journal whole. No flush to the disk: the file
// must survive the process, not the machine, and a flush would cost the press
// the disk's latency.
bool ReplaceWith(const std::wstring& path, std::string_view bytes) {
  const std::wstring temporary = path + L".new";
  if (!WriteWholeFile(temporary, bytes)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace

std::vector<std::wstring> JournalFolders() {
  std::vector<std::wstring> folders;
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  if (length > 0 && length < MAX_PATH * 2) {
    std::wstring exe(path, length);
    const std::size_t slash = exe.find_last_of(L"\\/");
    if (slash != std::wstring::npos) folders.push_back(exe.substr(0, slash + 1));
  }
  wchar_t local[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local)) && local[0]) {
    folders.push_back(std::wstring(local) + L"\\Hidora\\");
  }
  return folders;
}

std::wstring JournalFileName(ProcessId writer) { return L"hidora-journal-" + std::to_wstring(writer) + L".txt"; }

std::vector<std::wstring> FindJournalFiles(const std::vector<std::wstring>& folders) {
  std::vector<std::wstring> files;
  for (const std::wstring& folder : folders) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"hidora-journal-*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files;
}

std::optional<std::string> ReadJournalFile(const std::wstring& path) {
  AutoCloseHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return std::nullopt;
  if (size.QuadPart <= 0 || size.QuadPart > static_cast<LONGLONG>(kJournalMaxBytes)) return std::string();
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

JournalWriter CurrentJournalWriter() {
  JournalWriter writer;
  writer.process = GetCurrentProcessId();
  writer.startTime = ProcessStartTimeOf(GetCurrentProcess());
  return writer;
}

std::wstring ComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(name, &length)) return {};
  return std::wstring(name, length);
}

Win32JournalStore::Win32JournalStore(std::vector<std::wstring> folders, ProcessId writer)
    : folders_(std::move(folders)), fileName_(JournalFileName(writer)) {}

bool Win32JournalStore::Write(std::string_view bytes) {
  for (const std::wstring& folder : folders_) {
    const std::wstring path = folder + fileName_;
    // The folder is made only when the write fails (the application-data
    // folder may not exist yet): each write comes before a hide.
    if (!ReplaceWith(path, bytes) && !(CreateDirectoryW(folder.c_str(), nullptr) && ReplaceWith(path, bytes))) {
      continue;
    }
    // Written elsewhere before (the folder was not writable then, or is not
    // now): that older journal must not outlive this one.
    if (!path_.empty() && path_ != path) DeleteFileW(path_.c_str());
    path_ = path;
    return true;
  }
  return false;
}

void Win32JournalStore::Remove() {
  for (const std::wstring& folder : folders_) DeleteFileW((folder + fileName_).c_str());
  path_.clear();
}

}  // namespace hidora
