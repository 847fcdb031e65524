// The main window's mode button (control 1003, also run by Enter): edits the
// blacklist or white list, stores the title keywords, or associates windows by
// title, depending on the hiding mode.
#pragma once

#include <string>

#include "app/mode_texts.h"

namespace hidora {

class CHidingEngine;

// What the button needs from the main window.
class ModeButtonHost {
 public:
  virtual ~ModeButtonHost() = default;
  virtual void ShowTip(const std::wstring& text) = 0;
  // Run the list editor modally on `list` (a copy); true with the edited list on OK.
  virtual bool EditBlackList(std::wstring& list) = 0;
  virtual bool EditWhiteList(std::wstring& list) = 0;
  virtual void SaveConfig() = 0;
};

// Acts for engine.config.nAttachType (an unknown mode acts as the association).
// The caller transfers the edit box into texts.strKeyword first and, after the
// list modes, transfers texts.strKeyword back. Reads and writes the config's lists and
// the engine's g_strKeyList and g_lstCandidate; g_lstHidden is left alone, so
// windows hidden under an earlier association can still be shown. A failure
// (a host that throws) ends the button's work and reaches the caller.
void RunModeButton(CHidingEngine& engine, ModeTexts& texts, ModeButtonHost& host);

}  // namespace hidora
