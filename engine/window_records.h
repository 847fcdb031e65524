// The window and process records shared by the mode routines: a window's program
// name, the root of a window, and the per-window procedures that collect
// candidates, each run over the top-level windows in z-order.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;
class DesktopPort;

// The first module's file name of the window's process, as the system stores it
// (any case); empty when the process cannot be examined or the window is gone.
std::wstring GetWindowExeName(CHidingEngine& engine, WindowHandle window);
// The same, lower-cased: what every comparison with a program name uses.
std::wstring GetWindowExeNameLower(CHidingEngine& engine, WindowHandle window);

// Follows GetParent up to the window that has none: for a top-level window this
// climbs the owner chain of popups. The climb stops below the desktop window,
// which a combo box's drop-down list reports as its parent.
WindowHandle GetRootWindow(CHidingEngine& engine, WindowHandle window);

// Mode 1: appends the visible root of a window of g_dwTargetThreadId.
void EnumSameThreadProc(CHidingEngine& engine, WindowHandle window);

// Modes 2 and 4: whether the window is a parentless, titled window (or an
// untitled one of the listed Maxthon process) whose process is in
// g_lstProcess, and not yet a candidate. Visibility is left to the routine.
bool TakesListedProcessWindow(CHidingEngine& engine, WindowHandle window);

// Modes 0 and 3: the keywords of g_strKeyList, cut once per enumeration.
struct TitleKeyword {
  std::wstring text;
  bool wholeTitle = false;  // typed in double quotes: must equal the whole title
};
struct TitleMatchScan {
  std::vector<TitleKeyword> keywords;
  std::unordered_set<ThreadId> candidateThreads;  // threads of the windows in g_lstCandidate
};
std::vector<TitleKeyword> CutTitleKeywords(const std::wstring& keyList);
TitleMatchScan BeginTitleMatchScan(CHidingEngine& engine);
// Appends the root of a window whose trimmed, lower-case title matches a
// keyword: at the tail when a candidate of the same thread is already held
// (keeping a program's windows in their order), else at the head.
void EnumTitleMatchProc(CHidingEngine& engine, WindowHandle window, TitleMatchScan& scan);

// The window-owner scan: appends the lower-case program name of a parentless,
// titled window to g_lstRunningExe, once per name.
void EnumWindowOwnerProc(CHidingEngine& engine, WindowHandle window);

// The same procedures run over every top-level window, in z-order.
void CollectSameThreadWindows(CHidingEngine& engine);
// The listed processes' windows are met from the bottom of the z-order up (the
// list still ends up in z-order), and each is handed to `met` as it is found:
// a press can start hiding the lowest before it has found the rest.
void CollectListedProcessWindows(CHidingEngine& engine,
                                 const std::function<void(WindowHandle)>& met = {});
void CollectTitleMatches(CHidingEngine& engine);
// Rebuilds g_lstRunningExe with the window-owner scan over every top-level
// window (mode 4 and the white-list editor's Generate command).
void ScanRunningPrograms(CHidingEngine& engine);
// Refills g_lstProcess with the processes of the top-level windows whose
// program name (lower case) is listed, and sets g_dwMaxthonPid when the
// browser with the untitled-window exception is listed (modes 2 and 4).
void SelectListedProcesses(CHidingEngine& engine, const std::function<bool(const std::wstring&)>& listed);

}  // namespace hidora
