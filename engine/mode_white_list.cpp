// Mode 4: every titled top-level window of the running programs that are not on
// the white list (this program's main window excepted).
#include <string>
#include <unordered_set>

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/listed_programs.h"
#include "engine/mode_routines.h"
#include "engine/window_records.h"
#include "settings/common_function.h"

namespace hidora {

namespace {

constexpr ListedProgramSequences kWhiteListSequences{kWhiteListHide, kWhiteListShow};

// The white list's names, lower-cased like the running names they are checked
// against: an entry typed as Notepad.exe protects notepad.exe.
std::unordered_set<std::wstring> WhiteListNames(const std::wstring& whiteList) {
  std::unordered_set<std::wstring> names;
  for (const std::wstring& name : CCommonFunction::SplitAll(whiteList + L";", L';')) {
    if (!name.empty()) names.insert(ToLowerCase(name));
  }
  return names;
}

}  // namespace

void ToggleWhiteList(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  PressLocals press = BeginPress(engine);
  g.g_lstCandidate.RemoveAll();
  ScanRunningPrograms(engine);

  g.g_lstHideExe.RemoveAll();
  const std::unordered_set<std::wstring> whiteNames = WhiteListNames(engine.config.strWhiteList);
  for (const std::wstring& running : g.g_lstRunningExe) {
    if (whiteNames.count(running) == 0) g.g_lstHideExe.AddTail(running);
  }
  if (g.g_lstHideExe.IsEmpty()) return;
  g.g_bMaxthonListed = g.g_lstHideExe.Contains(L"maxthon.exe");

  SelectListedProcesses(engine, [&](const std::wstring& name) { return g.g_lstHideExe.Contains(name); });
  ToggleListedPrograms(engine, press, kWhiteListSequences);
}

}  // namespace hidora
