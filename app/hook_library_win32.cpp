#include "app/hook_library_win32.h"

#include "hooklib/hidora_hook.h"

namespace hidora {
namespace {

// The exports' types come from the library's own declarations, so the two sides
// cannot drift apart; the program never links against them.
using StartHookProc = decltype(&::StartHook);
using SetHotKeyProc = decltype(&::SetHotKey);
using IsPushHidoraProc = decltype(&::IsPushHidora);
using SetPushMessageProc = decltype(&::SetPushMessage);

// GetProcAddress returns a FARPROC; going through void* keeps -Wcast-function-type quiet.
template <typename Proc>
Proc FindExport(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

HookLoad CHookLibrary::Load(const std::wstring& dllPath, HWND mainWindow, int nHotKeyV, int nHotKeyM,
                            UINT pushMessage) {
  Unload();
  module_ = LoadLibraryW(dllPath.c_str());
  if (module_ == nullptr) return HookLoad::kMissing;

  const auto startHook = FindExport<StartHookProc>(module_, "StartHook");
  if (startHook == nullptr) return HookLoad::kStarted;
  startHook(mainWindow);

  const auto setHotKey = FindExport<SetHotKeyProc>(module_, "SetHotKey");
  if (setHotKey == nullptr) return HookLoad::kStarted;
  setHotKey(nHotKeyV, nHotKeyM);
  if (pushMessage == 0) return HookLoad::kPolling;
  const auto setPushMessage = FindExport<SetPushMessageProc>(module_, "SetPushMessage");
  if (setPushMessage == nullptr) return HookLoad::kPolling;
  setPushMessage(mainWindow, pushMessage);
  return HookLoad::kPosting;
}

void CHookLibrary::Unload() {
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
}

bool CHookLibrary::Poll() {
  if (module_ == nullptr) return false;
  const auto isPushHidora = FindExport<IsPushHidoraProc>(module_, "IsPushHidora");
  return isPushHidora != nullptr && isPushHidora() != 0;
}

}  // namespace hidora
