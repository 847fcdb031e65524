// Any bytes as a journal file: the reader refuses or accepts them whole, what
// it accepts is within its limits and writes back to a text that reads the
// same, and planning a restore from it on an in-memory desktop never shows a
// window that is not hidden by a process the journal names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/journal_format.h"
#include "journal/journal_restore.h"
#include "platform/fake/fake_desktop.h"

namespace {

using namespace hidora;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameEntries(const Journal& a, const Journal& b) {
  if (a.entries.size() != b.entries.size() || !(a.writer == b.writer) || a.machine != b.machine) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const JournalEntry& x = a.entries[i];
    const JournalEntry& y = b.entries[i];
    if (x.record.window != y.record.window || x.record.process != y.record.process ||
        x.record.zOrder != y.record.zOrder || x.record.hiddenWith != y.record.hiddenWith ||
        x.record.above != y.record.above ||
        !(x.record.placement == y.record.placement) || x.processStartTime != y.processStartTime ||
        x.exeName != y.exeName || x.title != y.title) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const JournalRead read = ParseJournal(bytes);
  if (read.status != JournalReadStatus::kOk) {
    Check(read.journal.entries.empty());
    return 0;
  }
  const Journal& journal = read.journal;
  Check(journal.entries.size() <= kJournalMaxWindows);
  Check(journal.machine.size() <= kJournalMaxNameChars);
  for (const JournalEntry& entry : journal.entries) {
    Check(entry.record.window != 0 && entry.record.process != 0 && entry.record.zOrder >= 0);
    Check(entry.title.size() <= kJournalMaxTitleChars && entry.exeName.size() <= kJournalMaxNameChars);
  }
  const JournalRead again = ParseJournal(FormatJournal(journal));
  Check(again.status == JournalReadStatus::kOk && SameEntries(journal, again.journal));

  // A small desktop whose handles and ids the journal may or may not name: one
  // process with a hidden window and a visible one, and a hidden window of a
  // process that reused an id the journal may hold with another start time.
  FakeDesktop desktop;
  const ProcessId first = desktop.AddProcess(L"a.exe");
  const ThreadId thread = desktop.AddThread(first);
  desktop.AddWindow(thread, L"hidden", {.visible = false});
  desktop.AddWindow(thread, L"shown");
  const ProcessId second = desktop.AddProcess(L"b.exe", 1001);
  desktop.AddWindow(desktop.AddThread(second), L"hidden too", {.visible = false});
  const std::vector<JournalEntry> plan = PlanRestore(journal, desktop);
  for (const JournalEntry& entry : plan) {
    Check(desktop.IsWindow(entry.record.window) && !desktop.IsWindowVisible(entry.record.window));
    Check(desktop.GetWindowProcessId(entry.record.window) == entry.record.process);
  }
  Check(RestoreWindows(plan, desktop) == plan.size());
  return 0;
}
