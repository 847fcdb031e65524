/*
 * Registers the three hot keys on the main window and loads the super-mode library, which may
 * watch the main key instead of a registration. TakeAll runs the start-up order, Apply redoes only
 * the keys an options plan marks, and ReleaseAll takes every registration back. The pollLibrary
 * callback follows the library: turned off before each load and at each unload, and turned on only
 * for a library that must be polled.
 */
#include "app/hot_key_set_win32.h"

#include "engine/hiding_engine.h"

namespace hidora {

void CHotKeySet::TakeAll(const CConfigInfo& config) {
  LoadLibraryUnderSuperMode(config);
  FormatHotKeyText(config.nHotKeyM, hkMain, config.nHotKeyV);
  // Comes after the load attempt because whether the program registers the main key itself depends
  // on hookLib_.IsLoaded().
  HoldMainKeyWhereTheLibraryDoesNot(config);
  FormatHotKeyText(config.nHotKeySelfM, hkSelf, config.nHotKeySelfV);
  RegisterHotKeyPair(registrar_, kIdSelfKey, Target(), hkSelf);
  FormatHotKeyText(config.nShowHotKeyM, hkShow, config.nShowHotKeyV);
  RegisterHotKeyPair(registrar_, kIdShowKey, Target(), hkShow);
}

void CHotKeySet::Apply(const OptionsPlan& plan, const CConfigInfo& config) {
  if (plan.retakeMainKey) {
    // The old key and library are let go first; UnloadLibrary also stops any polling before the
    // reload.
    UnregisterHotKeyPair(registrar_, hkMain);
    UnloadLibrary();
    FormatHotKeyText(config.nHotKeyM, hkMain, config.nHotKeyV);
    // The library is told the key when it starts, so one load serves a new key
    // and a new super mode alike. A missing library says so, as at start.
    LoadLibraryUnderSuperMode(config);
    HoldMainKeyWhereTheLibraryDoesNot(config);
  }
  if (plan.retakeSelfKey) {
    FormatHotKeyText(config.nHotKeySelfM, hkSelf, config.nHotKeySelfV);
    UnregisterHotKeyPair(registrar_, hkSelf);
    RegisterHotKeyPair(registrar_, kIdSelfKey, Target(), hkSelf);
  }
  if (plan.retakeShowKey) {
    FormatHotKeyText(config.nShowHotKeyM, hkShow, config.nShowHotKeyV);
    UnregisterHotKeyPair(registrar_, hkShow);
    // The old show key is always taken back, but registered again only when the plan still holds
    // it.
    if (plan.holdShowKey) RegisterHotKeyPair(registrar_, kIdShowKey, Target(), hkShow);
  }
}

void CHotKeySet::ReleaseAll() {
  UnregisterHotKeyPair(registrar_, hkMain);
  UnregisterHotKeyPair(registrar_, hkSelf);
  UnregisterHotKeyPair(registrar_, hkShow);
}

UINT CHotKeySet::HookPressMessage() {
  // A function-local static: registered at the first call and reused for the rest of the process.
  static const UINT message = RegisterWindowMessageW(L"Hidora.SuperModePress");
  return message;
}

bool CHotKeySet::PollLibrary(const CConfigInfo& config) { return LibraryWatches(config) && hookLib_.Poll(); }

void CHotKeySet::LoadLibraryUnderSuperMode(const CConfigInfo& config) {
  if (!config.bSuperMode) return;
  // Polling stops before Load replaces the library, so a missing library leaves no timer running.
  if (pollLibrary) pollLibrary(false);
  const HookLoad result = hookLib_.Load(libraryPath, window, config.nHotKeyV, config.nHotKeyM, HookPressMessage());
  if (result == HookLoad::kMissing) {
    if (libraryMissing) libraryMissing();
    return;
  }
  // Our own library posts HookPressMessage; only one without that export is
  // asked every millisecond.
  if (result == HookLoad::kPolling && pollLibrary) pollLibrary(true);
}

void CHotKeySet::UnloadLibrary() {
  hookLib_.Unload();
  if (pollLibrary) pollLibrary(false);
}

void CHotKeySet::HoldMainKeyWhereTheLibraryDoesNot(const CConfigInfo& config) {
  if (ProgramHoldsMainKey(config, hookLib_.IsLoaded())) RegisterHotKeyPair(registrar_, kIdMainKey, Target(), hkMain);
}

}  // namespace hidora
