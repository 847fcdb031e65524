/*
 * Picks a sequence's command list from the window's program. The name lookup is skipped when all
 * three lists are the same array, and while a press runs each process's kind is remembered.
 */
#include "engine/show_sequences.h"

#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/window_records.h"

namespace hidora {

namespace {

enum ProgramKind : int { kOtherProgram, kQqProgram, kFirefoxProgram };

// Compares identity, not contents: kBlackListHide's three lists are all kHideOnly, so it never
// needs the program name.
bool SameCommands(std::span<const int> a, std::span<const int> b) {
  return a.data() == b.data() && a.size() == b.size();
}

ProgramKind KindOfName(const std::wstring& lowerName) {
  if (lowerName == L"qq.exe") return kQqProgram;
  if (lowerName == L"firefox.exe") return kFirefoxProgram;
  return kOtherProgram;
}

ProgramKind KindOfWindowProgram(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  const ProcessId process = WindowProcess(engine, window);
  // Outside a press, or for a window with no process, the kind is worked out again on every call.
  if (process == 0 || !g.pressRunning) return KindOfName(GetWindowExeNameLower(engine, window));
  // The placeholder is overwritten at once when the process is new in this press.
  auto [known, added] = g.pressProgramKinds.emplace(process, kOtherProgram);
  if (added) known->second = KindOfName(GetWindowExeNameLower(engine, window));
  return static_cast<ProgramKind>(known->second);
}

}  // namespace

std::span<const int> CommandsFor(CHidingEngine& engine, WindowHandle window, const ShowSequence& sequence) {
  std::span<const int> commands = sequence.other;
  if (!SameCommands(sequence.qq, sequence.other) || !SameCommands(sequence.firefox, sequence.other)) {
    switch (KindOfWindowProgram(engine, window)) {
      case kQqProgram:
        commands = sequence.qq;
        break;
      case kFirefoxProgram:
        commands = sequence.firefox;
        break;
      case kOtherProgram:
        break;
    }
  }
  return commands;
}

}  // namespace hidora
