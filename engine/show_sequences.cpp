#include "engine/show_sequences.h"

#include "engine/hiding_engine.h"
#include "engine/window_records.h"

namespace hidora {

namespace {

bool SameCommands(std::span<const int> a, std::span<const int> b) {
  return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

void RunShowSequence(CHidingEngine& engine, WindowHandle window, const ShowSequence& sequence) {
  std::span<const int> commands = sequence.other;
  if (!SameCommands(sequence.qq, sequence.other) || !SameCommands(sequence.firefox, sequence.other)) {
    const std::wstring name = GetWindowExeNameLower(engine, window);
    if (name == L"qq.exe") {
      commands = sequence.qq;
    } else if (name == L"firefox.exe") {
      commands = sequence.firefox;
    }
  }
  for (int command : commands) engine.ports.desktop.ShowWindow(window, command);
}

}  // namespace hidora
