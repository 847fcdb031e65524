// The super-mode hook library (Hidora.dll) as the main window sees it: load it,
// start it, tell it the main hot key, hear its presses (posted to the main
// window by our own library, polled from any other), let it go.
#pragma once

#include <windows.h>

#include <string>

namespace hidora {

// Shown by the main window when the library cannot be loaded.
inline constexpr wchar_t kHookLibraryMissingTip[] = L"Can not find Hidora.dll, need it to start the super mode";

enum class HookLoad {
  kMissing,  // the file could not be loaded
  kStarted,  // loaded, but StartHook or SetHotKey is missing: not to be polled
  kPolling,  // StartHook and SetHotKey were both called: poll it from now on
  kPosting,  // as kPolling, and the library posts each press itself: no polling
};

// Holds at most one loaded library. Nothing here calls into the library except
// Load (StartHook, SetHotKey, SetPushMessage) and Poll (IsPushHidora): unloading is a bare
// FreeLibrary, and the library removes its own hook when it is unmapped.
class CHookLibrary {
 public:
  CHookLibrary() = default;
  // Deliberately keeps the library loaded: the program never unloads it at exit,
  // so its hook stays valid for as long as the main window may still pump
  // messages, and the system takes it down with the process.
  ~CHookLibrary() = default;
  CHookLibrary(const CHookLibrary&) = delete;
  CHookLibrary& operator=(const CHookLibrary&) = delete;

  // Unloads any previous library (without calling into it), loads dllPath and
  // calls StartHook(mainWindow), then SetHotKey(nHotKeyV, nHotKeyM). When
  // StartHook is absent nothing is called; when SetHotKey is absent the library
  // stays started but is not to be polled. With a pushMessage (from
  // RegisterWindowMessage) and a library that exports SetPushMessage, the
  // library is told to post that message to mainWindow at each press
  // (kPosting); a library without the export is to be polled as before.
  HookLoad Load(const std::wstring& dllPath, HWND mainWindow, int nHotKeyV, int nHotKeyM, UINT pushMessage = 0);
  // FreeLibrary without any call into the library; clears the handle.
  void Unload();
  bool IsLoaded() const { return module_ != nullptr; }
  // True when the library's IsPushHidora answered non-zero. The export is looked
  // up at every call: a library without it simply never reports a press.
  bool Poll();
  HMODULE Handle() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace hidora
