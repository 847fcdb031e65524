/*
 * Cuts stored ";"-joined program lists into rows and joins rows back, and computes the blacklist
 * editor's two lists without any window code. BlackListEditor keeps a working copy of the
 * blacklist that Begin fills and Added or Removed change. Scan refills the engine's g_lstProcess
 * and the shared g_lstProcessWnd from the desktop. LeftRows and FindCaption read the desktop once
 * and look each name up through the shared g_strFindExe and g_strFoundCaption. LeftRows names
 * programs only through the g_lstProcess that the last Scan left, so Scan runs first.
 */
#include "dialogs/list_editors.h"

#include <algorithm>

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/program_names.h"
#include "engine/window_records.h"
#include "settings/common_function.h"

namespace hidora {

// The appended ";" makes the text end with a separator, so "a;b" becomes "a;b;" before SplitAll
// cuts it.
std::vector<std::wstring> CutProgramList(std::wstring_view list) {
  std::wstring text(list);
  text.push_back(L';');
  return CCommonFunction::SplitAll(text, L';');
}

// For {"a","b"} the result is "a;b". For {"", "x"} the empty first row leaves joined empty, so "x"
// goes in without a ";" and the result is "x".
std::wstring JoinListRows(const std::vector<std::wstring>& rows) {
  std::wstring joined;
  for (const std::wstring& row : rows) {
    if (!joined.empty()) joined.push_back(L';');
    joined += row;
  }
  return joined;
}

// A function-local static: built on the first call, and every later call returns the same object.
BlackListEditorGlobals& SharedBlackListEditorGlobals() {
  static BlackListEditorGlobals globals;
  return globals;
}

BlackListEditor::BlackListEditor(CHidingEngine& engine, BlackListEditorGlobals& globals, CaptionReader readCaption)
    : engine_(engine), globals_(globals), readCaption_(std::move(readCaption)) {
  // The fallback lambda captures this and reads titles through this editor's engine_.
  if (!readCaption_) {
    readCaption_ = [this](WindowHandle window) { return engine_.ports.desktop.GetWindowTitle(window); };
  }
}

// Empty entries are dropped but reading goes on past them, so "a;;b" gives a and b. The
// only-visible switch is reset to 1 on each run.
void BlackListEditor::Begin(std::wstring_view storedList) {
  working_.clear();
  for (std::wstring& entry : CutProgramList(storedList)) {
    if (!entry.empty()) working_.push_back(std::move(entry));
  }
  globals_.g_bOnlyVisible = 1;
}

bool BlackListEditor::IsListed(std::wstring_view name) const {
  return std::any_of(working_.begin(), working_.end(),
                     [&](const std::wstring& entry) { return EqualsIgnoreCase(entry, name); });
}

// Only the first case-insensitive match is erased, so a second spelling of the same name stays.
void BlackListEditor::Removed(const std::wstring& name) {
  auto found = std::find_if(working_.begin(), working_.end(),
                            [&](const std::wstring& entry) { return EqualsIgnoreCase(entry, name); });
  if (found != working_.end()) working_.erase(found);
}

// An untitled window counts only when the engine's flag is set and the process is the one whose id
// the engine recorded.
bool BlackListEditor::TakesUntitled(ProcessId process) const {
  const EngineGlobals& g = engine_.globals;
  return g.g_bMaxthonListed && process == g.g_dwMaxthonPid;
}

std::vector<ProgramRow> BlackListEditor::Scan() {
  DesktopPort& desktop = engine_.ports.desktop;
  EngineGlobals& g = engine_.globals;
  // Both lists are cleared first, so a repeated Scan never keeps programs that have since ended.
  g.g_lstProcess.RemoveAll();
  globals_.g_lstProcessWnd.clear();
  for (const ProcessEntry& entry : desktop.ProcessSnapshot()) g.g_lstProcess.AddTail(entry);

  for (WindowHandle window : desktop.TopLevelWindows()) {
    if (desktop.GetParent(window) != 0) continue;
    const ProcessId process = desktop.GetWindowProcessId(window);
    // A window gone since the enumeration reports process 0, which a snapshot
    // may well hold (the idle process): it must not count as that one.
    if (process == 0) continue;
    if (desktop.GetWindowTitle(window).empty() && !TakesUntitled(process)) continue;
    const ProcessEntry* entry = g.g_lstProcess.FindProcess(process);
    // Windows of processes missing from the snapshot are skipped, and so is this program's own
    // main window.
    if (entry == nullptr || window == g.g_hMainWnd) continue;
    // A Store app's frame is listed under its app's name, not the frame host's.
    const std::wstring name = WindowProgramName(engine_, window, entry->szExeFile);
    // A program is kept once: a later window with the same handle, or of a name equal without
    // regard to case, is skipped, so the first qualifying window in z-order is the one stored.
    const bool known = std::any_of(
        globals_.g_lstProcessWnd.begin(), globals_.g_lstProcessWnd.end(), [&](const CProcessWndInfo& info) {
          return info.hWndOwner == window || EqualsIgnoreCase(info.strExeName, name);
        });
    if (known) continue;
    if (globals_.g_bOnlyVisible && !WindowOnScreen(desktop, window)) continue;
    globals_.g_lstProcessWnd.push_back({window, name});
  }

  std::vector<ProgramRow> rows;
  for (const CProcessWndInfo& info : globals_.g_lstProcessWnd) {
    // Programs already in the working list stay off the right list.
    if (IsListed(info.strExeName)) continue;
    // Read again: the window may have lost its title (or gone) meanwhile.
    std::wstring caption = readCaption_(info.hWndOwner);
    if (!caption.empty()) rows.push_back({info.strExeName, std::move(caption)});
  }
  return rows;
}

// Every parentless window is kept here, even those with process 0 or no title; LookUpCaption does
// the filtering.
std::vector<BlackListEditor::WindowFacts> BlackListEditor::ReadDesktop() {
  // Read once for all entries: a long blacklist would otherwise ask the
  // desktop about every window twice per entry.
  DesktopPort& desktop = engine_.ports.desktop;
  std::vector<WindowFacts> windows;
  for (WindowHandle window : desktop.TopLevelWindows()) {
    if (desktop.GetParent(window) != 0) continue;
    WindowFacts facts;
    facts.window = window;
    facts.process = desktop.GetWindowProcessId(window);
    facts.visible = WindowOnScreen(desktop, window);
    if (const ProcessEntry* entry = engine_.globals.g_lstProcess.FindProcess(facts.process)) {
      facts.program = WindowProgramName(engine_, window, entry->szExeFile);
    }
    facts.title = readCaption_(window);
    windows.push_back(std::move(facts));
  }
  return windows;
}

void BlackListEditor::LookUpCaption(const std::vector<WindowFacts>& windows, bool visibleOnly) {
  const EngineGlobals& g = engine_.globals;
  // Every window is tested: the last match in z-order supplies the caption.
  for (const WindowFacts& facts : windows) {
    if (facts.process == 0) continue;
    if (facts.title.empty() && !TakesUntitled(facts.process)) continue;
    if (facts.program.empty() || !EqualsIgnoreCase(facts.program, globals_.g_strFindExe)) continue;
    if (facts.window == g.g_hMainWnd) continue;
    if (visibleOnly && !facts.visible) continue;
    // This overwrites on every match instead of stopping, which is why the last match in z-order
    // wins.
    globals_.g_strFoundCaption = facts.title;
  }
}

std::wstring BlackListEditor::CaptionAmong(const std::vector<WindowFacts>& windows, const std::wstring& exeName) {
  globals_.g_strFindExe = exeName;
  globals_.g_strFoundCaption.clear();
  LookUpCaption(windows, true);
  // The second pass runs only if the visible pass found nothing. Both passes write into the shared
  // globals, so each call replaces the previous result.
  if (globals_.g_strFoundCaption.empty()) LookUpCaption(windows, false);
  return globals_.g_strFoundCaption;
}

std::wstring BlackListEditor::FindCaption(const std::wstring& exeName) { return CaptionAmong(ReadDesktop(), exeName); }

std::vector<ProgramRow> BlackListEditor::LeftRows(std::wstring_view storedList) {
  std::vector<ProgramRow> rows;
  std::vector<std::wstring> entries = CutProgramList(storedList);
  // Unlike Begin, reading stops at the first empty entry, so "a;;b" gives only a.
  auto end = std::find(entries.begin(), entries.end(), std::wstring());
  // For an empty list the desktop is not read at all.
  if (entries.begin() == end) return rows;
  const std::vector<WindowFacts> windows = ReadDesktop();
  for (auto entry = entries.begin(); entry != end; ++entry) rows.push_back({*entry, CaptionAmong(windows, *entry)});
  return rows;
}

std::vector<std::wstring> GenerateWhiteList(CHidingEngine& engine) {
  // The scan fills engine.globals.g_lstRunningExe, and the result is copied out of it in its
  // order.
  ScanRunningPrograms(engine);
  const NameList& names = engine.globals.g_lstRunningExe;
  return {names.begin(), names.end()};
}

}  // namespace hidora
