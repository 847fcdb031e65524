// What the main window changes after the options dialog's OK, worked out from
// the settings before and after, and where the program holds the main key
// itself. The main window carries the plan out in this order: the gesture
// hook, the main key (with the super-mode library), the own-window key, the
// show key, then the texts.
#pragma once

#include "settings/config_info.h"

namespace hidora {

struct OptionsPlan {
  // The low-level mouse hook is installed (a gesture is on), otherwise removed.
  bool watchMouse = false;
  // The main key or the super mode changed: the key and the library are let
  // go, the library is loaded again under super mode (told the new key as it
  // starts), and the key is held where the library does not watch it.
  bool retakeMainKey = false;
  // The own-window key changed: taken back and registered again.
  bool retakeSelfKey = false;
  // The show key changed: taken back, and registered again when holdShowKey.
  bool retakeShowKey = false;
  bool holdShowKey = false;

  bool operator==(const OptionsPlan&) const = default;
};

// Keys compare by their stored code and modifiers; the super mode by whether
// it is on.
OptionsPlan PlanOptions(const CConfigInfo& before, const CConfigInfo& after);

// Whether the program registers the main key itself: not while super mode is
// on and the library that watches the key is loaded (a missing library leaves
// the key to the program, so that it still works).
bool ProgramHoldsMainKey(const CConfigInfo& config, bool libraryLoaded);

}  // namespace hidora
