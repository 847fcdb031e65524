// The kill soak: a hundred trials of each path (the guard; the guard killed
// too and the next start; both killed together inside a press of fifty
// windows, the next start restoring), the real Hidora.exe killed at a random moment
// around a press in modes 1 and 2. Prints restored/trials for each path, how
// many trials had something hidden at the kill, and every failure. About four
// minutes per hundred trials of a path.
//   wine_journal_trial_bench.exe [trials per path] [seed] [guard|next|press]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/journal_trial.h"

namespace {

using hidora::testing::RunKillTrials;
using hidora::testing::TrialCounts;
using hidora::testing::TrialPath;

void Report(const char* name, const TrialCounts& counts) {
  std::printf("journal kill trials, %s: restored %d/%d (something hidden at the kill in %d)\n", name,
              counts.restored, counts.trials, counts.hiddenAtKill);
  for (const std::string& failure : counts.failures) std::printf("  %s\n", failure.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 100;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : GetTickCount();
  std::printf("journal kill trials: %d per path, seed %u\n", trials, seed);
  const std::string only = argc > 3 ? argv[3] : "";
  TrialCounts guard, nextStart;
  if (only.empty() || only == "guard") {
    guard = RunKillTrials(TrialPath::kGuard, trials, seed);
    Report("the guard", guard);
  }
  if (only.empty() || only == "next") {
    nextStart = RunKillTrials(TrialPath::kNextStart, trials, seed + 1);
    Report("the next start", nextStart);
  }
  if (only.empty() || only == "press") {
    const TrialCounts inside = RunKillTrials(TrialPath::kInsidePress, trials, seed + 2);
    std::printf("journal kill trials, inside a press of 50 windows (copy and guard killed together): restored %d/%d "
                "(killed between the first and the last hide in %d)\n",
                inside.restored, inside.trials, inside.hiddenAtKill);
    for (const std::string& failure : inside.failures) std::printf("  %s\n", failure.c_str());
    std::fflush(stdout);
  }
  // A measurement, not a gate: the counts above are the result, and the
  // benchmarks after this one still run.
  return 0;
}
