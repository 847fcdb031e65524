// What keeps a hidden window from being lost when the program ends without
// showing it: the restore of ended copies' journals at start, the guard process
// that watches a running copy, the rescue command, and the last-moment restore
// of a copy that crashes.
#pragma once

#include <cstddef>

#include "app/guard_command_line.h"
#include "journal/journal_keeper.h"

namespace hidora {

// Shows what the journals of ended copies still owe and removes those journals;
// the journals of running copies (and of another version) are left alone.
// Returns how many windows were shown.
std::size_t RestoreEndedCopies();

// Runs a helper: "--guard <pid>" waits for that copy to end and restores what
// its journal still names; "--restore-all" restores every ended copy's journal.
// Returns the process's exit code.
int RunHelper(const HelperCommand& command);

// Starts "<this executable> --guard <this process>"; false when it could not be
// started (the program runs on without it: the next start restores instead).
bool StartGuard();

// On an unhandled exception (any thread) or a call to std::terminate, the
// windows the keeper's journal names are shown before the process ends.
void InstallCrashRestore(JournalKeeper& keeper, JournalStore& store);
// The keeper is going away: a later crash has nothing to restore.
void RemoveCrashRestore();

// Shows, without activating them, the windows this copy's own journal names,
// and removes it: the copy is going away without its close path (the session
// ends).
void RestoreOwnJournal(JournalKeeper& keeper);

}  // namespace hidora
