// What the two program-list editors compute, apart from their windows: cutting a
// stored list into rows and joining rows back, the blacklist editor's scan of
// the desktop (one row per program) and its caption lookup, and the white-list
// editor's Generate. Lists of any length are taken whole: the engine honours
// every name of a long list, so the editors show and return every one of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;

// The entries of a stored list (names joined by ";"), cut the way every reader
// cuts it: one ";" appended, so "" gives one empty entry and "a;;b" gives a, "",
// b. No limit on the number of entries.
std::vector<std::wstring> CutProgramList(std::wstring_view list);

// The rows joined into a stored list: each row goes after a ";", except into an
// empty result, where it is put directly. An empty first row therefore leaves
// nothing behind (the sorted white list shows its empty rows first).
std::wstring JoinListRows(const std::vector<std::wstring>& rows);

// One row of the blacklist editor's lists: the program and, to help the user
// only, the title of one of its windows.
struct ProgramRow {
  std::wstring name;
  std::wstring caption;
  bool operator==(const ProgramRow&) const = default;
};

// One program the scan found, with the first window of it that qualified.
struct CProcessWndInfo {
  WindowHandle hWndOwner = 0;
  std::wstring strExeName;
};

// The blacklist editor's own state that outlives one run of the dialog.
struct BlackListEditorGlobals {
  int g_bOnlyVisible = 1;  // list only programs with a visible window
  std::vector<CProcessWndInfo> g_lstProcessWnd;
  std::wstring g_strFindExe;       // the program the caption lookup seeks
  std::wstring g_strFoundCaption;  // the title it found
};

// The program's one set (the dialog uses it).
BlackListEditorGlobals& SharedBlackListEditorGlobals();

// Reads a window's title for showing it (up to 999 characters on Windows).
using CaptionReader = std::function<std::wstring(WindowHandle)>;

class BlackListEditor {
 public:
  // readCaption: empty means the desktop port's title (499 characters).
  BlackListEditor(CHidingEngine& engine, BlackListEditorGlobals& globals, CaptionReader readCaption = {});

  // A new run: the working list takes every non-empty entry of the stored list
  // (also those after an empty one), and the only-visible switch is set.
  void Begin(std::wstring_view storedList);

  // Refills the engine's g_lstProcess from a process snapshot and
  // g_lstProcessWnd from the top-level windows, and returns the rows of the
  // right list: each titled program that is not in the working list, once, with
  // the name as the process snapshot spells it.
  std::vector<ProgramRow> Scan();

  // The left list: the stored entries up to the first empty one, each with the
  // caption of its program's window (empty when it runs no titled window).
  // Reads g_lstProcess as the scan before left it.
  std::vector<ProgramRow> LeftRows(std::wstring_view storedList);

  // The title of the last visible window of the program in z-order; if none,
  // of the last window of it at all; "" when it has none.
  std::wstring FindCaption(const std::wstring& exeName);

  void SetOnlyVisible(bool onlyVisible) { globals_.g_bOnlyVisible = onlyVisible ? 1 : 0; }
  // A program moved to the blacklist.
  void Added(const std::wstring& name) { working_.push_back(name); }
  // A program taken off it: the first working entry equal without regard to case.
  void Removed(const std::wstring& name);
  bool IsListed(std::wstring_view name) const;
  const std::vector<std::wstring>& WorkingList() const { return working_; }

 private:
  struct WindowFacts {
    WindowHandle window = 0;
    bool visible = false;
    ProcessId process = 0;
    std::wstring program;  // its program's name as the scan's snapshot spells it; "" when not in it
    std::wstring title;
  };
  // The parentless top-level windows in z-order.
  std::vector<WindowFacts> ReadDesktop();
  bool TakesUntitled(ProcessId process) const;
  // One pass of the lookup over the windows: visibleOnly is the first pass.
  void LookUpCaption(const std::vector<WindowFacts>& windows, bool visibleOnly);
  std::wstring CaptionAmong(const std::vector<WindowFacts>& windows, const std::wstring& exeName);

  CHidingEngine& engine_;
  BlackListEditorGlobals& globals_;
  CaptionReader readCaption_;
  std::vector<std::wstring> working_;
};

// The white-list editor's Generate: the window-owner scan, each program that
// owns a titled top-level window once, in lower case, this program included.
std::vector<std::wstring> GenerateWhiteList(CHidingEngine& engine);

}  // namespace hidora
