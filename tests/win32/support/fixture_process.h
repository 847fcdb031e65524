// Starts the sample program (tests/fixtures/multi_window_app.cpp) under a chosen
// executable name, such as qq.exe or NOTEPAD.EXE, and reads back the handles of
// the windows it made. The process is ended and its copy deleted on destruction.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "support/text_files.h"

namespace hidora::testing {

struct FixtureWindow {
  HWND window = nullptr;
  DWORD thread = 0;
};

class FixtureProcess {
 public:
  // windows: what the sample program is to open ("top:Title", "thread2:Tool", ...).
  FixtureProcess(const std::wstring& exeName, const std::vector<std::wstring>& windows, unsigned timeoutMs = 15000);
  ~FixtureProcess();
  FixtureProcess(const FixtureProcess&) = delete;
  FixtureProcess& operator=(const FixtureProcess&) = delete;

  // True once the program reported all its windows.
  bool Ok() const { return ok_; }
  // Why it did not start, for the test's failure message.
  const std::string& Error() const { return error_; }

  DWORD ProcessId() const { return processId_; }
  HANDLE ProcessHandle() const { return process_.Get(); }
  // The window named by its title (or by its untitled:NAME); null if unknown.
  HWND Window(const std::wstring& name) const;
  DWORD Thread(const std::wstring& name) const;
  std::vector<HWND> AllWindows() const;
  const std::wstring& ExeName() const { return exeName_; }

 private:
  std::wstring exeName_;
  std::wstring folder_;
  std::wstring exePath_;
  std::wstring outPath_;
  AutoCloseHandle process_;
  DWORD processId_ = 0;
  std::map<std::wstring, FixtureWindow> windows_;
  std::vector<HWND> order_;
  bool ok_ = false;
  std::string error_;
};

// The test world's window manager places a window that comes back from the
// minimised state as if it were new, and now and then shows again a window
// minimised and hidden in quick succession; Windows does neither. A sample
// program run under this name runs outside it (Wine's per-program setting), so
// that its places and stacking are Wine's own, as on Windows.
void RunOutsideTheWindowManager(const std::wstring& exeName);

// The folder of the running test executable (with a trailing backslash).
std::wstring ExecutableFolder();

// A new empty folder (trailing backslash) under the temporary folder's `group`
// subfolder, named `prefix` + this process's id + a counter: unique to one use,
// so copies started by tests running at the same time never meet.
std::wstring NewScratchFolder(const std::wstring& group, const std::wstring& prefix = L"");

}  // namespace hidora::testing
