/*
 * Copies the settings the options dialog edits between CConfigInfo and a CSettingsCopy.
 * SettingsCopyFrom fills the copy before the dialog runs. Afterwards TakeBackConfirmed returns the
 * confirmed fields, and TakeBackPassword returns the password pair on its own.
 */
#include "dialogs/settings_copy.h"

namespace hidora {

CSettingsCopy SettingsCopyFrom(const CConfigInfo& config) {
  CSettingsCopy copy;
  copy.bAutoMute = config.bAutoMute;
  // The conversion to std::uint16_t keeps only the low 16 bits of each hot-key value.
  copy.wHotKeyV = static_cast<std::uint16_t>(config.nHotKeyV);
  copy.wHotKeyM = static_cast<std::uint16_t>(config.nHotKeyM);
  copy.wHotKeySelfV = static_cast<std::uint16_t>(config.nHotKeySelfV);
  copy.wHotKeySelfM = static_cast<std::uint16_t>(config.nHotKeySelfM);
  copy.wShowHotKeyV = static_cast<std::uint16_t>(config.nShowHotKeyV);
  copy.wShowHotKeyM = static_cast<std::uint16_t>(config.nShowHotKeyM);
  copy.nAttachType = config.nAttachType;
  copy.bMouse2 = config.bMouse2;
  copy.bMouseM = config.bMouseM;
  copy.bHideTrayIcon = config.bHideTrayIcon;
  copy.bAutoRun = config.bAutoRun;
  copy.bPassword = config.bPassword;
  copy.strPassword = config.strPassword;
  copy.bUseSpecialKeyShow = config.bUseSpecialKeyShow;
  copy.bSuperMode = config.bSuperMode;
  return copy;
}

void TakeBackConfirmed(const CSettingsCopy& copy, CConfigInfo& config) {
  // The 16-bit values come back unchanged, since an unsigned 16-bit value widens without sign
  // extension.
  config.nHotKeyV = copy.wHotKeyV;
  config.nHotKeyM = copy.wHotKeyM;
  config.nHotKeySelfV = copy.wHotKeySelfV;
  config.nHotKeySelfM = copy.wHotKeySelfM;
  config.nShowHotKeyV = copy.wShowHotKeyV;
  config.nShowHotKeyM = copy.wShowHotKeyM;
  config.bAutoMute = copy.bAutoMute;
  config.nAttachType = copy.nAttachType;
  config.bMouse2 = copy.bMouse2;
  config.bMouseM = copy.bMouseM;
  config.bHideTrayIcon = copy.bHideTrayIcon;
  config.bAutoRun = copy.bAutoRun;
  config.bUseSpecialKeyShow = copy.bUseSpecialKeyShow;
  config.bSuperMode = copy.bSuperMode;
}

bool TakeBackPassword(const CSettingsCopy& copy, CConfigInfo& config) {
  // When both the flag and the text already match, nothing is written and false tells the caller
  // there is nothing to save.
  if (copy.bPassword == config.bPassword && copy.strPassword == config.strPassword) return false;
  config.bPassword = copy.bPassword;
  config.strPassword = copy.strPassword;
  return true;
}

}  // namespace hidora
