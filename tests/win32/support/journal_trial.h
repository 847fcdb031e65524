// The kill trial shared by the Windows test (a few trials) and the soak bench
// (a hundred): the real Hidora.exe hides a sample program's windows (mode 1,
// the front window with its thread; mode 2, a blacklisted program) and is
// killed with TerminateProcess at a random moment, before, during or after the
// press. Its windows must come back with their places: from the guard within
// two seconds, or, with the guard killed too, from the next start.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "platform/win32/process_start_time.h"
#include "support/e2e_steps.h"
#include "support/fixture_process.h"
#include "support/hidora_process.h"
#include "support/message_pump.h"
#include "support/window_search.h"

namespace hidora::testing {

// When a process started (0 when it cannot be asked).
inline std::uint64_t ProcessCreationTime(DWORD id) {
  AutoCloseHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  return process ? ProcessStartTimeOf(process.Get()) : 0;
}

// The processes this one started: its children (the guard of a copy). A
// snapshot names each process's parent by id only, and ids are reused: a
// process whose parent ended long ago (the test world's keeper of the desktop,
// started through "start") names an id that a later process may have now. A
// child is only one that started after its parent.
inline std::vector<DWORD> ChildProcesses(DWORD parent) {
  std::vector<DWORD> children;
  const std::uint64_t parentStart = ProcessCreationTime(parent);
  if (parentStart == 0) return children;
  AutoCloseHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return children;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ParentProcessID != parent || entry.th32ProcessID == parent) continue;
    if (ProcessCreationTime(entry.th32ProcessID) >= parentStart) children.push_back(entry.th32ProcessID);
  }
  return children;
}

// Ends a process the way a task manager does and waits until it is gone.
inline bool KillProcess(DWORD id) {
  AutoCloseHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
  if (!process) return false;
  TerminateProcess(process.Get(), 9);
  return WaitForSingleObject(process.Get(), 5000) == WAIT_OBJECT_0;
}

// Whether a process has got as far as its loader (its module list is there).
// A test must not end a process before that: Wine 8's server crashes when a
// process it has just created is killed before its first thread has connected
// (the descriptor that thread then sends names no thread), and every Wine
// process of the session hangs with it.
inline bool ProcessLoaded(DWORD id) {
  AutoCloseHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id));
  if (!snapshot) return false;
  MODULEENTRY32W module{};
  module.dwSize = sizeof(module);
  return Module32FirstW(snapshot.Get(), &module) != FALSE;
}

// The copy's guard, once it can be killed: the copy starts it just after its
// window is up (or at the first press, if that comes sooner).
inline DWORD GuardOf(DWORD hidora) {
  DWORD guard = 0;
  WaitUntil(
      [&] {
        const std::vector<DWORD> children = ChildProcesses(hidora);
        guard = children.empty() ? 0 : children.front();
        return guard != 0 && ProcessLoaded(guard);
      },
      3000);
  return guard;
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct TrialCounts {
  int trials = 0;
  int restored = 0;     // every window visible again, in its place, in time
  int hiddenAtKill = 0;  // trials in which something was hidden when the kill came
  std::vector<std::string> failures;
};

// The guard restores; the guard is killed too and the next start restores;
// both are killed together inside a press of fifty windows.
enum class TrialPath { kGuard, kNextStart, kInsidePress };

// Ends the copy started to restore, and its guard.
inline void EndNextStart(HidoraProcess& hidora) {
  const DWORD guard = GuardOf(hidora.ProcessId());
  KillProcess(hidora.ProcessId());
  if (guard != 0) KillProcess(guard);
}

// Counts a trial; a failed one's windows are shown, so the next trial starts
// from a clean desktop.
inline void Count(bool back, const std::vector<HWND>& windows, TrialCounts& counts) {
  if (back) {
    ++counts.restored;
  } else {
    for (HWND w : windows) ShowWindow(w, SW_SHOWNA);
  }
}

// One trial. The sample program's windows are moved to places of their own
// first, so that "in its place" means something.
inline void RunKillTrial(TrialPath path, int index, std::mt19937& random, TrialCounts& counts) {
  const int mode = index % 2 == 0 ? 1 : 2;
  const std::wstring exe = L"trial" + std::to_wstring(index % 7) + L".exe";
  auto fail = [&](const std::string& why) {
    counts.failures.push_back("trial " + std::to_string(index) + " (mode " + std::to_string(mode) + "): " + why);
  };
  ++counts.trials;
  FixtureProcess sample(exe, {L"top:Trial Report", L"top:Trial Notes"});
  if (!sample.Ok()) return fail("sample: " + sample.Error());
  const std::vector<HWND> windows = {sample.Window(L"Trial Report"), sample.Window(L"Trial Notes")};
  std::vector<RECT> places;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const int x = 40 + static_cast<int>(random() % 300), y = 40 + static_cast<int>(random() % 200);
    SetWindowPos(windows[i], nullptr, x, y, 320 + static_cast<int>(i) * 30, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect{};
    GetWindowRect(windows[i], &rect);
    places.push_back(rect);
  }

  std::string extra = mode == 2 ? "strBlackList=" + Narrow(exe) + "\r\n" : "";
  auto hidora = std::make_unique<HidoraProcess>(Config(mode, extra));
  if (!hidora->Start(L"trial")) return fail("start: " + hidora->Error());
  const DWORD guard = GuardOf(hidora->ProcessId());
  if (guard == 0) return fail("no guard");
  if (path == TrialPath::kNextStart && !KillProcess(guard)) return fail("the guard could not be killed");
  if (mode == 1 && !MakeForeground(windows[0])) return fail("the sample never came to the front");

  // The kill: a third of the trials once the press has hidden the windows, the
  // rest at any moment of the first 400 ms after the keys (before the press
  // arrives, during it, or after it).
  const bool afterHide = random() % 3 == 0;
  const unsigned delayMs = static_cast<unsigned>(random() % (afterHide ? 150 : 400));
  if (!Press('A')) return fail("SendInput refused the keys");
  if (afterHide && !PumpUntil([&] { return !Visible(windows[0]); }, 3000)) {
    // A press lost to the window manager: press again, as a user would.
    Press('A');
    PumpUntil([&] { return !Visible(windows[0]); }, 3000);
  }
  PumpFor(delayMs);
  bool anyHidden = false;
  for (HWND w : windows) anyHidden = anyHidden || !Visible(w);
  if (!KillProcess(hidora->ProcessId())) return fail("the program could not be killed");
  const auto killed = std::chrono::steady_clock::now();
  for (HWND w : windows) anyHidden = anyHidden || !Visible(w);
  if (anyHidden) ++counts.hiddenAtKill;

  auto allBack = [&] {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      RECT now{};
      if (!Visible(windows[i]) || !GetWindowRect(windows[i], &now) || !SameRect(now, places[i])) return false;
    }
    return true;
  };
  auto describe = [&] {
    std::string text;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      RECT now{};
      GetWindowRect(windows[i], &now);
      text += std::string(i ? "; " : "") + (Visible(windows[i]) ? "visible" : "hidden") + " at " +
              std::to_string(now.left) + "," + std::to_string(now.top) + "-" + std::to_string(now.right) + "," +
              std::to_string(now.bottom) + " (was " + std::to_string(places[i].left) + "," +
              std::to_string(places[i].top) + "-" + std::to_string(places[i].right) + "," +
              std::to_string(places[i].bottom) + ")";
    }
    return text;
  };
  bool back = false;
  if (path == TrialPath::kGuard) {
    back = PumpUntil(allBack, 2000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    if (!back) fail("not back within 2 s of the kill (" + std::to_string(seconds) + " s): " + describe());
    // The guard looks a few more times before it removes the journal and ends.
    AutoCloseHandle guardProcess(OpenProcess(SYNCHRONIZE, FALSE, guard));
    if (guardProcess && WaitForSingleObject(guardProcess.Get(), 5000) != WAIT_OBJECT_0) {
      fail("the guard did not end after the restore");
      KillProcess(guard);
    }
  } else {
    // Whatever the killed copy had posted lands before the next start.
    PumpFor(300);
    if (!hidora->Start(L"trial")) return fail("restart: " + hidora->Error());
    back = PumpUntil(allBack, 2000);
    if (!back) fail("not back after the next start: " + describe());
    EndNextStart(*hidora);
  }
  Count(back, windows, counts);
}

// Ends both at once (the guard cannot act on the copy's end before it is gone
// itself) and waits until they are gone.
inline bool KillTogether(DWORD first, DWORD second) {
  AutoCloseHandle a(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, first));
  AutoCloseHandle b(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, second));
  if (!a || !b) return false;
  TerminateProcess(a.Get(), 9);
  TerminateProcess(b.Get(), 9);
  return WaitForSingleObject(a.Get(), 5000) == WAIT_OBJECT_0 && WaitForSingleObject(b.Get(), 5000) == WAIT_OBJECT_0;
}

// One trial of a kill inside a press: fifty blacklisted windows, the copy and
// its guard killed together at a random moment after the first window went
// and (where the moment allows) before the last; the next start must bring
// back every window that was hidden, in its place. Counts in hiddenAtKill the
// trials whose kill came with some windows hidden and some not.
inline void RunInsidePressTrial(int index, std::mt19937& random, TrialCounts& counts) {
  constexpr int kWindows = 50;
  const std::wstring exe = L"press" + std::to_wstring(index % 7) + L".exe";
  auto fail = [&](const std::string& why) {
    counts.failures.push_back("trial " + std::to_string(index) + " (inside a press): " + why);
  };
  ++counts.trials;
  FixtureProcess sample(exe, {L"many:" + std::to_wstring(kWindows) + L":Press window "});
  if (!sample.Ok()) return fail("sample: " + sample.Error());
  const std::vector<HWND> windows = sample.AllWindows();
  if (windows.size() != kWindows) return fail("the sample made " + std::to_string(windows.size()) + " windows");
  std::vector<RECT> places(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) GetWindowRect(windows[i], &places[i]);

  auto hidora = std::make_unique<HidoraProcess>(Config(2, "strBlackList=" + Narrow(exe) + "\r\n"));
  if (!hidora->Start(L"trial")) return fail("start: " + hidora->Error());
  const DWORD guard = GuardOf(hidora->ProcessId());
  if (guard == 0) return fail("no guard");
  auto hiddenCount = [&] {
    int hidden = 0;
    for (HWND w : windows) hidden += Visible(w) ? 0 : 1;
    return hidden;
  };
  if (!Press('A')) return fail("SendInput refused the keys");
  // The first hide, then a random wait of up to a few milliseconds (the whole
  // press takes some tens of them), spinning so as not to oversleep.
  if (!WaitUntil([&] { return hiddenCount() > 0; }, 3000)) return fail("the press hid nothing");
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 20000);
  while (std::chrono::steady_clock::now() < until) {
  }
  const int hiddenBefore = hiddenCount();
  if (!KillTogether(guard, hidora->ProcessId())) return fail("the copy and its guard could not be killed");
  const int hiddenAfter = hiddenCount();
  if (hiddenBefore > 0 && hiddenBefore < kWindows) ++counts.hiddenAtKill;

  // Whatever the killed copy had posted lands before the next start.
  PumpFor(300);
  auto allBack = [&] {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      RECT now{};
      if (!Visible(windows[i]) || !GetWindowRect(windows[i], &now) || !SameRect(now, places[i])) return false;
    }
    return true;
  };
  if (!hidora->Start(L"trial")) return fail("restart: " + hidora->Error());
  const bool back = PumpUntil(allBack, 3000);
  if (!back) {
    fail(std::to_string(hiddenCount()) + " of " + std::to_string(kWindows) +
         " windows not back after the next start (" + std::to_string(hiddenBefore) + " hidden at the kill, " +
         std::to_string(hiddenAfter) + " just after)");
  }
  EndNextStart(*hidora);
  Count(back, windows, counts);
}

inline TrialCounts RunKillTrials(TrialPath path, int trials, unsigned seed) {
  std::mt19937 random(seed);
  TrialCounts counts;
  for (int i = 0; i < trials; ++i) {
    if (path == TrialPath::kInsidePress) {
      RunInsidePressTrial(i, random, counts);
    } else {
      RunKillTrial(path, i, random, counts);
    }
  }
  return counts;
}

}  // namespace hidora::testing
