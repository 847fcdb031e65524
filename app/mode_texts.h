// What the main window shows for the hiding mode: the hot-key instructions, the
// explanation of the mode, the mode button's caption, and the edit box and active
// list that depend on the mode. Pure: the main window transfers the result to its
// controls and to the engine's g_strKeyList itself.
#pragma once

#include <string>

#include "settings/config_info.h"

namespace hidora {

// The start form runs once at the end of the main window's initialisation, the
// settings form after the settings dialog is confirmed; they differ only in what
// they do to the edit box and the active list.
enum class ModeTextForm { kStart, kSettings };

// The display texts of the three hot-key records (hkMain, hkSelf, hkShow).
struct ModeKeyTexts {
  std::wstring strMain;
  std::wstring strSelf;
  std::wstring strShow;
};

struct ModeTexts {
  std::wstring strHotKeys;      // control 1004: two lines joined by "\r\n"
  std::wstring strDescription;  // control 1000
  std::wstring strModeCaption;  // the mode button (control 1003)
  std::wstring strKeyword;      // control 1002

  bool operator==(const ModeTexts&) const = default;
};

// Updates `texts` and the active list (`strKeyList`, the engine's g_strKeyList)
// for config.nAttachType. Returns false, and changes nothing, for a mode the
// program does not know.
bool ApplyModeTexts(ModeTextForm form, const CConfigInfo& config, const ModeKeyTexts& keys, ModeTexts& texts,
                    std::wstring& strKeyList);

// A program list or keyword text as the active list: followed by ";", lower-cased.
std::wstring ActiveKeyList(const std::wstring& list);

}  // namespace hidora
