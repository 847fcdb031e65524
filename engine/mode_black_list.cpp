// Mode 2: every titled top-level window of the programs on the blacklist,
// whichever window has the focus.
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

constexpr ListedProgramSequences kBlackListSequences{kBlackListHide, kBlackListShow};

// The blacklist's names, lower-cased: process names are compared without
// regard to case.
std::unordered_set<std::wstring> BlackListNames(const std::wstring& blackList) {
  std::unordered_set<std::wstring> names;
  for (const std::wstring& name : CCommonFunction::SplitAll(blackList + L";", L';')) {
    if (!name.empty()) names.insert(ToLowerCase(name));
  }
  return names;
}

}  // namespace

void ToggleBlackList(CHidingEngine& engine) {
  EngineGlobals& g = engine.globals;
  PressLocals press = BeginPress(engine);
  g.g_lstCandidate.RemoveAll();
  g.g_bMaxthonListed = g.g_strKeyList.find(L"maxthon.exe") != std::wstring::npos;
  const std::unordered_set<std::wstring> names = BlackListNames(engine.config.strBlackList);
  SelectListedProcesses(engine, [&](const std::wstring& name) { return names.count(name) != 0; });
  ToggleListedPrograms(engine, press, kBlackListSequences);
}

}  // namespace hidora
