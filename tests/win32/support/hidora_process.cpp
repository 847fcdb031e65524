/*
 * Runs a private copy of Hidora.exe and finds its windows. The constructor makes a scratch folder
 * holding the exe, optionally the library, and a config.ini written from the given text. Start()
 * launches the program with that folder as its working directory. It then waits until the main
 * dialog answers message 3003 with 1, or until the program exits. The destructor ends a program
 * still running and deletes the three files and the folder. A copy failure stored in error_ makes
 * Start() refuse.
 */
#include "support/hidora_process.h"

#include <vector>

#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/text_files.h"
#include "support/window_search.h"

namespace hidora::testing {
namespace {

struct WindowQuery {
  DWORD processId;
  const std::wstring* title;
  const std::wstring* className;
  HWND found = nullptr;
};

// Returning FALSE stops EnumWindows at the first top-level window of the process whose title and
// class both match exactly.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* query = reinterpret_cast<WindowQuery*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != query->processId) return TRUE;
  if (TextOf(window) != *query->title || ClassOf(window) != *query->className) return TRUE;
  query->found = window;
  return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const std::wstring& title, const std::wstring& className) {
  WindowQuery query{processId, &title, &className};
  EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

HidoraProcess::HidoraProcess(const std::string& configIni, bool withLibrary, const std::wstring& folderName) {
  folder_ = NewScratchFolder(L"hidora-copies", folderName);
  const std::wstring bin = ExecutableFolder();
  if (!CopyFileW((bin + L"Hidora.exe").c_str(), (folder_ + L"Hidora.exe").c_str(), FALSE)) {
    error_ = "cannot copy Hidora.exe";
  }
  // A failed library copy is not recorded, so the program then starts without it.
  if (withLibrary) CopyFileW((bin + L"Hidora.dll").c_str(), (folder_ + L"Hidora.dll").c_str(), FALSE);
  if (!configIni.empty()) {
    // CREATE_ALWAYS replaces any existing file. With an empty text no config.ini is written at
    // all.
    HANDLE file = CreateFileW((folder_ + L"config.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, configIni.data(), static_cast<DWORD>(configIni.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
}

HidoraProcess::~HidoraProcess() {
  if (process_ && Running()) {
    TerminateProcess(process_.Get(), 0);
    WaitForSingleObject(process_.Get(), 5000);
  }
  process_.Reset();
  // All three names are deleted even if some were never copied. A missing file only makes that
  // DeleteFileW fail, and the folder removal works once it is empty.
  for (const wchar_t* name : {L"Hidora.exe", L"Hidora.dll", L"config.ini"}) DeleteFileW((folder_ + name).c_str());
  RemoveDirectoryW(folder_.c_str());
}

bool HidoraProcess::Start(const std::wstring& tail, unsigned timeoutMs) {
  // Any earlier error blocks this call, whether from copying or from a failed start.
  if (!error_.empty()) return false;
  std::wstring exe = folder_ + L"Hidora.exe";
  std::wstring commandLine = L"\"" + exe + L"\"" + (tail.empty() ? L"" : L" " + tail);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &startup,
                      &info)) {
    error_ = "cannot start Hidora.exe, error " + std::to_string(GetLastError());
    return false;
  }
  CloseHandle(info.hThread);
  process_.Reset(info.hProcess);
  processId_ = info.dwProcessId;
  // The window exists before its initialisation has run; it answers the
  // are-you-there message only once its modal loop is running.
  auto ready = [&] {
    HWND main = MainWindow();
    DWORD_PTR answer = 0;
    // The timeout with SMTO_ABORTIFHUNG keeps a hung or still-initialising dialog from blocking
    // the test for more than a second per probe.
    return main && SendMessageTimeoutW(main, 3003, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) && answer == 1;
  };
  // ready() is checked again afterwards because the wait also ends when the program exits. The
  // error message then tells an exit apart from a timeout.
  if (!WaitUntil([&] { return ready() || !Running(); }, timeoutMs) || !ready()) {
    error_ = Running() ? "no main window in time" : "the program ended at start";
    return false;
  }
  return true;
}

HWND HidoraProcess::MainWindow() const { return FindProcessWindow(processId_, L"Hidora", L"#32770"); }

// This is false before Start() has succeeded, because no process handle is held yet.
bool HidoraProcess::Running() const { return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

bool HidoraProcess::WaitForExit(unsigned timeoutMs) {
  return process_ && WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

// A config.ini that is missing or cannot be read gives an empty string.
std::string HidoraProcess::ConfigText() const { return ReadWholeFile(folder_ + L"config.ini").value_or(""); }

}  // namespace hidora::testing
