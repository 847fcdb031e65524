// What one press learns about the desktop once and uses for every window: the
// desktop window and the shell's windows (which no list may ever hold), the
// top-level windows in z-order, and which programs answer messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;
class DesktopPort;
struct EngineGlobals;

// Forgets what the last press learnt (the next press reads the desktop again).
void ForgetPressDesktop(EngineGlobals& globals);

// The desktop window, or one of the shell's desktop and taskbar windows. They
// are read once and kept across presses.
bool IsShellWindow(CHidingEngine& engine, WindowHandle window);
// The shell has restarted: its windows are read again at the next need.
void ForgetShellWindows(EngineGlobals& globals);
// Reads the shell's windows again now: for a scan made outside a press.
void RefreshShellWindows(CHidingEngine& engine);
WindowHandle DesktopWindow(CHidingEngine& engine);

// The foreground window, read once per press (at every call outside a press).
WindowHandle PressForeground(CHidingEngine& engine);
// A thread's top-level windows, asked for once per press.
const std::vector<WindowHandle>& PressThreadWindows(CHidingEngine& engine, ThreadId thread);

// The top-level windows in z-order, topmost first: enumerated once per press
// (every routine of a press sees the same list); outside a press, every call
// enumerates them again.
const std::vector<WindowHandle>& PressTopLevelWindows(CHidingEngine& engine);
// The same list before it is cut after the last top-level window, which costs
// the system a few questions more: windows that are not top-level may follow.
// For a routine that only looks for windows it knows to be top-level.
const std::vector<WindowHandle>& PressStackedWindows(CHidingEngine& engine);
// A window's place in that list (0 topmost), -1 when it is not in it.
int PressZOrder(CHidingEngine& engine, WindowHandle window);
// The window right above it in that list; 0 for the topmost or an unknown one.
WindowHandle PressWindowAbove(CHidingEngine& engine, WindowHandle window);

// The window's thread and process (0 for a window that is gone), read once per
// press.
ThreadId WindowThread(CHidingEngine& engine, WindowHandle window);
// Notes ids learnt another way (a window a thread's enumeration gave).
void NoteWindowIds(CHidingEngine& engine, WindowHandle window, ThreadId thread, ProcessId process);
ProcessId WindowProcess(CHidingEngine& engine, WindowHandle window);
// A process's name as a process snapshot gives it, lower-cased (empty for a
// process that has ended), looked up once per press.
std::wstring ProcessExeNameLower(CHidingEngine& engine, ProcessId process);

// The window's parent (as GetParent), read once per press, whether it is on
// the screen noted on the way, so that the steps before the press hides or shows anything
// need not ask again.
WindowHandle PressParent(CHidingEngine& engine, WindowHandle window);
// The window's title, read once per press.
std::wstring PressTitle(CHidingEngine& engine, WindowHandle window);
// The title as this press read it, if it did.
std::optional<std::wstring> TitleReadThisPress(const CHidingEngine& engine, WindowHandle window);

// Whether the window is on the screen: visible, and not cloaked (kept off the
// screen by the window manager, as a suspended Store app or a window on
// another virtual desktop is). A cloaked window counts as hidden everywhere.
bool WindowOnScreen(DesktopPort& desktop, WindowHandle window);
// Whether it is on the screen, as noted since the press last sent a show
// command, or read now.
bool PressVisible(CHidingEngine& engine, WindowHandle window);
// The press sends show commands: what was noted of visibility no longer holds.
void ForgetPressVisibility(EngineGlobals& globals);

// Whether the window's program answers messages, asked once per thread per
// press: a program that does not answer is never waited on.
bool ProgramAnswers(CHidingEngine& engine, WindowHandle window);

}  // namespace hidora
