// The engine's process-wide lists and flags, kept together so that each engine
// (and each test) has its own set. Names are the ones the whole program uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/hidden_journal_port.h"

#include "engine/name_list.h"
#include "engine/process_entry_list.h"
#include "engine/window_list.h"
#include "platform/win_types.h"

namespace hidora {

struct EngineGlobals {
  WindowList g_lstCandidate;   // windows collected for the current press (mode 0: the association)
  WindowList g_lstHidden;      // windows this program hid and owes a show, in hiding order
  ProcessEntryList g_lstProcess;     // processes whose windows are handled (modes 2, 4)
  NameList g_lstRunningExe;          // lower-case names of programs owning a titled window, each once
  NameList g_lstHideExe;             // mode 4: running names not on the white list

  // Store apps' frames whose program is listed (modes 2, 4): the frame host's
  // windows are taken frame by frame, not by their process.
  std::unordered_set<WindowHandle> listedFrames;
  // The app name last seen in each Store app's frame, kept for the whole run:
  // a minimised app's frame no longer holds the app's window.
  std::unordered_map<WindowHandle, std::wstring> framedAppNames;
  std::size_t framedAppNamesSweepAt = 64;

  WindowHandle g_hMainWnd = 0;
  std::wstring g_strKeyList;        // active keyword or program list, lower case, ending in ";"
  ThreadId g_dwTargetThreadId = 0;  // mode 1
  bool g_bTipShowing = false;       // mode 1
  bool g_bMaxthonListed = false;    // the browser exception: untitled windows of one process
  ProcessId g_dwMaxthonPid = 0;

  bool pressRunning = false;  // a press is running: triggers are dropped (PressGuard)
  // Which show sequence each process's windows take, kept for one press: on
  // Windows the program name costs a module snapshot of the process, and a
  // program's windows are usually handled together.
  std::unordered_map<ProcessId, int> pressProgramKinds;

  // What each window the program hid looked like before (the windows of
  // g_lstHidden, and the owned windows hidden with them).
  std::unordered_map<WindowHandle, HiddenWindowRecord> hiddenRecords;
  // Bumped whenever hiddenRecords changes; the journal was last told about
  // journaledGeneration.
  unsigned hiddenGeneration = 0;
  unsigned journaledGeneration = 0;
  // How many windows show batches have brought back since the start: a press
  // that changed it showed something.
  std::size_t windowsShown = 0;

  // The desktop window and the shell's windows, which no list may hold: kept
  // until the shell restarts.
  WindowHandle desktopWindow = 0;
  std::unordered_set<WindowHandle> shellWindows;
  // Kept for one press: the foreground window; each thread's windows asked
  // for; the top-level windows in z-order as the press enumerated them, with
  // their places (0 topmost); which threads answered when asked.
  bool pressForegroundRead = false;
  WindowHandle pressForeground = 0;
  std::unordered_map<ThreadId, std::vector<WindowHandle>> pressThreadWindows;
  bool pressWindowsTaken = false;
  bool pressWindowsCut = false;  // cut after the last top-level window
  std::vector<WindowHandle> pressWindows;
  std::unordered_map<WindowHandle, int> pressZOrder;
  std::unordered_map<ThreadId, bool> pressResponding;
  // Each window's thread and process, read once per press: several steps ask.
  struct WindowIds {
    ThreadId thread = 0;
    ProcessId process = 0;
  };
  std::unordered_map<WindowHandle, WindowIds> pressWindowIds;
  // Each process's program name (lower case), looked up once per press.
  std::unordered_map<ProcessId, std::wstring> pressExeNames;
  // Each window's parent and title, read once per press.
  std::unordered_map<WindowHandle, WindowHandle> pressParents;
  std::unordered_map<WindowHandle, std::wstring> pressTitles;
  // The windows whose hides the last press sent (not the owned windows that
  // went with them), to be checked once their programs have had time to carry
  // them out: by the main window a moment after the press, or at the start of
  // the next press, whichever comes first.
  std::vector<WindowHandle> hidesToConfirm;
  // Programs whose windows a press could not hide (they run as administrator),
  // in the order met, until the main window has named them.
  std::vector<std::wstring> refusedPrograms;
  // Windows whose hide was refused, while they last: they stay on the screen,
  // and must not make every later press a hide press.
  std::unordered_set<WindowHandle> refusedWindows;
  // Visibility noted while a press collects its windows; forgotten as soon as
  // the press sends a show command.
  std::unordered_map<WindowHandle, bool> pressVisibility;
};

}  // namespace hidora
