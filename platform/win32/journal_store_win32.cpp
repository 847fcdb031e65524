#include "platform/win32/journal_store_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>

#include "framework/handles.h"
#include "journal/journal_slots.h"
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
  if (size.QuadPart <= 0 || size.QuadPart > static_cast<LONGLONG>(kJournalMaxFileBytes)) return std::string();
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

// The file open for reading and writing (others may read it, and the guard
// or the next start may remove it once this copy has ended), and its view.
class Win32JournalStore::Mapping {
 public:
  static std::unique_ptr<Mapping> Open(const std::wstring& path, std::size_t capacity) {
    auto mapping = std::unique_ptr<Mapping>(new Mapping);
    mapping->capacity_ = capacity;
    mapping->file_.Reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!mapping->file_) return nullptr;
    const std::size_t size = JournalSlotsFileSize(capacity);
    mapping->section_.Reset(
        CreateFileMappingW(mapping->file_.Get(), nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), nullptr));
    if (!mapping->section_) return nullptr;
    mapping->view_ = static_cast<char*>(MapViewOfFile(mapping->section_.Get(), FILE_MAP_WRITE, 0, 0, size));
    if (mapping->view_ == nullptr) return nullptr;
    return mapping;
  }
  ~Mapping() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

  bool Fits(std::string_view bytes) const { return bytes.size() <= capacity_; }

  // Into the slot not written last: the text first, then the header that
  // makes it the newest. The pages belong to the file: what is stored here is
  // the file's content for every reader at once, and stays so if this process
  // is killed the next moment.
  void Write(std::string_view bytes) {
    const int slot = 1 - lastSlot_;
    const JournalSlotWrite write = MakeJournalSlotWrite(capacity_, slot, ++sequence_, bytes);
    for (const JournalSlotStore& store : write.stores) {
      std::memcpy(view_ + store.offset, store.bytes.data(), store.bytes.size());
      // Each store is in place before the next begins.
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    lastSlot_ = slot;
  }

 private:
  Mapping() = default;
  AutoCloseHandle file_;
  AutoCloseHandle section_;
  char* view_ = nullptr;
  std::size_t capacity_ = 0;
  // A new file holds its text in slot 0 with sequence 1.
  int lastSlot_ = 0;
  std::uint64_t sequence_ = 1;
};

namespace {

// Room for the journal of about two hundred windows in each slot; a larger one
// makes the file grow (by rewriting it whole, once).
constexpr std::size_t kFirstSlotCapacity = 64 * 1024;

std::size_t CapacityFor(std::size_t bytes) {
  std::size_t capacity = kFirstSlotCapacity;
  while (capacity < bytes) capacity *= 2;
  return capacity;
}

}  // namespace

Win32JournalStore::Win32JournalStore(std::vector<std::wstring> folders, ProcessId writer)
    : folders_(std::move(folders)), fileName_(JournalFileName(writer)) {}

Win32JournalStore::~Win32JournalStore() {
  // Ended with nothing owed: the file says nothing anyone needs. Otherwise it
  // stays for the guard and the next start.
  if (nothingOwed_) Remove();
}

void Win32JournalStore::Unmap() { mapping_.reset(); }

bool Win32JournalStore::Create(std::string_view bytes) {
  Unmap();
  const std::size_t capacity = CapacityFor(bytes.size());
  const std::string file = FormatJournalSlotsFile(capacity, bytes);
  for (const std::wstring& folder : folders_) {
    const std::wstring path = folder + fileName_;
    // The folder is made only when the write fails (the application-data
    // folder may not exist yet).
    if (!ReplaceWith(path, file) && !(CreateDirectoryW(folder.c_str(), nullptr) && ReplaceWith(path, file))) {
      continue;
    }
    // Written elsewhere before (the folder was not writable then, or is not
    // now): that older journal must not outlive this one.
    if (!path_.empty() && path_ != path) DeleteFileW(path_.c_str());
    path_ = path;
    // The file is whole on disk already; a mapping that cannot be made only
    // means the next write makes the file again.
    mapping_ = Mapping::Open(path, capacity);
    return true;
  }
  return false;
}

bool Win32JournalStore::Write(std::string_view bytes) {
  nothingOwed_ = false;
  if (mapping_ && mapping_->Fits(bytes)) {
    mapping_->Write(bytes);
    return true;
  }
  return Create(bytes);
}

bool Win32JournalStore::WriteNothingOwed(std::string_view bytes) {
  // Kept, saying nothing is owed: the next hide's write is then a copy into
  // the mapped file, not the making of a file.
  const bool written = mapping_ && mapping_->Fits(bytes);
  if (written) mapping_->Write(bytes);
  if (!written) Remove();
  nothingOwed_ = true;
  return true;
}

void Win32JournalStore::Remove() {
  Unmap();
  for (const std::wstring& folder : folders_) DeleteFileW((folder + fileName_).c_str());
  path_.clear();
}

}  // namespace hidora
