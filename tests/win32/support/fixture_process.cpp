/*
 * Builds the per-test copies of the sample program and reads back the windows it reports. Each
 * FixtureProcess gets a fresh scratch folder, copies multi_window_app.exe into it under the
 * requested name, and starts it with a --out report path. It then polls until the report file can
 * be read or the program exits, and parses each "window" line into a name-to-window map and a list
 * kept in report order. The destructor ends the program, waits for it, and deletes the copy, the
 * report and the folder.
 */
#include "support/fixture_process.h"

#include <atomic>
#include <sstream>

#include "support/message_pump.h"
#include "support/text_files.h"

namespace hidora::testing {
namespace {

// This counter is shared by every thread of the test process. Together with the process id it
// makes every scratch folder name distinct.
std::atomic<int> g_scratchCounter{0};

std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

}  // namespace

std::wstring ExecutableFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path);
  // If the path has no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the result
  // is an empty string.
  return full.substr(0, full.find_last_of(L"\\/") + 1);
}


std::wstring NewScratchFolder(const std::wstring& group, const std::wstring& prefix) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring root = std::wstring(temp) + group + L"\\";
  // The group folder usually exists already. That failure is ignored, since only the folder below
  // it must be new.
  CreateDirectoryW(root.c_str(), nullptr);
  // For example, group "hidora-fixtures", no prefix, process 1234 and the first call give
  // "<temp>hidora-fixtures\1234-1\". GetTempPathW already ends in a backslash.
  std::wstring folder =
      root + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++g_scratchCounter) + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

FixtureProcess::FixtureProcess(const std::wstring& exeName, const std::vector<std::wstring>& windows,
                               unsigned timeoutMs)
    : exeName_(exeName) {
  // A folder of its own per copy: the program must run under exactly this file name.
  folder_ = NewScratchFolder(L"hidora-fixtures");
  exePath_ = folder_ + exeName;
  outPath_ = folder_ + L"windows.txt";

  std::wstring source = ExecutableFolder() + L"multi_window_app.exe";
  if (!CopyFileW(source.c_str(), exePath_.c_str(), FALSE)) {
    error_ = "cannot copy " + Narrow(source) + " to " + Narrow(exePath_);
    return;
  }

  std::wstring commandLine = Quote(exePath_) + L" --out " + Quote(outPath_);
  for (const std::wstring& window : windows) commandLine += L" " + Quote(window);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // The copy runs with its scratch folder as the working directory.
  if (!CreateProcessW(exePath_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                      &startup, &info)) {
    error_ = "cannot start " + Narrow(exePath_) + ", error " + std::to_string(GetLastError());
    return;
  }
  CloseHandle(info.hThread);
  process_.Reset(info.hProcess);
  processId_ = info.dwProcessId;

  std::string text;
  bool exited = false;
  // The loop stops on the first read that succeeds, or as soon as the program has exited without
  // writing the report.
  WaitUntil(
      [&] {
        if (auto read = ReadWholeFile(outPath_)) {
          text = std::move(*read);
          return true;
        }
        exited = WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0;
        return exited;
      },
      timeoutMs);
  // An empty report counts as failure too, as does no report at all. exited tells the two causes
  // of no report apart.
  if (text.empty()) {
    error_ = exited ? "the sample program ended before reporting its windows" : "no window report in time";
    return;
  }

  // "window NAME HANDLE THREAD": the name may hold blanks, the numbers never do.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("window ", 0) != 0) continue;
    // The last two blanks are located from the end. In "window My Tool 1234 56", the name is "My
    // Tool", the handle 1234 and the thread 56.
    size_t threadAt = line.rfind(' ');
    size_t handleAt = line.rfind(' ', threadAt - 1);
    if (threadAt == std::string::npos || handleAt == std::string::npos || handleAt < 7) continue;
    std::string name = line.substr(7, handleAt - 7);
    unsigned long long handle = std::stoull(line.substr(handleAt + 1, threadAt - handleAt - 1));
    unsigned long thread = std::stoul(line.substr(threadAt + 1));
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    // A repeated name replaces the earlier map entry, but order_ still keeps both windows.
    windows_[Widen(name)] = FixtureWindow{window, static_cast<DWORD>(thread)};
    order_.push_back(window);
  }
  // The report has been read at this point. Lines that are not "window" lines, or that are
  // malformed, were skipped, so success does not depend on how many windows were parsed.
  ok_ = true;
}

FixtureProcess::~FixtureProcess() {
  if (process_) {
    // The process is waited for after it is ended because a running image cannot be deleted.
    TerminateProcess(process_.Get(), 0);
    WaitForSingleObject(process_.Get(), 5000);
  }
  process_.Reset();
  DeleteFileW(outPath_.c_str());
  DeleteFileW(exePath_.c_str());
  RemoveDirectoryW(folder_.c_str());
}

// An unknown name gives null here, and Thread() gives 0.
HWND FixtureProcess::Window(const std::wstring& name) const {
  auto found = windows_.find(name);
  return found == windows_.end() ? nullptr : found->second.window;
}

DWORD FixtureProcess::Thread(const std::wstring& name) const {
  auto found = windows_.find(name);
  return found == windows_.end() ? 0 : found->second.thread;
}

std::vector<HWND> FixtureProcess::AllWindows() const { return order_; }

void RunOutsideTheWindowManager(const std::wstring& exeName) {
  const std::wstring key = L"Software\\Wine\\AppDefaults\\" + exeName + L"\\X11 Driver";
  // This sets Wine's per-program X11 setting "Managed" to "N". The size, 4, is in bytes: the wide
  // "N" plus its terminator.
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", REG_SZ, L"N", 4);
}

}  // namespace hidora::testing
