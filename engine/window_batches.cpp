#include "engine/window_batches.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/program_names.h"
#include "engine/screen_place.h"

namespace hidora {

namespace {

// Owner chains are short; the bound guards against one that loops because
// handles were recycled while it was being climbed.
constexpr int kMaxOwnerClimb = 64;
// The same for the chain of windows each was under, climbed past the windows
// of a show still on their way.
constexpr int kMaxAboveClimb = 64;

// The placement is left to be read right before the window's hide goes out.
HiddenWindowRecord TakeRecord(CHidingEngine& engine, WindowHandle window, WindowHandle hiddenWith) {
  HiddenWindowRecord record;
  record.window = window;
  record.process = WindowProcess(engine, window);
  const int place = PressZOrder(engine, window);
  // A window the enumeration did not meet (created since) counts as the lowest.
  record.zOrder = place >= 0 ? place : static_cast<int>(engine.globals.pressWindows.size());
  record.above = PressWindowAbove(engine, window);
  record.hiddenWith = hiddenWith;
  record.title = TitleReadThisPress(engine, window);
  if (engine.ports.journal != nullptr && MadeByFrameHost(engine, window)) {
    record.programName = WindowProgramName(engine, window, kFrameHostName);
  }
  return record;
}

// The first window's hide goes out alone, as soon as it is read and written
// to the journal: the programs are then at work while the rest are read, and
// a press ends when they are through. The next groups grow to a steady size,
// so that hides keep going out while the rest are read (with groups that only
// grew, the last one held most of the windows until the end of the reading,
// while a program that hides faster than windows are read sat idle), and
// beyond it with what has gone already: a journal write holds every window
// so far, and the writes must stay few on a desktop of hundreds of windows.
constexpr std::size_t kFirstHideGroup = 1;
constexpr std::size_t kHideGroupGrowth = 4;
constexpr std::size_t kSteadyHideGroup = 8;
constexpr std::size_t kPostedPerGroup = 4;  // a group is at least a quarter of the hides posted so far

void Keep(CHidingEngine& engine, const HiddenWindowRecord& record) {
  engine.globals.hiddenRecords[record.window] = record;
  ++engine.globals.hiddenGeneration;
}

const HiddenWindowRecord* FindRecord(CHidingEngine& engine, WindowHandle window) {
  auto found = engine.globals.hiddenRecords.find(window);
  return found == engine.globals.hiddenRecords.end() ? nullptr : &found->second;
}

}  // namespace

// --- Hiding ----------------------------------------------------------------------

HideBatch::HideBatch(CHidingEngine& engine) : engine_(engine), groupSize_(kFirstHideGroup) {}

// Nothing may leave a destructor: a throw here (the journal write, a port)
// would end the program (std::terminate) with windows hidden and nobody left
// to show them. The hides that went out stay out, their windows are listed
// for the next press to show, and a failure drops only the rest.
HideBatch::~HideBatch() {
  try {
    Run();
  } catch (...) {
  }
}

void HideBatch::Add(WindowHandle window, const ShowSequence& sequence) {
  if (!hiddenWith_.emplace(window, window).second) return;
  ownersToSearch_ = true;
  HiddenWindowRecord record = TakeRecord(engine_, window, 0);
  const std::span<const int> commands = CommandsFor(engine_, window, sequence);
  record.hiddenMinimised = std::find(commands.begin(), commands.end(), kSwMinimize) != commands.end();
  pending_.push_back({record, commands});
}

void HideBatch::AddAndPostWhenReady(WindowHandle window, const ShowSequence& sequence) {
  Add(window, sequence);
  if (pending_.size() >= groupSize_) PostGroup(pending_.size());
}

void HideBatch::AddOwnedWindows() {
  DesktopPort& desktop = engine_.ports.desktop;
  const EngineGlobals& g = engine_.globals;
  // Owned windows of owned windows lead through them to the same hidden window.
  std::unordered_set<ThreadId> threads;
  for (const auto& [window, hiddenWith] : hiddenWith_) {
    if (hiddenWith == window) threads.insert(WindowThread(engine_, window));
  }
  threads.erase(0);

  for (ThreadId thread : threads) {
    // In any order: the climb up each owner chain finds the hidden window
    // whether or not the owners between were met first.
    for (const WindowHandle window : PressThreadWindows(engine_, thread)) {
      if (hiddenWith_.count(window) != 0 || window == g.g_hMainWnd) continue;
      // Visibility first: most of a thread's other windows are hidden ones,
      // and what the press noted of them costs nothing to ask.
      if (!PressVisible(engine_, window)) continue;
      WindowHandle hiddenWith = 0;
      WindowHandle owner = desktop.GetOwner(window);
      for (int step = 0; owner != 0 && step < kMaxOwnerClimb; ++step) {
        auto found = hiddenWith_.find(owner);
        if (found != hiddenWith_.end()) {
          hiddenWith = found->second;
          break;
        }
        owner = desktop.GetOwner(owner);
      }
      if (hiddenWith == 0) continue;
      hiddenWith_[window] = hiddenWith;
      pending_.push_back({TakeRecord(engine_, window, hiddenWith), kHideOnly});
    }
  }
}

void HideBatch::PostGroup(std::size_t count) {
  DesktopPort& desktop = engine_.ports.desktop;
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.record.zOrder > b.record.zOrder; });
  count = std::min(count, pending_.size());
  for (std::size_t i = 0; i < count; ++i) {
    HiddenWindowRecord& record = pending_[i].record;
    desktop.GetWindowPlacement(record.window, record.placement);
    Keep(engine_, record);
  }
  // Written before any window of the group goes: if this process dies in the
  // middle of the hide, whoever reads the journal knows every window that may
  // be hidden.
  ReportHiddenWindows(engine_);
  // The hides change what was noted of visibility.
  ForgetPressVisibility(engine_.globals);
  for (std::size_t i = 0; i < count; ++i) {
    const HiddenWindowRecord& record = pending_[i].record;
    for (int command : pending_[i].commands) desktop.ShowWindowAsync(record.window, command);
    if (record.hiddenWith == 0) engine_.globals.hidesToConfirm.push_back(record.window);
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  posted_ += count;
  groupSize_ = std::max(std::min(groupSize_ * kHideGroupGrowth, kSteadyHideGroup), posted_ / kPostedPerGroup);
}

void HideBatch::Run() {
  if (ownersToSearch_) AddOwnedWindows();
  ownersToSearch_ = false;
  while (!pending_.empty()) PostGroup(groupSize_);
}

// --- Showing ---------------------------------------------------------------------

// As for the hides: the windows shown so far stay shown, and a failure (a port,
// an after-show step) must not end the program while others are still hidden.
ShowBatch::~ShowBatch() {
  try {
    Run();
  } catch (...) {
  }
}

void ShowBatch::Add(WindowHandle window, const ShowSequence& sequence) {
  pending_.push_back({window, CommandsFor(engine_, window, sequence)});
}

void ShowBatch::Add(WindowHandle window, std::span<const int> commands) { pending_.push_back({window, commands}); }

bool ShowBatch::ShowOne(const Pending& pending) {
  DesktopPort& desktop = engine_.ports.desktop;
  const WindowHandle window = pending.window;
  const HiddenWindowRecord* record = FindRecord(engine_, window);
  // Commands are sent and waited for when the program answers and has carried
  // out its hide. Otherwise they are posted: a program that does not answer
  // holds up nothing, and posted commands queue up behind a hide still waiting
  // in the program's queue (a sent command would overtake it).
  bool wait = ProgramAnswers(engine_, window);
  WindowPlacement now;
  auto hideCarriedOut = [&] {
    return !desktop.IsWindowVisible(window) && desktop.GetWindowPlacement(window, now) &&
           (!record->hiddenMinimised || now.Minimized());
  };
  if (wait && record != nullptr) {
    wait = hideCarriedOut();
    // In the middle of the minimise step the window is already minimised but
    // not yet shown, which looks like the end of hide, minimise, hide. The
    // program answers only between two commands: after its answer, a window
    // still hidden and minimised has had its last hide.
    if (wait && record->hiddenMinimised) wait = desktop.IsResponding(window) && hideCarriedOut();
  }
  auto send = [&](int command) {
    if (wait) {
      desktop.ShowWindow(window, command);
    } else {
      desktop.ShowWindowAsync(window, command);
    }
  };
  // Where it comes back: where it was, unless no monitor shows that place now.
  WindowPlacement target = record != nullptr ? record->placement : WindowPlacement{};
  const bool moved = record != nullptr && wait && PutOnAMonitor(desktop, target);
  if (record != nullptr && record->placement.Minimized()) {
    // It was minimised when it was hidden: it goes back to the taskbar, not
    // in front of the user.
    send(kSwShowMinNoActive);
    if (moved) {
      target.showCmd = kSwShowMinNoActive;
      desktop.SetWindowPlacement(window, target);
    }
    return wait;
  }
  desktop.SetForegroundWindow(window);
  for (int command : pending.commands) send(command);
  if (record == nullptr) return wait;
  const WindowPlacement& saved = record->placement;
  if (!wait) {
    // Its state cannot be read back without waiting: maximise it again in any
    // case (some sequences bring a hidden maximised window back at its normal
    // size, such as show normal after a plain hide).
    if (saved.Maximized()) send(kSwShowMaximized);
    return wait;
  }
  if (!desktop.GetWindowPlacement(window, now)) return wait;
  if (saved.Maximized() && !now.Maximized()) send(kSwShowMaximized);
  if (!saved.Maximized() && now.Maximized()) send(kSwRestore);
  if (saved.Maximized() && moved) {
    // Maximised again on the monitor its normal place is on now.
    target.showCmd = kSwShowMaximized;
    desktop.SetWindowPlacement(window, target);
  }
  if (!saved.Maximized() && now.normalPosition != target.normalPosition) {
    target.showCmd = kSwShowNoActivate;
    desktop.SetWindowPlacement(window, target);
  }
  return wait;
}

void ShowBatch::Run() {
  if (pending_.empty()) return;
  // Taken off the batch first: after a failure in the middle, the destructor
  // must not show the same windows again.
  std::vector<Pending> batch = std::exchange(pending_, {});
  DesktopPort& desktop = engine_.ports.desktop;
  EngineGlobals& g = engine_.globals;
  ForgetPressVisibility(g);
  auto zOrderOf = [&](WindowHandle window) {
    const HiddenWindowRecord* record = FindRecord(engine_, window);
    return record != nullptr ? record->zOrder : -1;
  };
  // Bottom first, so that the window that was on top comes back on top.
  std::stable_sort(batch.begin(), batch.end(),
                   [&](const Pending& a, const Pending& b) { return zOrderOf(a.window) > zOrderOf(b.window); });

  std::unordered_set<WindowHandle> showing;
  for (const Pending& pending : batch) showing.insert(pending.window);
  // The owned windows hidden with each window shown, bottom first.
  std::unordered_map<WindowHandle, std::vector<const HiddenWindowRecord*>> ownedBy;
  for (const auto& [window, record] : g.hiddenRecords) {
    if (record.hiddenWith != 0 && showing.count(record.hiddenWith) != 0) ownedBy[record.hiddenWith].push_back(&record);
  }
  for (auto& [owner, owned] : ownedBy) {
    std::sort(owned.begin(), owned.end(), [](auto* a, auto* b) { return a->zOrder > b->zOrder; });
  }

  // Every window shown, with its owned windows.
  std::vector<Shown> shown;
  for (const Pending& pending : batch) {
    const bool waited = ShowOne(pending);
    ++g.windowsShown;
    if (const HiddenWindowRecord* ownerRecord = FindRecord(engine_, pending.window)) {
      shown.push_back({ownerRecord, waited});
    }
    // Its owned windows follow it, as they were, without taking the focus.
    auto owned = ownedBy.find(pending.window);
    if (owned != ownedBy.end()) {
      for (const HiddenWindowRecord* record : owned->second) {
        if (!desktop.IsWindow(record->window)) continue;
        if (waited) {
          desktop.ShowWindow(record->window, kSwShowNa);
        } else {
          desktop.ShowWindowAsync(record->window, kSwShowNa);
        }
        shown.push_back({record, waited});
      }
    }
    if (afterShow_) afterShow_(pending.window);
  }
  PutBackInTheZOrder(shown);
}

void ShowBatch::PutBackInTheZOrder(std::vector<Shown>& shown) {
  DesktopPort& desktop = engine_.ports.desktop;
  // Showing brought each window to the top; each goes back under the window it
  // was under, top first, so that the window it goes under is in its place
  // already. The placements are waited for where the program answers: posted
  // to several programs at once, they are carried out in whatever order the
  // programs get to them, and a window placed under one that has not moved yet
  // ends where that one is now, not where it goes (a maximised window that goes
  // under a hidden window of its own program ended at the bottom whenever the
  // program of the window under it came first).
  std::sort(shown.begin(), shown.end(),
            [](const Shown& a, const Shown& b) { return a.record->zOrder < b.record->zOrder; });
  std::unordered_set<WindowHandle> onTheirWay;
  for (const Shown& item : shown) {
    if (!item.waited) onTheirWay.insert(item.record->window);
  }
  for (const Shown& item : shown) {
    const HiddenWindowRecord& record = *item.record;
    if (!item.waited) {
      // Carried out behind its show commands, once its program reads its queue.
      if (record.above != 0 && record.above != record.window && desktop.IsWindow(record.above)) {
        desktop.PlaceBelowAsync(record.window, record.above);
      }
      continue;
    }
    // A window still on its way is not where it goes: the window goes under
    // the nearest window above it that is (the top when there is none).
    WindowHandle above = record.above;
    bool passedOne = false;
    for (int step = 0; above != 0 && onTheirWay.count(above) != 0 && step < kMaxAboveClimb; ++step) {
      const HiddenWindowRecord* aboveRecord = FindRecord(engine_, above);
      above = aboveRecord != nullptr ? aboveRecord->above : 0;
      passedOne = true;
    }
    if (above == 0 ? passedOne : above != record.window && desktop.IsWindow(above)) {
      desktop.PlaceBelow(record.window, above);
    }
  }
}

// --- The records -------------------------------------------------------------------

bool ShownNow(CHidingEngine& engine, WindowHandle window) {
  DesktopPort& desktop = engine.ports.desktop;
  if (!PressVisible(engine, window)) return false;
  const HiddenWindowRecord* record = FindRecord(engine, window);
  if (record == nullptr || !record->hiddenMinimised || record->placement.Minimized() ||
      !engine.globals.g_lstHidden.Contains(window)) {
    return true;
  }
  WindowPlacement now;
  return !(desktop.GetWindowPlacement(window, now) && now.Minimized());
}

void ReportHiddenWindows(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  if (g.hiddenGeneration == g.journaledGeneration) return;
  if (engine.ports.journal == nullptr) {
    g.journaledGeneration = g.hiddenGeneration;
    return;
  }
  std::vector<HiddenWindowRecord> owed;
  owed.reserve(g.hiddenRecords.size());
  for (const auto& [window, record] : g.hiddenRecords) owed.push_back(record);
  std::sort(owed.begin(), owed.end(), [](const HiddenWindowRecord& a, const HiddenWindowRecord& b) {
    return a.zOrder != b.zOrder ? a.zOrder < b.zOrder : a.window < b.window;
  });
  // A journal that throws is taken as a write that failed: the press goes on
  // (a hide still goes out, as after a store that could not write) and the
  // next report tries again. The reports run in destructors too (a batch, the
  // end of a press), where a throw would end the program.
  try {
    engine.ports.journal->Record(owed);
    g.journaledGeneration = g.hiddenGeneration;
  } catch (...) {
  }
}

void ForgetClosedWindows(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  for (WindowHandle window : g.g_lstHidden.Items()) {
    if (!engine.ports.desktop.IsWindow(window)) g.g_lstHidden.Remove(window);
  }
}

void ForgetShownRecords(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  const std::size_t erased = std::erase_if(g.hiddenRecords, [&](const auto& item) {
    const HiddenWindowRecord& record = item.second;
    return !g.g_lstHidden.Contains(record.hiddenWith != 0 ? record.hiddenWith : record.window);
  });
  if (erased != 0) ++g.hiddenGeneration;
}

void ShowEveryHiddenWindow(CHidingEngine& engine, int command) {
  EngineGlobals& g = engine.globals;
  const int commands[] = {command};
  {
    ShowBatch batch(engine);
    for (WindowHandle window : g.g_lstHidden.Items()) {
      if (engine.ports.desktop.IsWindow(window)) batch.Add(window, commands);
    }
    batch.Run();
  }
  g.g_lstHidden.RemoveAll();
  ForgetShownRecords(engine);
  ReportHiddenWindows(engine);
}

}  // namespace hidora
