// Putting back what a journal names: which journals are owed by a copy of the
// program that has ended, which of their windows are still ours to show, and
// showing them as they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "platform/desktop_port.h"

namespace hidora {

// What to do with one journal file.
enum class JournalFate {
  kRestore,  // its writer has ended: show its windows, then remove the file
  kLeave,    // its writer still runs (it owns its windows), or another version wrote it
  kDiscard,  // empty or damaged: nothing in it can be trusted; remove it
};

// `self` is the copy that reads (a running copy never restores its own file
// while it runs, but the file of an ended process with our id is not ours).
// A journal of another machine is never restored (its handles mean nothing
// here) but is removed with the damaged ones.
JournalFate FateOf(const JournalRead& read, DesktopPort& desktop, const JournalWriter& self,
                   const std::wstring& machine);

// True while the writer's process runs: the same id with the same start time.
bool WriterRunning(const JournalWriter& writer, DesktopPort& desktop);

// The entries still owed a show, bottom of the old stacking order first: the
// window exists, belongs to the process that owned it when it was hidden (id
// and start time; the executable's name when the start time could not be
// read), and is still hidden, or shown minimised when it was not minimised
// before (left so by a hide cut short). Anything else is someone else's
// window now, or shown again since.
// A copy restoring its own windows as it ends takes the visible ones too: a
// window may be between the steps of a hide it posted a moment ago (shown
// minimised), and a show posted now lands after that hide.
enum class RestoreWhich { kStillHidden, kAlsoShownNow };
std::vector<JournalEntry> PlanRestore(const Journal& journal, DesktopPort& desktop,
                                      RestoreWhich which = RestoreWhich::kStillHidden);

// Shows each window, bottom first, in its old state, without activating it
// (but for a maximised one, which cannot be shown so), and puts back its normal
// place; then places each under the window it was under
// (the old top on top when those are gone). A window whose program does not
// answer is only posted the show, so that a hung program cannot hold up the
// rest. Returns how many were shown.
std::size_t RestoreWindows(const std::vector<JournalEntry>& plan, DesktopPort& desktop);

// For the windows of a plan already shown: each one visible in its normal
// state is put back in its normal place again (a window manager may place a
// window it maps anew where it likes, a moment after the show).
void PutBackPlaces(const std::vector<JournalEntry>& plan, DesktopPort& desktop);

// One journal file as read from disk, start to end: decides its fate and, for
// the file of an ended copy, shows what it still owes. The caller removes the
// file unless the fate is kLeave. `shown` (when given) counts the windows shown.
JournalFate RestoreJournal(std::string_view bytes, DesktopPort& desktop, const JournalWriter& self,
                           const std::wstring& machine, std::size_t* shown = nullptr);

}  // namespace hidora
