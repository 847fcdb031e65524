/*
 * Gives a window's program name; a frame-host frame gets its hosted app's executable name instead.
 * That name is also noted per frame, so the frame keeps a name while the app's process cannot be
 * read. The notes are pruned of closed windows as they grow.
 */
#include "engine/program_names.h"

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"

namespace hidora {

namespace {

// Frames closed since their app name was noted are swept out when the notes
// have grown to this many, and then each time they double.
constexpr std::size_t kFirstSweepSize = 64;

void NoteFramedAppName(CHidingEngine& engine, WindowHandle frame, const std::wstring& name) {
  EngineGlobals& g = engine.globals;
  // Only a frame not noted yet grows the map, so renoting a known frame never starts a sweep.
  if (g.framedAppNames.size() >= g.framedAppNamesSweepAt && g.framedAppNames.count(frame) == 0) {
    std::erase_if(g.framedAppNames, [&](const auto& item) { return !engine.ports.desktop.IsWindow(item.first); });
    // The next sweep waits until the survivors double, but not below 64: with 40 live notes left
    // it comes at 80, with 10 left at 64.
    g.framedAppNamesSweepAt = std::max(kFirstSweepSize, 2 * g.framedAppNames.size());
  }
  g.framedAppNames[frame] = name;
}

}  // namespace

std::wstring WindowProgramName(CHidingEngine& engine, WindowHandle window, const std::wstring& processName) {
  if (!EqualsIgnoreCase(processName, kFrameHostName)) return processName;
  DesktopPort& desktop = engine.ports.desktop;
  const ProcessId app = desktop.FramedAppProcess(window);
  if (app != 0) {
    std::wstring name = desktop.ProcessExeName(app);
    if (!name.empty()) {
      NoteFramedAppName(engine, window, name);
      return name;
    }
  }
  // No app name readable now: the last one noted for this frame, or failing that the host's own
  // name.
  auto noted = engine.globals.framedAppNames.find(window);
  return noted != engine.globals.framedAppNames.end() ? noted->second : processName;
}

std::wstring WindowProgramNameLower(CHidingEngine& engine, WindowHandle window) {
  const std::wstring processName = ProcessExeNameLower(engine, WindowProcess(engine, window));
  // processName is already lower case here, so a plain comparison is enough.
  if (processName != kFrameHostName) return processName;
  return ToLowerCase(WindowProgramName(engine, window, processName));
}

bool MadeByFrameHost(CHidingEngine& engine, WindowHandle window) {
  return ProcessExeNameLower(engine, WindowProcess(engine, window)) == kFrameHostName;
}

}  // namespace hidora
