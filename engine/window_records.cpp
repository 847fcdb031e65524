#include "engine/window_records.h"

#include <unordered_set>

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/press_desktop.h"
#include "engine/program_names.h"
#include "settings/common_function.h"

namespace hidora {

namespace {

// Owner chains are short; the bound only guards against a chain that loops
// because handles were recycled while it was being climbed.
constexpr int kMaxRootClimb = 1024;

bool TitleMatches(const std::wstring& title, const TitleKeyword& keyword) {
  if (keyword.wholeTitle) return title == keyword.text;
  return title.find(keyword.text) != std::wstring::npos;
}

}  // namespace

std::wstring GetWindowExeName(CHidingEngine& engine, WindowHandle window) {
  const ProcessId process = WindowProcess(engine, window);
  if (process == 0) return {};  // the window is gone
  return engine.ports.desktop.FirstModuleName(process);
}

std::wstring GetWindowExeNameLower(CHidingEngine& engine, WindowHandle window) {
  std::wstring name = GetWindowExeName(engine, window);
  LowerCaseInPlace(name);
  return name;
}

WindowHandle GetRootWindow(CHidingEngine& engine, WindowHandle window) {
  const WindowHandle desktopWindow = DesktopWindow(engine);
  WindowHandle root = window;
  for (int step = 0; step < kMaxRootClimb; ++step) {
    const WindowHandle parent = PressParent(engine, root);
    if (parent == 0 || parent == window || parent == desktopWindow) break;
    root = parent;
  }
  return root;
}

void EnumSameThreadProc(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  if (WindowThread(engine, window) != g.g_dwTargetThreadId) return;
  const WindowHandle root = GetRootWindow(engine, window);
  if (g.g_lstCandidate.Contains(root) || root == g.g_hMainWnd || IsShellWindow(engine, root)) return;
  if (!PressVisible(engine, root)) return;
  g.g_lstCandidate.AddTail(root);
}

bool TakesListedProcessWindow(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  if (window == g.g_hMainWnd || g.g_lstCandidate.Contains(window)) return false;
  // The process (known from choosing the listed programs) is checked first:
  // most windows on a desktop belong to programs that are not handled, and
  // nothing more need be read of them.
  const ProcessId process = WindowProcess(engine, window);
  if (process == 0) return false;
  if (!g.g_lstProcess.ContainsProcess(process) && g.listedFrames.count(window) == 0) return false;
  if (PressParent(engine, window) != 0 || IsShellWindow(engine, window)) return false;
  // Untitled windows are taken only from the one browser process that needs it.
  return !PressTitle(engine, window).empty() || (g.g_bMaxthonListed && process == g.g_dwMaxthonPid);
}

std::vector<TitleKeyword> CutTitleKeywords(const std::wstring& keyList) {
  std::vector<TitleKeyword> keywords;
  bool anyNonEmpty = false;
  for (const std::wstring& piece : CCommonFunction::SplitAll(keyList, L';')) {
    TitleKeyword keyword;
    keyword.wholeTitle = piece.find(L'"') != std::wstring::npos;
    for (wchar_t c : piece) {
      if (c != L'"') keyword.text.push_back(c);
    }
    // Titles are compared trimmed, so blanks typed around a keyword would only
    // stop it from matching.
    keyword.text = TrimWhiteSpace(keyword.text);
    if (!keyword.text.empty() || keyword.wholeTitle) anyNonEmpty = true;
    keywords.push_back(std::move(keyword));
  }
  // An empty keyword is part of every title. A list of nothing but empty
  // keywords (the ";" after a start) therefore takes every window; but an empty
  // item between real keywords ("notepad;;" or "a; ;b") is a slip of the
  // keyboard and must not hide the whole desktop.
  if (anyNonEmpty) {
    std::erase_if(keywords, [](const TitleKeyword& k) { return k.text.empty() && !k.wholeTitle; });
  } else if (!keywords.empty()) {
    keywords.resize(1);
  }
  return keywords;
}

TitleMatchScan BeginTitleMatchScan(CHidingEngine& engine) {
  TitleMatchScan scan;
  scan.keywords = CutTitleKeywords(engine.globals.g_strKeyList);
  // Outside a press (the mode button's association) the shell may have
  // restarted since it was last read.
  if (!engine.globals.pressRunning) RefreshShellWindows(engine);
  for (WindowHandle held : engine.globals.g_lstCandidate) {
    scan.candidateThreads.insert(WindowThread(engine, held));
  }
  return scan;
}

void EnumTitleMatchProc(CHidingEngine& engine, WindowHandle window, TitleMatchScan& scan) {
  EngineGlobals& g = engine.globals;
  if (scan.keywords.empty()) return;
  std::wstring title = PressTitle(engine, window);
  LowerCaseInPlace(title);
  TrimWhiteSpaceInPlace(title);
  const ThreadId thread = WindowThread(engine, window);
  bool matched = false;
  for (const TitleKeyword& keyword : scan.keywords) {
    if (TitleMatches(title, keyword)) {
      matched = true;
      break;
    }
  }
  // Every keyword leads to the same root, so the first match decides.
  if (!matched) return;
  const WindowHandle root = GetRootWindow(engine, window);
  if (g.g_lstCandidate.Contains(root) || root == g.g_hMainWnd || IsShellWindow(engine, root)) return;
  // A program's windows stay together in enumeration order; a program met for
  // the first time goes to the head.
  if (scan.candidateThreads.count(thread) != 0) {
    g.g_lstCandidate.AddTail(root);
  } else {
    g.g_lstCandidate.AddHead(root);
  }
  scan.candidateThreads.insert(root == window ? thread : WindowThread(engine, root));
}

void EnumWindowOwnerProc(CHidingEngine& engine, WindowHandle window) {
  EngineGlobals& g = engine.globals;
  if (PressParent(engine, window) != 0) return;
  if (PressTitle(engine, window).empty()) return;
  // A process that has ended since the enumeration has no name: skip it.
  const std::wstring name = WindowProgramNameLower(engine, window);
  if (name.empty()) return;
  if (!g.g_lstRunningExe.Contains(name)) g.g_lstRunningExe.AddTail(name);
}

// The press's enumeration is copied: outside a press each lookup enumerates anew.
void CollectSameThreadWindows(CHidingEngine& engine) {
  // Uncut: it is only searched for the windows the thread's enumeration gave,
  // and no message-only window is in both lists (Wine's thread enumeration
  // leaves them out; Windows' desktop enumeration does).
  const std::vector<WindowHandle> windows = PressStackedWindows(engine);
  // The thread's windows are asked for at once: asking each top-level window
  // for its thread would cost a call to the system per window on the desktop.
  // They all belong to the process of the window the thread was read from.
  const EngineGlobals& g = engine.globals;
  const std::vector<WindowHandle>& threadWindows = PressThreadWindows(engine, g.g_dwTargetThreadId);
  const std::unordered_set<WindowHandle> ofThread(threadWindows.begin(), threadWindows.end());
  if (!g.g_lstCandidate.IsEmpty() && WindowThread(engine, *g.g_lstCandidate.begin()) == g.g_dwTargetThreadId) {
    const ProcessId process = WindowProcess(engine, *g.g_lstCandidate.begin());
    for (WindowHandle window : threadWindows) NoteWindowIds(engine, window, g.g_dwTargetThreadId, process);
  }
  for (WindowHandle window : windows) {
    if (ofThread.count(window) != 0) EnumSameThreadProc(engine, window);
  }
}

void CollectListedProcessWindows(CHidingEngine& engine, const std::function<void(WindowHandle)>& met) {
  const std::vector<WindowHandle> windows = PressTopLevelWindows(engine);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!TakesListedProcessWindow(engine, *it)) continue;
    engine.globals.g_lstCandidate.AddHead(*it);
    if (met) met(*it);
  }
}

void CollectTitleMatches(CHidingEngine& engine) {
  TitleMatchScan scan = BeginTitleMatchScan(engine);
  if (scan.keywords.empty()) return;
  const std::vector<WindowHandle> windows = PressTopLevelWindows(engine);
  for (WindowHandle window : windows) EnumTitleMatchProc(engine, window, scan);
}

void ScanRunningPrograms(CHidingEngine& engine) {
  engine.globals.g_lstRunningExe.RemoveAll();
  const std::vector<WindowHandle> windows = PressTopLevelWindows(engine);
  for (WindowHandle window : windows) EnumWindowOwnerProc(engine, window);
}

void SelectListedProcesses(CHidingEngine& engine, const std::function<bool(const std::wstring&)>& listed) {
  EngineGlobals& g = engine.globals;
  g.g_lstProcess.RemoveAll();
  g.listedFrames.clear();
  g.g_dwMaxthonPid = 0;
  // Only processes with a top-level window matter, and each program's name is
  // kept while the process lives: a snapshot of every process on the machine
  // would cost more than the whole press.
  std::unordered_set<ProcessId> seen;
  for (WindowHandle window : PressTopLevelWindows(engine)) {
    const ProcessId process = WindowProcess(engine, window);
    if (process == 0) continue;
    if (MadeByFrameHost(engine, window)) {
      // Each Store app's frame goes by its app: the host itself is never
      // taken whole.
      if (listed(WindowProgramNameLower(engine, window))) g.listedFrames.insert(window);
      continue;
    }
    if (!seen.insert(process).second) continue;
    const std::wstring name = ProcessExeNameLower(engine, process);
    if (!name.empty() && listed(name)) g.g_lstProcess.AddTail(ProcessEntry{process, name});
  }
  // The browser's exception names one process: the last of that name in the
  // system's process order.
  if (!g.g_bMaxthonListed || !listed(L"maxthon.exe")) return;
  for (const ProcessEntry& process : engine.ports.desktop.ProcessSnapshot()) {
    if (ToLowerCase(process.szExeFile) == L"maxthon.exe") g.g_dwMaxthonPid = process.th32ProcessID;
  }
}

}  // namespace hidora
