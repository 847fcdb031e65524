// A fixture program of the test folder, started with arguments and ended (if
// still running) when the object goes.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"

namespace hidora::testing {

class ChildProcess {
 public:
  ChildProcess(const std::wstring& exe, const std::wstring& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_.IsValid(); }
  // The exit code, or STILL_ACTIVE when the program did not end in time. With
  // pumpMessages this thread's messages are handled meanwhile (a hook of the
  // test must keep answering); without, they stay queued for the test to read.
  DWORD WaitForExit(unsigned timeoutMs, bool pumpMessages = false) const;

 private:
  AutoCloseHandle process_;
};

}  // namespace hidora::testing
