#include "app/guard_win32.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "journal/journal_restore.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/journal_store_win32.h"
#include "platform/win32/process_start_time.h"

namespace hidora {
namespace {

// After its program is killed, a hide it had sent may still be waiting in the
// target's queue and land after the guard's show; the guard looks again a few
// times before it lets the journal go.
constexpr int kGuardPasses = 8;
constexpr DWORD kGuardPassPauseMs = 200;

int RunGuard(ProcessId watched) {
  AutoCloseHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, watched));
  if (!process) return 1;
  const JournalWriter writer{watched, ProcessStartTimeOf(process.Get())};
  if (writer.startTime == 0) return 1;
  WaitForSingleObject(process.Get(), INFINITE);

  // Only the watched copy's journal: another copy's windows are its own guard's.
  std::vector<std::wstring> paths;
  std::vector<Journal> journals;
  for (const std::wstring& folder : JournalFolders()) {
    const std::wstring path = folder + JournalFileName(watched);
    const std::optional<std::string> bytes = ReadJournalFile(path);
    if (!bytes) continue;
    JournalRead read = ParseJournal(*bytes);
    if (read.status != JournalReadStatus::kOk || !(read.journal.writer == writer)) continue;
    paths.push_back(path);
    journals.push_back(std::move(read.journal));
  }
  if (journals.empty()) return 0;  // closed normally, or nothing was hidden
  Win32Desktop desktop;
  std::vector<JournalEntry> restored;
  for (int pass = 0; pass < kGuardPasses; ++pass) {
    if (pass > 0) Sleep(kGuardPassPauseMs);
    for (const Journal& journal : journals) {
      std::vector<JournalEntry> plan = PlanRestore(journal, desktop);
      RestoreWindows(plan, desktop);
      restored.insert(restored.end(), plan.begin(), plan.end());
    }
    // A hide or minimise the killed copy had posted may land after a show,
    // and the window manager may move a window it maps again.
    PutBackPlaces(restored, desktop);
  }
  for (const std::wstring& path : paths) DeleteFileW(path.c_str());
  return 0;
}

// ---- The crash path ----

JournalKeeper* g_crashKeeper = nullptr;
JournalStore* g_crashStore = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_restoring{false};

void RestoreBeforeTheEnd() {
  // Once: a second fault while restoring must not start it over.
  if (g_restoring.exchange(true) || g_crashKeeper == nullptr) return;
  Win32Desktop desktop;
  // Posted shows only: whatever state this process is in, it must not wait on
  // another program now. Posted, they also land after any hide this process
  // posted and the program has not carried out yet.
  for (const JournalEntry& entry : PlanRestore(g_crashKeeper->Current(), desktop, RestoreWhich::kAlsoShownNow)) {
    const WindowPlacement& saved = entry.record.placement;
    desktop.ShowWindowAsync(entry.record.window, saved.Minimized()   ? kSwShowMinNoActive
                                                 : saved.Maximized() ? kSwShowMaximized
                                                                     : kSwShowNoActivate);
  }
  g_crashStore->Remove();
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  RestoreBeforeTheEnd();
  return g_previousFilter != nullptr ? g_previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void OnTerminate() {
  RestoreBeforeTheEnd();
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

}  // namespace

std::size_t RestoreEndedCopies() {
  Win32Desktop desktop;
  const JournalWriter self = CurrentJournalWriter();
  const std::wstring machine = ComputerName();
  std::vector<JournalEntry> restored;
  for (const std::wstring& path : FindJournalFiles(JournalFolders())) {
    const std::optional<std::string> bytes = ReadJournalFile(path);
    if (!bytes) continue;
    const JournalRead read = ParseJournal(*bytes);
    const JournalFate fate = FateOf(read, desktop, self, machine);
    if (fate == JournalFate::kRestore) {
      std::vector<JournalEntry> plan = PlanRestore(read.journal, desktop);
      RestoreWindows(plan, desktop);
      restored.insert(restored.end(), plan.begin(), plan.end());
    }
    if (fate != JournalFate::kLeave) DeleteFileW(path.c_str());
  }
  if (!restored.empty()) {
    // The window manager places a window it maps again a moment later.
    Sleep(kGuardPassPauseMs);
    PutBackPlaces(restored, desktop);
  }
  return restored.size();
}

int RunHelper(const HelperCommand& command) {
  switch (command.kind) {
    case HelperCommand::Kind::kGuard:
      return RunGuard(command.watched);
    case HelperCommand::Kind::kRestoreAll:
      RestoreEndedCopies();
      return 0;
    case HelperCommand::Kind::kNone:
      break;
  }
  return 1;
}

bool StartGuard() {
  wchar_t exe[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return false;
  std::wstring commandLine = L"\"" + std::wstring(exe, length) + L"\" --guard " + std::to_wstring(GetCurrentProcessId());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
}

void InstallCrashRestore(JournalKeeper& keeper, JournalStore& store) {
  g_crashKeeper = &keeper;
  g_crashStore = &store;
  g_previousFilter = SetUnhandledExceptionFilter(&OnUnhandledException);
  g_previousTerminate = std::set_terminate(&OnTerminate);
}

void RemoveCrashRestore() {
  g_crashKeeper = nullptr;
  g_crashStore = nullptr;
}

void RestoreOwnJournal(JournalKeeper& keeper) {
  Win32Desktop desktop;
  RestoreWindows(PlanRestore(keeper.Current(), desktop), desktop);
  keeper.Clear();
}

}  // namespace hidora
