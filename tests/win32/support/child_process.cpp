/*
 * Runs a fixture program from the test executable's folder and reports how it ended. The
 * constructor starts it and keeps only the process handle, so Started() is false when starting
 * failed. WaitForExit() either blocks or keeps this thread's messages flowing while it waits. The
 * destructor ends the program with code 99 if it is still running.
 */
#include "support/child_process.h"

#include "support/fixture_process.h"
#include "support/message_pump.h"

namespace hidora::testing {

ChildProcess::ChildProcess(const std::wstring& exe, const std::wstring& arguments) {
  // The program's path is quoted so a folder with blanks stays one argument, and the arguments
  // follow after one space.
  std::wstring commandLine = L"\"" + ExecutableFolder() + exe + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // literal.
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
  }
}

ChildProcess::~ChildProcess() {
  if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.Get(), 99);
}

DWORD ChildProcess::WaitForExit(unsigned timeoutMs, bool pumpMessages) const {
  if (pumpMessages) {
    PumpUntil([this] { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
  } else {
    WaitForSingleObject(process_.Get(), timeoutMs);
  }
  // If GetExitCodeProcess fails, the code keeps this value, so the caller sees STILL_ACTIVE just
  // as it would for a program still running.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.Get(), &code);
  return code;
}

}  // namespace hidora::testing
