// The program's three hot keys (hkMain, hkSelf, hkShow) and the super-mode
// library that may watch the main key instead: registering them on the main
// window, taking them back, and the fallback where the library is missing
// (the program then holds the main key itself, so that it still works).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/hook_library_win32.h"
#include "app/options_plan.h"
#include "platform/win32/hotkey_registrar_win32.h"
#include "settings/config_info.h"
#include "settings/hotkey_info.h"

namespace hidora {

class CHotKeySet {
 public:
  CHotKeySet() = default;
  CHotKeySet(const CHotKeySet&) = delete;
  CHotKeySet& operator=(const CHotKeySet&) = delete;

  // Set before the first TakeAll. The library's file; the window the keys and
  // the library's presses go to.
  std::wstring libraryPath;
  HWND window = nullptr;
  // The library could not be loaded (the main window says so in a tip).
  std::function<void()> libraryMissing;
  // A library that does not post its presses is polled every millisecond
  // while loaded: true to start the main window's polling timer, false to stop it.
  std::function<void(bool)> pollLibrary;

  CHotKeyInfo hkMain;
  CHotKeyInfo hkSelf;
  CHotKeyInfo hkShow;

  // At start: the library loaded under super mode, then every key registered
  // (the main key only where the library does not watch it; the show key even
  // while the separate show key is off: the engine ignores it then).
  void TakeAll(const CConfigInfo& config);
  // After the options dialog's OK, the keys' part of the plan, with the new
  // settings.
  void Apply(const OptionsPlan& plan, const CConfigInfo& config);
  // When the window goes: every registration taken back.
  void ReleaseAll();

  // Our Hidora.dll posts this message at each press of the main key
  // (registered once per session, so the library and the window agree on it).
  static UINT HookPressMessage();
  // Whether a press the library reports counts: super mode on and the library
  // still loaded (a press posted before it was let go is no press any more).
  bool LibraryWatches(const CConfigInfo& config) const { return config.bSuperMode && hookLib_.IsLoaded(); }
  // Asks a polled library; true at a press.
  bool PollLibrary(const CConfigInfo& config);
  CHookLibrary& HookLibrary() { return hookLib_; }

 private:
  void LoadLibraryUnderSuperMode(const CConfigInfo& config);
  void UnloadLibrary();
  void HoldMainKeyWhereTheLibraryDoesNot(const CConfigInfo& config);
  WindowHandle Target() const { return reinterpret_cast<WindowHandle>(window); }

  Win32HotKeyRegistrar registrar_;
  CHookLibrary hookLib_;
};

}  // namespace hidora
