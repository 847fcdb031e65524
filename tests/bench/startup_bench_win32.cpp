// Start-up: process start to main window shown, median of 7, against a bare
// dialog program started the same way (ratio). The idle cost and the memory
// are measured from the host side (scripts/idle-bench.sh): Wine reports no CPU
// times or memory counters of another process.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "support/clock_ms.h"
#include "support/fixture_process.h"
#include "support/hidora_process.h"
#include "support/journal_trial.h"
#include "support/message_pump.h"

namespace {

using hidora::testing::ExecutableFolder;
using hidora::testing::FindProcessWindow;
using hidora::testing::GuardOf;
using hidora::testing::HidoraProcess;
using hidora::testing::NowMs;
using hidora::testing::WaitUntil;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Starts the program and times it until the window with the title is visible.
// The program is then ended, and with it whatever it started (the guard that
// Hidora starts once its window is up): the next start, of either program,
// must not share the machine with the end of this one.
double TimeToWindow(const std::wstring& exe, const std::wstring& folder, const std::wstring& title) {
  std::wstring line = L"\"" + exe + L"\" 20000";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  double start = NowMs();
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info)) {
    return -1;
  }
  hidora::AutoCloseHandle process(info.hProcess);
  CloseHandle(info.hThread);
  HWND window = nullptr;
  WaitUntil([&] {
    window = FindProcessWindow(info.dwProcessId, title, L"#32770");
    return window && IsWindowVisible(window);
  }, 20000);
  double elapsed = NowMs() - start;
  // Only a process that has loaded may be ended (a Wine 8 server fault).
  const DWORD guard = window ? GuardOf(info.dwProcessId) : 0;
  TerminateProcess(process.Get(), 0);
  WaitForSingleObject(process.Get(), 5000);
  if (guard != 0) {
    // It sees its copy gone, shows what the copy hid (nothing here) and ends.
    hidora::AutoCloseHandle guardProcess(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, guard));
    if (guardProcess && WaitForSingleObject(guardProcess.Get(), 5000) != WAIT_OBJECT_0) {
      TerminateProcess(guardProcess.Get(), 0);
    }
  }
  return window ? elapsed : -1;
}

void StartupBench() {
  HidoraProcess copy("[common]\r\nnAttachType=1\r\n");  // a folder with its own copy and settings
  const std::wstring bin = ExecutableFolder();
  std::vector<double> program, bare;
  // One start of each first, not counted: the first start of an executable in
  // a fresh Wine prefix also fills the system's file cache and Wine's own.
  TimeToWindow(bin + L"bare_dialog.exe", bin, L"Bare dialog");
  TimeToWindow(copy.Folder() + L"Hidora.exe", copy.Folder(), L"Hidora");
  for (int i = 0; i < 7; ++i) {
    bare.push_back(TimeToWindow(bin + L"bare_dialog.exe", bin, L"Bare dialog"));
    program.push_back(TimeToWindow(copy.Folder() + L"Hidora.exe", copy.Folder(), L"Hidora"));
  }
  double p = Median(program), b = Median(bare);
  std::printf("startup program_ms=%.1f bare_ms=%.1f ratio=%.2f\n", p, b, b > 0 ? p / b : 0.0);
  std::printf("  program all_ms=[");
  for (double ms : program) std::printf(" %.1f", ms);
  std::printf(" ] bare all_ms=[");
  for (double ms : bare) std::printf(" %.1f", ms);
  std::printf(" ]\n");
}

}  // namespace

int main() {
  StartupBench();
  return 0;
}
