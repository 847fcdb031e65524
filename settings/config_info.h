// The user's settings: one record, loaded from and saved to config.ini.
#pragma once

#include <string>

#include "settings/attach_mode.h"

namespace hidora {

// Fields in the file's order; integers are signed 32-bit, flags are true when non-zero.
// Constructed with empty strings and unset integers: LoadConfig fills it.
struct CConfigInfo {
  int bAutoMute = 0;
  int nHotKeyV = 0;
  int nHotKeyM = 0;
  int nHotKeySelfV = 0;
  int nHotKeySelfM = 0;
  AttachMode nAttachType = AttachMode::kAssociated;  // stored as its number
  int bMouse2 = 0;
  int bMouseM = 0;
  int bHideTrayIcon = 0;
  int bAutoRun = 0;
  int bPassword = 0;
  std::wstring strPassword;
  int bUseSpecialKeyShow = 0;
  int nShowHotKeyV = 0;
  int nShowHotKeyM = 0;
  int bSuperMode = 0;
  std::wstring strBlackList;
  std::wstring strWhiteList;

  bool operator==(const CConfigInfo&) const = default;
};

}  // namespace hidora
