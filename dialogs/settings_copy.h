// The working copy of the settings that the options dialog edits: taken from the
// main window's settings before the dialog runs, and given back as the main
// window expects afterwards (everything on OK; the password pair whatever the
// result, since the advanced dialog inside may have changed it).
#pragma once

#include <cstdint>
#include <string>

#include "settings/config_info.h"

namespace hidora {

struct CSettingsCopy {
  int bAutoMute = 0;
  // Key codes and modifier sets as the hot-key boxes hold them: 16 bits each.
  std::uint16_t wHotKeyV = 0;
  std::uint16_t wHotKeyM = 0;
  std::uint16_t wHotKeySelfV = 0;
  std::uint16_t wHotKeySelfM = 0;
  std::uint16_t wShowHotKeyV = 0;
  std::uint16_t wShowHotKeyM = 0;
  AttachMode nAttachType = AttachMode::kAssociated;
  int bMouse2 = 0;
  int bMouseM = 0;
  int bHideTrayIcon = 0;
  int bAutoRun = 0;
  int bPassword = 0;
  std::wstring strPassword;
  int bUseSpecialKeyShow = 0;
  int bSuperMode = 0;
};

// The copy the dialog starts from.
CSettingsCopy SettingsCopyFrom(const CConfigInfo& config);

// After OK: every setting the dialog edits except the password pair (key codes
// and modifiers widened without sign).
void TakeBackConfirmed(const CSettingsCopy& copy, CConfigInfo& config);

// Whatever the result: the password pair, when either differs (exactly, letter
// case included). True when the config changed and must be saved.
bool TakeBackPassword(const CSettingsCopy& copy, CConfigInfo& config);

}  // namespace hidora
