/*
 * Keeps a whole desktop in memory behind DesktopPort: the building calls add processes, threads
 * and windows, and each port method answers from these records. A window's handle is kFirstWindow
 * plus twice its index in windows_, so handles are never reused and a destroyed window stays as a
 * dead record that Find refuses. zOrder_ holds exactly the live top-level windows, topmost first,
 * and each record keeps its list iterator for splices and erases. Every port method first calls
 * BeginCall, which counts the call, runs the hooks due at that count and tells the observer.
 * Elevated processes refuse show and placement commands, and a hung process queues the
 * asynchronous ones until SetProcessHung(false) replays them.
 */
#include "platform/fake/fake_desktop.h"

#include <algorithm>
#include <utility>

namespace hidora {

namespace {

// GetWindowTextW into a 500-character buffer keeps at most 499 UTF-16 code units.
// A character outside the basic plane takes two units (one wchar_t natively,
// where wchar_t is 32 bits), and a pair that would be cut in half is left out
// whole rather than ending the title in half a character.
constexpr std::size_t kTitleUnits = 499;

std::wstring CutToWindowTextLimit(const std::wstring& title) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto code = static_cast<unsigned long>(title[i]);
    const bool highSurrogate = code >= 0xD800 && code <= 0xDBFF;
    const std::size_t width = code > 0xFFFF ? 2 : (highSurrogate ? 2 : 1);
    // Example: 498 basic-plane characters followed by one outside it need 500 units, so the title
    // is cut to the 498. The check comes before counting, so a cut never splits a pair.
    if (units + width > kTitleUnits) return title.substr(0, i);
    units += width;
    if (highSurrogate) ++i;  // the pair's low half travels with it
  }
  return title;
}

}  // namespace

// --- Building -----------------------------------------------------------------

ProcessId FakeDesktop::AddProcess(const std::wstring& exeName, ProcessId wantedId) {
  // A nonzero wantedId is used as given and leaves the counter alone; otherwise ids come from
  // nextProcess_ in steps of 4.
  const ProcessId id = wantedId != 0 ? wantedId : nextProcess_;
  if (wantedId == 0) nextProcess_ += 4;
  Process process;
  process.exeName = exeName;
  process.moduleName = exeName;
  // Start times rise with each process added, so a process given an earlier one's id again still
  // differs in start time.
  process.startTime = ++nextStartTime_;
  processes_[id] = process;
  processOrder_.push_back(id);
  return id;
}

void FakeDesktop::SetFirstModuleName(ProcessId process, const std::wstring& moduleName) {
  auto found = processes_.find(process);
  if (found != processes_.end()) found->second.moduleName = moduleName;
}

void FakeDesktop::MakeModuleUnreadable(ProcessId process) {
  auto found = processes_.find(process);
  if (found != processes_.end()) found->second.moduleReadable = false;
}

// Thread ids step by 4; the thread is mapped to the given process, which is not checked to exist.
ThreadId FakeDesktop::AddThread(ProcessId process) {
  const ThreadId id = nextThread_;
  nextThread_ += 4;
  threads_[id] = process;
  return id;
}

WindowHandle FakeDesktop::NewWindow(Window window, const std::wstring& title) {
  // The handle comes from the index: the third window added (index 2) is kFirstWindow + 4, which
  // is why Find refuses odd offsets.
  const WindowHandle handle = kFirstWindow + 2 * windows_.size();
  // Only a top-level window enters the z-order, at its bottom, and its thread's list; the record
  // keeps the list iterator.
  if (window.parent == 0) {
    window.zPosition = zOrder_.insert(zOrder_.end(), handle);
    threadWindows_[window.thread].push_back(handle);
  }
  windows_.push_back(window);
  titles_.push_back(title);
  return handle;
}

WindowHandle FakeDesktop::AddWindow(ThreadId thread, const std::wstring& title, const WindowOptions& options) {
  Window window;
  window.thread = thread;
  // A thread never added through AddThread gives process 0.
  window.process = ProcessOfThread(thread);
  // An owner that names no live window is stored as 0.
  window.owner = Find(options.owner) != nullptr ? options.owner : 0;
  window.ownedStyle = options.ownedStyle;
  window.visible = options.visible;
  window.minimized = options.minimized;
  // Asking for both gives a window minimised from the maximised state, so it comes back maximised
  // when restored.
  window.maximized = options.maximized && !options.minimized;
  window.restoreToMaximized = options.maximized && options.minimized;
  window.childOfDesktop = options.childOfDesktop;
  window.shell = options.shell;
  window.normalPosition = options.normalPosition;
  return NewWindow(window, title);
}

// Parent kMessageRoot keeps the window out of the z-order; messageOnly_ lets StackedWindows list
// it after the top-level windows.
WindowHandle FakeDesktop::AddMessageOnlyWindow(ThreadId thread, const std::wstring& title) {
  Window window;
  window.thread = thread;
  window.process = ProcessOfThread(thread);
  window.parent = kMessageRoot;
  const WindowHandle handle = NewWindow(window, title);
  messageOnly_.push_back(handle);
  return handle;
}

// Returns 0 for a parent that is not live; the child takes the parent's thread and process and
// stays out of the z-order.
WindowHandle FakeDesktop::AddChildWindow(WindowHandle parent, const std::wstring& title) {
  const Window* parentWindow = Find(parent);
  if (parentWindow == nullptr) return 0;
  Window window;
  window.thread = parentWindow->thread;
  window.process = parentWindow->process;
  window.parent = parent;
  return NewWindow(window, title);
}

void FakeDesktop::SetCloaked(WindowHandle window, unsigned reason) {
  if (Window* record = Find(window)) record->cloak = reason;
}

// The frame is a top-level window of the host's thread, and the app's window is its child on the
// app's thread, which is what FramedAppProcess checks.
WindowHandle FakeDesktop::AddStoreAppFrame(ThreadId hostThread, ThreadId appThread, const std::wstring& title,
                                           const WindowOptions& options) {
  const WindowHandle frame = AddWindow(hostThread, title, options);
  Window app;
  app.thread = appThread;
  app.process = ProcessOfThread(appThread);
  app.parent = frame;
  const WindowHandle appWindow = NewWindow(app, title);
  // Looked up only after NewWindow, whose push_back can move every record.
  Window* record = Find(frame);
  record->appFrame = true;
  record->appWindow = appWindow;
  return frame;
}

// Does nothing for a dead or already top-level window. A window that was top-level before is still
// in its thread's list, and the search keeps it from being listed twice.
void FakeDesktop::MakeTopLevel(WindowHandle window) {
  Window* record = Find(window);
  if (record == nullptr || record->parent == 0) return;
  record->parent = 0;
  record->zPosition = zOrder_.insert(zOrder_.end(), window);
  std::vector<WindowHandle>& ofThread = threadWindows_[record->thread];
  if (std::find(ofThread.begin(), ofThread.end(), window) == ofThread.end()) ofThread.push_back(window);
}

void FakeDesktop::MakeChildOf(WindowHandle window, WindowHandle parent) {
  Window* record = Find(window);
  if (record == nullptr || Find(parent) == nullptr) return;
  if (record->parent == 0) {
    // PassForegroundOn walks down from the record's z-order iterator, so it must run before the
    // erase invalidates that iterator.
    if (foreground_ == window) PassForegroundOn(window);
    zOrder_.erase(record->zPosition);
  }
  record->parent = parent;
}

// Stands for the system taking a minimised app's window out of its frame: the window becomes
// top-level and cloaked, so FramedAppProcess gives 0 for the frame. AttachAppWindow undoes both.
void FakeDesktop::DetachAppWindow(WindowHandle frame) {
  const Window* record = Find(frame);
  if (record == nullptr || !record->appFrame) return;
  const WindowHandle app = record->appWindow;
  MakeTopLevel(app);
  if (Window* appRecord = Find(app)) appRecord->cloak = kCloakedByApp;
}

void FakeDesktop::AttachAppWindow(WindowHandle frame) {
  const Window* record = Find(frame);
  if (record == nullptr || !record->appFrame) return;
  const WindowHandle app = record->appWindow;
  MakeChildOf(app, frame);
  if (Window* appRecord = Find(app)) appRecord->cloak = 0;
}

void FakeDesktop::MakeProcessElevated(ProcessId process) {
  auto found = processes_.find(process);
  if (found != processes_.end()) found->second.elevated = true;
}

void FakeDesktop::SetMonitors(std::vector<Monitor> monitors) { monitors_ = std::move(monitors); }

void FakeDesktop::SetWindowTitle(WindowHandle window, const std::wstring& title) {
  if (Find(window) != nullptr) titles_[IndexOf(window)] = title;
}

void FakeDesktop::DestroyWindow(WindowHandle window) {
  if (Find(window) == nullptr) return;
  // Children and owned windows go first, as Windows destroys them with their
  // parent or owner.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const Window& other = windows_[i];
    if (other.alive && (other.parent == window || other.owner == window)) DestroyWindow(kFirstWindow + 2 * i);
  }
  // Looked up again after the recursion. As in MakeChildOf, the foreground is passed on before the
  // z-order entry goes.
  Window* record = Find(window);
  if (record == nullptr) return;
  if (foreground_ == window) PassForegroundOn(window);
  if (record->parent == 0) zOrder_.erase(record->zPosition);
  record->alive = false;
  std::erase_if(queuedShows_, [&](const QueuedShow& queued) { return queued.window == window; });
}

void FakeDesktop::SetProcessHung(ProcessId process, bool hung) {
  auto found = processes_.find(process);
  if (found == processes_.end()) return;
  found->second.hung = hung;
  if (hung) return;
  // The program reads its queue again: what was posted to it runs, in order.
  std::vector<QueuedShow> queued = std::move(queuedShows_);
  queuedShows_.clear();
  for (const QueuedShow& show : queued) {
    const Window* record = Find(show.window);
    if (record != nullptr && record->process == process) {
      if (show.placement) {
        ApplyPlaceBelow(show.window, show.above);
      } else {
        ApplyShowCommand(show.window, show.command);
      }
    } else if (record != nullptr) {
      queuedShows_.push_back(show);
    }
  }
}

void FakeDesktop::SetNormalPosition(WindowHandle window, const WindowRect& position) {
  if (Window* record = Find(window)) record->normalPosition = position;
}

// An elevated process ignores show and placement commands: they return without effect.
bool FakeDesktop::Refuses(const Window& window) const {
  auto found = processes_.find(window.process);
  return found != processes_.end() && found->second.elevated;
}

bool FakeDesktop::ProcessHung(ProcessId process) const {
  auto found = processes_.find(process);
  return found != processes_.end() && found->second.hung;
}

// Destroys every live window of the process, with their children and owned windows of any process,
// then forgets the process, so its names come back empty and its start time 0. Its threads stay
// mapped.
void FakeDesktop::ExitProcess(ProcessId process) {
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].alive && windows_[i].process == process) DestroyWindow(kFirstWindow + 2 * i);
  }
  processes_.erase(process);
  processOrder_.erase(std::remove(processOrder_.begin(), processOrder_.end(), process), processOrder_.end());
}

// --- Hooks and records ----------------------------------------------------------

void FakeDesktop::RunBeforeCall(std::size_t callsFromNow, std::function<void()> action) {
  // Due when the call count reaches callCount_ + callsFromNow. BeginCall increments before
  // looking, so 1 runs at the start of the next port call, before that call does its work.
  scheduled_.emplace(callCount_ + callsFromNow, std::move(action));
}

// Runs once, after the next ProcessSnapshot has built its list, so the snapshot returned predates
// what the action changes.
void FakeDesktop::RunAfterNextSnapshot(std::function<void()> action) { afterSnapshot_.push_back(std::move(action)); }

void FakeDesktop::ObserveCalls(std::function<void(std::string_view, WindowHandle)> observer) {
  observer_ = std::move(observer);
}

void FakeDesktop::ClearHooks() {
  scheduled_.clear();
  afterSnapshot_.clear();
  observer_ = nullptr;
}

void FakeDesktop::ClearRecords() {
  showCalls_.clear();
  foregroundCalls_.clear();
}

bool FakeDesktop::IsMinimized(WindowHandle window) const {
  const Window* record = Find(window);
  return record != nullptr && record->minimized;
}

bool FakeDesktop::IsMaximized(WindowHandle window) const {
  const Window* record = Find(window);
  return record != nullptr && record->maximized;
}

ProcessId FakeDesktop::ProcessOfThread(ThreadId thread) const {
  auto found = threads_.find(thread);
  return found == threads_.end() ? 0 : found->second;
}

void FakeDesktop::BeginCall(std::string_view call, WindowHandle window) {
  ++callCount_;
  if (!scheduled_.empty()) {
    auto due = scheduled_.equal_range(callCount_);
    // Due actions are moved out and erased before any runs, so an action that schedules more or
    // calls into the port leaves the range alone. Several actions due at one count run in the
    // order they were added.
    std::vector<std::function<void()>> actions;
    for (auto it = due.first; it != due.second; ++it) actions.push_back(std::move(it->second));
    scheduled_.erase(due.first, due.second);
    for (auto& action : actions) action();
  }
  // The observer sees the call after the hooks have changed the desktop.
  if (observer_) observer_(call, window);
}

const FakeDesktop::Window* FakeDesktop::Find(WindowHandle window) const {
  // Refuses handles below kFirstWindow, odd offsets, indexes past the end and destroyed windows.
  if (window < kFirstWindow || (window - kFirstWindow) % 2 != 0) return nullptr;
  const std::size_t index = IndexOf(window);
  if (index >= windows_.size() || !windows_[index].alive) return nullptr;
  return &windows_[index];
}

FakeDesktop::Window* FakeDesktop::Find(WindowHandle window) {
  return const_cast<Window*>(static_cast<const FakeDesktop*>(this)->Find(window));
}

bool FakeDesktop::VisibleNow(const Window& window) const {
  // A child is visible only while every window up its parent chain is.
  if (!window.visible) return false;
  if (window.parent == 0) return true;
  const Window* parent = Find(window.parent);
  return parent != nullptr && VisibleNow(*parent);
}

// Gives the foreground to the first visible, not minimised window below the leaving one in the
// z-order, or to none. When a child leaves the foreground, no window takes it.
void FakeDesktop::PassForegroundOn(WindowHandle leaving) {
  foreground_ = 0;
  const Window* record = Find(leaving);
  if (record == nullptr || record->parent != 0) return;
  for (auto it = std::next(record->zPosition); it != zOrder_.end(); ++it) {
    const Window* next = Find(*it);
    // Find never fails here, since zOrder_ holds only live top-level windows.
    if (next->visible && !next->minimized) {
      foreground_ = *it;
      return;
    }
  }
}

// --- DesktopPort ------------------------------------------------------------------

std::vector<WindowHandle> FakeDesktop::TopLevelWindows() {
  // One call and no trimming, as zOrder_ already holds just the live top-level windows.
  BeginCall("TopLevelWindows", 0);
  return {zOrder_.begin(), zOrder_.end()};
}

std::vector<WindowHandle> FakeDesktop::StackedWindows() {
  BeginCall("StackedWindows", 0);
  std::vector<WindowHandle> windows(zOrder_.begin(), zOrder_.end());
  // Message-only windows follow in creation order, so KeepTopLevelWindows can cut them from the
  // back: [A, B, M] becomes [A, B].
  for (WindowHandle window : messageOnly_) {
    if (Find(window) != nullptr) windows.push_back(window);
  }
  return windows;
}

void FakeDesktop::KeepTopLevelWindows(std::vector<WindowHandle>& windows) {
  BeginCall("KeepTopLevelWindows", 0);
  while (!windows.empty()) {
    // Pops from the back until it reaches a live top-level window; a list without one ends empty.
    const Window* record = Find(windows.back());
    if (record != nullptr && record->parent == 0) break;
    windows.pop_back();
  }
}

WindowHandle FakeDesktop::GetParent(WindowHandle window) {
  BeginCall("GetParent", window);
  const Window* record = Find(window);
  if (record == nullptr) return 0;
  // A message-only window is not a child: GetParent reports no parent.
  if (record->parent == kMessageRoot) return 0;
  if (record->parent != 0) return record->parent;
  // Cases are checked in order: a real parent, then the desktop for childOfDesktop, then the owner
  // only for a popup-style owned window. An owned window of the other style reports 0 here, and
  // GetOwner gives its owner.
  if (record->childOfDesktop) return kDesktopWindow;
  return record->ownedStyle == OwnedStyle::kPopup ? record->owner : 0;
}

WindowHandle FakeDesktop::GetOwner(WindowHandle window) {
  BeginCall("GetOwner", window);
  const Window* record = Find(window);
  return record == nullptr || record->parent != 0 ? 0 : record->owner;
}

WindowHandle FakeDesktop::GetDesktopWindow() {
  BeginCall("GetDesktopWindow", 0);
  return kDesktopWindow;
}

std::vector<WindowHandle> FakeDesktop::ShellWindows() {
  BeginCall("ShellWindows", 0);
  // The desktop window always comes first, then the top-level windows flagged shell, in z-order.
  std::vector<WindowHandle> shell{kDesktopWindow};
  for (WindowHandle window : zOrder_) {
    if (Find(window)->shell) shell.push_back(window);
  }
  return shell;
}

std::wstring FakeDesktop::GetWindowTitle(WindowHandle window) {
  BeginCall("GetWindowTitle", window);
  const Window* record = Find(window);
  // The full title is stored; the 499-unit cut happens on each read.
  return record == nullptr ? std::wstring() : CutToWindowTextLimit(titles_[IndexOf(window)]);
}

ThreadId FakeDesktop::GetWindowThreadId(WindowHandle window) {
  BeginCall("GetWindowThreadId", window);
  const Window* record = Find(window);
  return record == nullptr ? 0 : record->thread;
}

ProcessId FakeDesktop::GetWindowProcessId(WindowHandle window) {
  BeginCall("GetWindowProcessId", window);
  const Window* record = Find(window);
  return record == nullptr ? 0 : record->process;
}

ThreadId FakeDesktop::GetWindowThreadProcessId(WindowHandle window, ProcessId& process) {
  BeginCall("GetWindowThreadProcessId", window);
  const Window* record = Find(window);
  process = record == nullptr ? 0 : record->process;
  return record == nullptr ? 0 : record->thread;
}

bool FakeDesktop::IsWindow(WindowHandle window) {
  BeginCall("IsWindow", window);
  // The desktop window has no record, yet it counts as a window here and as visible below.
  return window == kDesktopWindow || Find(window) != nullptr;
}

bool FakeDesktop::IsWindowVisible(WindowHandle window) {
  BeginCall("IsWindowVisible", window);
  if (window == kDesktopWindow) return true;
  const Window* record = Find(window);
  return record != nullptr && VisibleNow(*record);
}

bool FakeDesktop::IsWindowCloaked(WindowHandle window) {
  BeginCall("IsWindowCloaked", window);
  // A window is cloaked itself, or inherits it from an owner that is.
  const Window* record = Find(window);
  // The step bound limits the walk up the owner chain.
  for (int step = 0; record != nullptr && step < 64; ++step) {
    if (record->cloak != 0) return true;
    record = Find(record->owner);
  }
  return false;
}

ProcessId FakeDesktop::FramedAppProcess(WindowHandle window) {
  BeginCall("FramedAppProcess", window);
  const Window* record = Find(window);
  if (record == nullptr || !record->appFrame) return 0;
  const Window* app = Find(record->appWindow);
  // Gives 0 once the app window is detached (no longer the frame's child) or destroyed.
  return app != nullptr && app->parent == window ? app->process : 0;
}

namespace {

long long OverlapArea(const WindowRect& a, const WindowRect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Example: (0,0)-(100,100) against (50,0)-(150,100) gives 50 by 100, which is 5000. Rectangles
  // that only touch, or lie apart, give 0.
  return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two rectangles are (0 when they touch or overlap), squared.
long long GapSquared(const WindowRect& a, const WindowRect& b) {
  const long long dx = std::max({0, b.left - a.right, a.left - b.right});
  const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  // Example: a rectangle 30 left of a monitor and 40 above it gives 900 + 1600 = 2500.
  return dx * dx + dy * dy;
}

}  // namespace

bool FakeDesktop::MonitorWorkArea(const WindowRect& rect, bool nearest, WindowRect& workArea) {
  BeginCall("MonitorWorkArea", 0);
  const Monitor* best = nullptr;
  long long bestArea = 0;
  for (const Monitor& monitor : monitors_) {
    const long long area = OverlapArea(rect, monitor.area);
    // The comparison is strict: on equal overlap the first monitor listed wins, and no monitor is
    // picked without some overlap.
    if (area > bestArea) {
      bestArea = area;
      best = &monitor;
    }
  }
  if (best == nullptr && nearest) {
    long long bestGap = 0;
    for (const Monitor& monitor : monitors_) {
      const long long gap = GapSquared(rect, monitor.area);
      // Reached only when nothing overlaps. The smallest gap wins, the first listed on a tie. With
      // no monitors, or no overlap and no nearest, the method returns false and leaves workArea
      // untouched.
      if (best == nullptr || gap < bestGap) {
        bestGap = gap;
        best = &monitor;
      }
    }
  }
  if (best == nullptr) return false;
  workArea = best->workArea;
  return true;
}

void FakeDesktop::ShowWindow(WindowHandle window, int command) {
  BeginCall("ShowWindow", window);
  // Recorded before any check, so calls on dead or refusing windows still appear in showCalls_;
  // the last field marks the asynchronous kind.
  showCalls_.push_back({window, command, false});
  const Window* record = Find(window);
  if (record == nullptr || Refuses(*record)) return;
  // The call would not return before the program answers; the fake lets it
  // return at once, as if it had, and counts the wait.
  if (ProcessHung(record->process)) ++waitsOnHung_;
  ApplyShowCommand(window, command);
}

void FakeDesktop::ShowWindowAsync(WindowHandle window, int command) {
  BeginCall("ShowWindowAsync", window);
  showCalls_.push_back({window, command, true});
  const Window* record = Find(window);
  if (record == nullptr || Refuses(*record)) return;
  if (ProcessHung(record->process)) {
    // The window's state stays unchanged until SetProcessHung(false) replays the command.
    queuedShows_.push_back({window, command});
    return;
  }
  ApplyShowCommand(window, command);
}

void FakeDesktop::ApplyShowCommand(WindowHandle window, int command) {
  Window* found = Find(window);
  if (found == nullptr) return;
  Window& record = *found;
  auto minimize = [&] {
    // restoreToMaximized is taken only on the first minimise: a window that is maximised,
    // minimised twice and then restored comes back maximised.
    if (!record.minimized) record.restoreToMaximized = record.maximized;
    record.minimized = true;
    record.maximized = false;
  };
  auto restore = [&] {
    // A window minimised from the maximised state is restored maximised; a
    // maximised one is restored to its normal place.
    record.maximized = record.minimized && record.restoreToMaximized;
    record.minimized = false;
  };
  bool activates = false;
  // Every command but kSwHide makes the window visible, kSwShowNa included.
  record.visible = command != kSwHide;
  switch (command) {
    case kSwHide:
      break;
    case kSwMinimize:  // shows a hidden window too, minimised
    case kSwShowMinNoActive:
    case kSwShowMinimized:
      minimize();
      break;
    case kSwShowMaximized:
      record.minimized = false;
      record.maximized = true;
      activates = true;
      break;
    case kSwShowNoActivate:
      restore();
      break;
    case kSwShowNa:  // shown as it is: no change of state, place or focus
      break;
    case kSwRestore:
    case kSwShowNormal:
      restore();
      activates = true;
      break;
    default:
      break;
  }
  // A window that shows activated comes to the top and takes the foreground.
  if (activates && record.parent == 0) {
    // splice moves the list node, so the iterator the record holds stays valid. A child is never
    // moved or made foreground here.
    zOrder_.splice(zOrder_.begin(), zOrder_, record.zPosition);
    foreground_ = window;
  }
  // Hiding or minimising the foreground window hands the foreground on.
  if (foreground_ == window && (!record.visible || record.minimized)) PassForegroundOn(window);
}

bool FakeDesktop::IsResponding(WindowHandle window) {
  BeginCall("IsResponding", window);
  const Window* record = Find(window);
  return record != nullptr && !ProcessHung(record->process);
}

bool FakeDesktop::GetWindowPlacement(WindowHandle window, WindowPlacement& placement) {
  BeginCall("GetWindowPlacement", window);
  const Window* record = Find(window);
  if (record == nullptr) return false;
  placement = WindowPlacement{};
  // Flag 2 is reported only while minimised from the maximised state. showCmd follows the state,
  // with minimised checked first.
  placement.flags = record->minimized && record->restoreToMaximized ? 2u : 0u;  // WPF_RESTORETOMAXIMIZED
  placement.showCmd = record->minimized ? kSwShowMinimized : record->maximized ? kSwShowMaximized : kSwShowNormal;
  placement.normalPosition = record->normalPosition;
  return true;
}

void FakeDesktop::SetWindowPlacement(WindowHandle window, const WindowPlacement& placement) {
  BeginCall("SetWindowPlacement", window);
  Window* record = Find(window);
  if (record == nullptr || Refuses(*record)) return;
  if (ProcessHung(record->process)) ++waitsOnHung_;
  // Unlike ShowWindow, this never activates the window or moves it in the z-order. kSwHide only
  // hides, leaving the minimised and maximised flags as they were.
  record->normalPosition = placement.normalPosition;
  record->restoreToMaximized = (placement.flags & 2u) != 0;
  if (placement.showCmd == kSwHide) {
    record->visible = false;
  } else if (placement.Minimized()) {
    record->visible = true;
    record->minimized = true;
    record->maximized = false;
  } else {
    record->visible = true;
    record->minimized = false;
    record->maximized = placement.Maximized();
  }
  if (foreground_ == window && (!record->visible || record->minimized)) PassForegroundOn(window);
}

WindowHandle FakeDesktop::GetForegroundWindow() {
  BeginCall("GetForegroundWindow", 0);
  return foreground_;
}

void FakeDesktop::SetForegroundWindow(WindowHandle window) {
  BeginCall("SetForegroundWindow", window);
  foregroundCalls_.push_back(window);
  Window* record = Find(window);
  // The call is recorded first, then ignored only for dead windows and children.
  if (record == nullptr || record->parent != 0) return;
  zOrder_.splice(zOrder_.begin(), zOrder_, record->zPosition);
  foreground_ = window;
}

std::vector<WindowHandle> FakeDesktop::ThreadWindows(ThreadId thread) {
  BeginCall("ThreadWindows", 0);
  std::vector<WindowHandle> windows;
  auto found = threadWindows_.find(thread);
  // threadWindows_ keeps every window that was ever top-level on the thread, so the list is
  // filtered to live top-level ones, in the order they first became top-level.
  if (found == threadWindows_.end()) return windows;
  for (WindowHandle window : found->second) {
    const Window* record = Find(window);
    if (record != nullptr && record->parent == 0) windows.push_back(window);
  }
  return windows;
}

void FakeDesktop::PlaceBelow(WindowHandle window, WindowHandle above) {
  BeginCall("PlaceBelow", window);
  const Window* record = Find(window);
  if (record == nullptr || Refuses(*record)) return;
  if (ProcessHung(record->process)) ++waitsOnHung_;
  ApplyPlaceBelow(window, above);
}

void FakeDesktop::PlaceBelowAsync(WindowHandle window, WindowHandle above) {
  BeginCall("PlaceBelowAsync", window);
  const Window* record = Find(window);
  if (record == nullptr || Refuses(*record)) return;
  if (ProcessHung(record->process)) {
    // Queued as a placement and replayed with the show commands in the order posted.
    queuedShows_.push_back({window, 0, true, above});
    return;
  }
  ApplyPlaceBelow(window, above);
}

void FakeDesktop::ApplyPlaceBelow(WindowHandle window, WindowHandle above) {
  Window* record = Find(window);
  // Nothing happens for a child, a dead window, or a window placed below itself. An anchor that is
  // dead or a child is also ignored.
  if (record == nullptr || record->parent != 0 || window == above) return;
  if (above == 0) {
    zOrder_.splice(zOrder_.begin(), zOrder_, record->zPosition);
    return;
  }
  const Window* anchor = Find(above);
  if (anchor == nullptr || anchor->parent != 0) return;
  // Example: with [A, B, C], placing A below C gives [B, C, A], and placing C below A gives [A, C,
  // B].
  zOrder_.splice(std::next(anchor->zPosition), zOrder_, record->zPosition);
}

std::vector<ProcessEntry> FakeDesktop::ProcessSnapshot() {
  BeginCall("ProcessSnapshot", 0);
  std::vector<ProcessEntry> snapshot;
  snapshot.reserve(processOrder_.size());
  // Processes come in the order they were added, without those that exited. at() relies on
  // processOrder_ and processes_ being updated together.
  for (ProcessId id : processOrder_) snapshot.push_back({id, processes_.at(id).exeName});
  auto actions = std::move(afterSnapshot_);
  afterSnapshot_.clear();
  // The hooks run after the list is built. They are moved out first, so a hook that adds another
  // schedules it for the next snapshot.
  for (auto& action : actions) action();
  return snapshot;
}

std::wstring FakeDesktop::FirstModuleName(ProcessId process) {
  BeginCall("FirstModuleName", 0);
  auto found = processes_.find(process);
  // An unreadable module gives empty here while ProcessExeName still gives the name.
  if (found == processes_.end() || !found->second.moduleReadable) return {};
  return found->second.moduleName;
}

std::wstring FakeDesktop::ProcessExeName(ProcessId process) {
  BeginCall("ProcessExeName", 0);
  auto found = processes_.find(process);
  return found == processes_.end() ? std::wstring() : found->second.exeName;
}

std::uint64_t FakeDesktop::ProcessStartTime(ProcessId process) {
  BeginCall("ProcessStartTime", 0);
  auto found = processes_.find(process);
  // Gives 0 for an exited process, which ExitProcess has removed.
  return found == processes_.end() ? 0 : found->second.startTime;
}

}  // namespace hidora
