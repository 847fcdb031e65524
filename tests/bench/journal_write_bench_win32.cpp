// What the journal adds to a press: one Record call with a changed list (the
// journal formatted and copied into a slot of the mapped file) on the real
// desktop and disk, median of many, for a few numbers of hidden windows. The
// press latency bench gives the press itself to compare with.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/window.h"
#include "journal/journal_keeper.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/journal_store_win32.h"
#include "support/fixture_process.h"

namespace {

using namespace hidora;

double NowUs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1e6 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  const std::wstring folder = testing::NewScratchFolder(L"hidora-journal-bench");
  CWindow::RegisterWindowClass(L"HidoraJournalBench");
  std::vector<std::unique_ptr<CWindow>> windows;
  std::vector<HiddenWindowRecord> records;
  Win32Desktop desktop;
  for (int i = 0; i < 200; ++i) {
    auto window = std::make_unique<CWindow>();
    window->Create(L"HidoraJournalBench", L"Bench window " + std::to_wstring(i), WS_OVERLAPPEDWINDOW, 0, 10 + i,
                   10 + i, 300, 200);
    HiddenWindowRecord record;
    record.window = reinterpret_cast<WindowHandle>(window->GetHwnd());
    record.process = GetCurrentProcessId();
    record.zOrder = i;
    desktop.GetWindowPlacement(record.window, record.placement);
    records.push_back(record);
    windows.push_back(std::move(window));
  }
  for (std::size_t count : {2u, 20u, 200u}) {
    Win32JournalStore store({folder}, 4242);
    JournalKeeper keeper(desktop, store, CurrentJournalWriter(), ComputerName());
    std::vector<HiddenWindowRecord> full(records.begin(), records.begin() + count);
    std::vector<HiddenWindowRecord> less(records.begin(), records.begin() + count - 1);
    keeper.Record(full);  // the first write reads each window's process and title
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
      const double start = NowUs();
      keeper.Record(i % 2 ? full : less);
      times.push_back(NowUs() - start);
    }
    keeper.Clear();
    std::sort(times.begin(), times.end());
    std::printf("journal write windows=%zu median_us=%.0f p95_us=%.0f\n", count, times[times.size() / 2],
                times[times.size() * 95 / 100]);
  }
  RemoveDirectoryW(folder.c_str());
  return 0;
}
