#include "journal/journal_restore.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/text_case.h"
#include "engine/screen_place.h"

namespace hidora {

namespace {

void PutBackPlace(const JournalEntry& entry, DesktopPort& desktop) {
  WindowPlacement placement = entry.record.placement;
  const WindowRect& rect = placement.normalPosition;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // A place no monitor shows now (one was unplugged) moves onto the nearest.
  const bool moved = PutOnAMonitor(desktop, placement);
  if (placement.Minimized() || placement.Maximized()) {
    // Its normal place matters when it is restored: it is set only when it
    // would otherwise come back off every screen.
    if (!moved) return;
    placement.showCmd = placement.Minimized() ? kSwShowMinNoActive : kSwShowMaximized;
  } else {
    placement.showCmd = kSwShowNoActivate;
  }
  desktop.SetWindowPlacement(entry.record.window, placement);
}

// Whether the window's process (or, for a Store app's frame, the app in it)
// has the name the journal gives it.
bool NamedForItsProgram(const JournalEntry& entry, ProcessId owner, DesktopPort& desktop) {
  if (entry.exeName.empty()) return false;
  if (EqualsIgnoreCase(desktop.FirstModuleName(owner), entry.exeName)) return true;
  const ProcessId app = desktop.FramedAppProcess(entry.record.window);
  return app != 0 && EqualsIgnoreCase(desktop.FirstModuleName(app), entry.exeName);
}

bool LeftMinimisedByACutHide(const JournalEntry& entry, DesktopPort& desktop) {
  WindowPlacement now;
  return !entry.record.placement.Minimized() && desktop.GetWindowPlacement(entry.record.window, now) &&
         now.Minimized();
}

}  // namespace

bool WriterRunning(const JournalWriter& writer, DesktopPort& desktop) {
  if (writer.process == 0) return false;
  const std::uint64_t started = desktop.ProcessStartTime(writer.process);
  return started != 0 && started == writer.startTime;
}

JournalFate FateOf(const JournalRead& read, DesktopPort& desktop, const JournalWriter& self,
                   const std::wstring& machine) {
  switch (read.status) {
    case JournalReadStatus::kOk:
      break;
    case JournalReadStatus::kOtherVersion:
      return JournalFate::kLeave;
    case JournalReadStatus::kEmpty:
    case JournalReadStatus::kCorrupt:
      return JournalFate::kDiscard;
  }
  const Journal& journal = read.journal;
  if (journal.writer == self) return JournalFate::kLeave;
  if (!EqualsIgnoreCase(journal.machine, machine)) return JournalFate::kDiscard;
  if (WriterRunning(journal.writer, desktop)) return JournalFate::kLeave;
  return JournalFate::kRestore;
}

std::vector<JournalEntry> PlanRestore(const Journal& journal, DesktopPort& desktop, RestoreWhich which) {
  std::vector<JournalEntry> plan;
  std::unordered_set<WindowHandle> seen;
  for (const JournalEntry& entry : journal.entries) {
    const HiddenWindowRecord& record = entry.record;
    if (!seen.insert(record.window).second) continue;
    if (!desktop.IsWindow(record.window)) continue;
    const ProcessId owner = desktop.GetWindowProcessId(record.window);
    if (owner == 0 || owner != record.process) continue;
    // An id alone could be a new process that was given the id of the old one.
    if (entry.processStartTime != 0) {
      if (desktop.ProcessStartTime(owner) != entry.processStartTime) continue;
    } else if (!NamedForItsProgram(entry, owner, desktop)) {
      continue;
    }
    // Shown since (by its program or by the user): nothing to do. But for one
    // on the taskbar that was not minimised before its hide: the copy ended
    // between the minimise step of its hide and the last hide.
    if (which == RestoreWhich::kStillHidden && desktop.IsWindowVisible(record.window) &&
        !LeftMinimisedByACutHide(entry, desktop)) {
      continue;
    }
    plan.push_back(entry);
  }
  std::stable_sort(plan.begin(), plan.end(), [](const JournalEntry& a, const JournalEntry& b) {
    return a.record.zOrder > b.record.zOrder;
  });
  return plan;
}

std::size_t RestoreWindows(const std::vector<JournalEntry>& plan, DesktopPort& desktop) {
  // Each window put back, and whether its program answered (its show was waited for).
  std::vector<std::pair<const JournalEntry*, bool>> shown;
  for (const JournalEntry& entry : plan) {
    const WindowHandle window = entry.record.window;
    const WindowPlacement& saved = entry.record.placement;
    if (!desktop.IsWindow(window)) continue;
    // The state the window had before the hide, whatever state it was hidden
    // in (a hide may minimise it first, to move the activation once). Only a
    // maximised window cannot be shown in its state without being activated.
    const int show = saved.Minimized() ? kSwShowMinNoActive : saved.Maximized() ? kSwShowMaximized : kSwShowNoActivate;
    const bool answers = desktop.IsResponding(window);
    shown.emplace_back(&entry, answers);
    if (!answers) {
      // The show waits in the program's queue; nothing here waits on it.
      desktop.ShowWindowAsync(window, show);
      continue;
    }
    desktop.ShowWindow(window, show);
    // Hiding leaves a window's placement alone, but its program may have moved
    // it meanwhile: a window in its normal state is put back in its place.
    PutBackPlace(entry, desktop);
  }
  // Then the stacking order, top first: each window under the one it was under,
  // or, when that one is gone, under the window put back before it (the first
  // on top). Each placement is waited for where the program answers, so that
  // the next window finds the one it goes under in its place: placements
  // posted to several programs are carried out in any order.
  WindowHandle previous = 0;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const WindowHandle window = it->first->record.window;
    const WindowHandle above = it->first->record.above;
    const WindowHandle under = above != 0 && above != window && desktop.IsWindow(above) ? above : previous;
    if (it->second) {
      desktop.PlaceBelow(window, under);
    } else {
      desktop.PlaceBelowAsync(window, under);
    }
    previous = window;
  }
  return shown.size();
}

void PutBackPlaces(const std::vector<JournalEntry>& plan, DesktopPort& desktop) {
  for (const JournalEntry& entry : plan) {
    if (desktop.IsWindowVisible(entry.record.window) && desktop.IsResponding(entry.record.window)) {
      PutBackPlace(entry, desktop);
    }
  }
}

JournalFate RestoreJournal(std::string_view bytes, DesktopPort& desktop, const JournalWriter& self,
                           const std::wstring& machine, std::size_t* shown) {
  if (shown != nullptr) *shown = 0;
  const JournalRead read = ParseJournal(bytes);
  const JournalFate fate = FateOf(read, desktop, self, machine);
  if (fate != JournalFate::kRestore) return fate;
  const std::size_t count = RestoreWindows(PlanRestore(read.journal, desktop), desktop);
  if (shown != nullptr) *shown = count;
  return fate;
}

}  // namespace hidora
