// The exports of Hidora.dll, the super-mode keyboard watcher. Undecorated cdecl
// names, looked up by name with GetProcAddress.
//   StartHook(mainWindow)       install the keyboard hook on the calling thread
//   SetHotKey(key, modifiers)   watch this chord (modifiers: 1 Shift, 2 Ctrl, 4 Alt)
//   IsPushHidora()              non-zero once for each press since the last call
//   SetPushMessage(window, msg) from now on post msg (0, 0) to window at each
//                               press instead of keeping it for IsPushHidora;
//                               a null window goes back to keeping it
#pragma once

#include <windows.h>

#ifdef HIDORA_HOOK_BUILD
#define HIDORA_HOOK_API __declspec(dllexport)
#else
#define HIDORA_HOOK_API
#endif

extern "C" {
HIDORA_HOOK_API void __cdecl StartHook(HWND mainWindow);
HIDORA_HOOK_API void __cdecl SetHotKey(int nHotKeyV, int nHotKeyM);
HIDORA_HOOK_API int __cdecl IsPushHidora();
HIDORA_HOOK_API void __cdecl SetPushMessage(HWND window, UINT message);
}
