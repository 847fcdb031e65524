// How the cost of one press grows with the number of windows, in every mode, on
// the in-memory desktop. A press must stay linear: ten times the windows may
// cost at most about ten times the time. After the table, one line per mode
// gives time(10,000 windows) / time(1,000 windows) for the hide press.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "engine/hiding_engine.h"
#include "engine/title_association.h"
#include "platform/fake/fake_desktop.h"

namespace hidora {
namespace {

// Ports that cost nothing, so that the figures are the engine's own.
class QuietPrompts : public PromptPort {
 public:
  int AskPassword(const std::wstring&) override { return kIdOk; }
  void ShowTip(const std::wstring&) override {}
};
class QuietTray : public TrayIconOps {
 public:
  void SnapshotButtons() override {}
  void SetProcessIconVisible(WindowHandle, bool) override {}
  int HasVisibleIcon(WindowHandle) override { return 0; }
  void SetVolumeIconVisible(bool) override {}
};
class QuietMixer : public MixerPort {
 public:
  int GetMute() override { return 0; }
  int SetMute(int) override { return 1; }
};

// 1,000 and 10,000 windows make 125 and 1,250 processes: with 25 program names
// each name runs 5 and 50 times, so every mode has ten times the work to do at
// ten times the windows.
constexpr int kProgramNames = 25;
constexpr int kWindowsPerThread = 4;
constexpr int kThreadsPerProcess = 2;

// A desktop of `count` windows: processes of two threads with four windows each
// (a titled main window, a titled owned popup, an untitled hidden window and a
// titled hidden helper), spread over 25 program names, plus this program.
struct BenchDesktop {
  explicit BenchDesktop(int mode, int count) {
    const ProcessId self = desktop.AddProcess(L"Hidora.exe");
    engine.globals.g_hMainWnd = desktop.AddWindow(desktop.AddThread(self), L"Hidora");
    ProcessId process = 0;
    ThreadId thread = 0;
    WindowHandle main = 0;
    for (int i = 0; i < count; ++i) {
      const int program = i / (kWindowsPerThread * kThreadsPerProcess);
      const std::wstring app = L"App" + std::to_wstring(program % kProgramNames);
      if (i % (kWindowsPerThread * kThreadsPerProcess) == 0) process = desktop.AddProcess(app + L".exe");
      if (i % kWindowsPerThread == 0) thread = desktop.AddThread(process);
      switch (i % kWindowsPerThread) {
        case 0:
          main = desktop.AddWindow(thread, L"Document " + std::to_wstring(i) + L" - " + app);
          if (foreground == 0) foreground = main;
          break;
        case 1:
          desktop.AddWindow(thread, L"Options - " + app, {.owner = main});
          break;
        case 2:
          desktop.AddWindow(thread, L"", {.visible = false});
          break;
        default:
          desktop.AddWindow(thread, L"Helper", {.visible = false});
          break;
      }
    }
    config.nAttachType = AttachModeFromStored(mode);
    config.bHideTrayIcon = 1;
    config.bAutoMute = 1;
    // A fifth of the programs in modes 2 and 4, a quarter in modes 0 and 3
    // (App2 and App20-24 for the keyword), the foreground thread's windows in
    // mode 1.
    for (int k = 1; k <= 5; ++k) config.strBlackList += L"app" + std::to_wstring(k) + L".exe;";
    config.strWhiteList = L"hidora.exe";
    for (int k = 0; k < 20; ++k) config.strWhiteList += L";App" + std::to_wstring(k) + L".exe";
    engine.globals.g_strKeyList = L"app2;";
    if (mode == 0) AssociateByTitle(engine, L"app2");
    if (foreground != 0) desktop.SetForegroundWindow(foreground);
  }

  FakeDesktop desktop;
  QuietPrompts prompts;
  QuietTray tray;
  QuietMixer mixer;
  CConfigInfo config;
  CHidingEngine engine{EnginePorts{desktop, prompts, tray, mixer}, config};
  WindowHandle foreground = 0;
};

// Seconds per hide press, by mode and number of windows, for the scaling lines
// (the fastest of the repetitions).
std::map<std::pair<int, int>, double> g_hideSeconds;

double TimedPress(CHidingEngine& engine) {
  const auto start = std::chrono::steady_clock::now();
  engine.OnHotKey(kIdMainKey);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every iteration is a hide press and the show press after it, so the desktop
// is back where it started. The time column is the pair; the counters split it.
void HideThenShow(benchmark::State& state, int mode) {
  const int count = static_cast<int>(state.range(0));
  BenchDesktop bench(mode, count);
  double hideTotal = 0;
  double showTotal = 0;
  std::size_t hiddenPerPress = 0;
  std::size_t callsPerHide = 0;
  for (auto _ : state) {
    const std::size_t callsBefore = bench.desktop.PortCallCount();
    const double hide = TimedPress(bench.engine);
    callsPerHide = bench.desktop.PortCallCount() - callsBefore;
    hiddenPerPress = bench.engine.globals.g_lstHidden.GetCount();
    const double show = TimedPress(bench.engine);
    state.SetIterationTime(hide + show);
    hideTotal += hide;
    showTotal += show;
    bench.desktop.ClearRecords();
  }
  const auto iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.counters["hide_us"] = hideTotal / iterations * 1e6;
  state.counters["show_us"] = showTotal / iterations * 1e6;
  state.counters["hidden"] = static_cast<double>(hiddenPerPress);
  state.counters["hide_calls"] = static_cast<double>(callsPerHide);  // desktop port calls of one hide press
  // Repetitions keep their fastest run: the machine is shared, and the slower
  // runs measure the neighbours.
  const double perPress = hideTotal / iterations;
  auto [entry, added] = g_hideSeconds.emplace(std::make_pair(mode, count), perPress);
  if (!added && perPress < entry->second) entry->second = perPress;
}

void RegisterAll() {
  for (int mode = 0; mode <= 4; ++mode) {
    const std::string name = "hide_then_show/mode" + std::to_string(mode);
    benchmark::RegisterBenchmark(name.c_str(), [mode](benchmark::State& s) { HideThenShow(s, mode); })
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime()
        ->MinTime(0.1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
}

void PrintScaling() {
  for (int mode = 0; mode <= 4; ++mode) {
    const auto small = g_hideSeconds.find({mode, 1000});
    const auto large = g_hideSeconds.find({mode, 10000});
    if (small == g_hideSeconds.end() || large == g_hideSeconds.end() || small->second <= 0) continue;
    std::printf("scaling mode=%d ratio=%.2f\n", mode, large->second / small->second);
  }
}

}  // namespace
}  // namespace hidora

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  hidora::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  hidora::PrintScaling();
  benchmark::Shutdown();
  return 0;
}
