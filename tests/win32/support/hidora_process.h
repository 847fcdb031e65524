// The real Hidora.exe, started the way a user starts it: a copy in a folder of
// its own (so config.ini is its own), a command-line tail, and its main window
// found on the desktop. The process is ended and its folder removed on
// destruction.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"

namespace hidora::testing {

class HidoraProcess {
 public:
  // configIni: the settings file's text ("" for none); withLibrary also copies
  // Hidora.dll beside the program; folderName starts the copy's folder name
  // (a folder with blanks or Chinese characters, say).
  explicit HidoraProcess(const std::string& configIni, bool withLibrary = false,
                         const std::wstring& folderName = L"");
  ~HidoraProcess();
  HidoraProcess(const HidoraProcess&) = delete;
  HidoraProcess& operator=(const HidoraProcess&) = delete;

  // Starts the copy with the tail and waits for its main window to exist (it
  // may be hidden). False with Error() set when it did not come up.
  bool Start(const std::wstring& tail, unsigned timeoutMs = 15000);
  const std::string& Error() const { return error_; }

  // The main window: the process's top-level dialog titled "Hidora".
  HWND MainWindow() const;
  DWORD ProcessId() const { return processId_; }
  bool Running() const;
  bool WaitForExit(unsigned timeoutMs);
  const std::wstring& Folder() const { return folder_; }
  // config.ini as the program wrote it (empty when missing).
  std::string ConfigText() const;

 private:
  std::wstring folder_;
  AutoCloseHandle process_;
  DWORD processId_ = 0;
  std::string error_;
};

// A top-level window of the process with exactly this title and class, or null.
HWND FindProcessWindow(DWORD processId, const std::wstring& title, const std::wstring& className);

}  // namespace hidora::testing
