// What the engine knows about a window it hid: enough to put it back as the user
// left it, and to let a journal outside the process do the same if this process
// ends without showing it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace hidora {

struct HiddenWindowRecord {
  WindowHandle window = 0;
  ProcessId process = 0;
  WindowPlacement placement;  // taken right before the hide
  // Its place among the top-level windows right before the hide, 0 being the
  // topmost: windows come back bottom first, so the last one shown is on top.
  int zOrder = 0;
  // The top-level window right above it then (0: none): hidden windows keep
  // their place in the z-order, so placing it back under that window puts it
  // back among the windows that stayed, even when those were rearranged.
  WindowHandle above = 0;
  // For an owned window hidden because its owner was: that owner. 0 for a
  // window the press hid itself.
  WindowHandle hiddenWith = 0;
  // The hide ends with the window minimised as well as hidden (its sequence
  // has a minimise step): until it is, the hide is still being carried out.
  bool hiddenMinimised = false;
  // Its title when the press read it (to choose it), for the journal.
  std::optional<std::wstring> title;
  // For a Store app's frame, the app's program name, for the journal; empty
  // for every other window (its process's name says).
  std::wstring programName;
};

// Where the engine reports what it owes: before a hide, every window already
// hidden plus the ones about to be; after a press that changed anything, every
// window still hidden. An empty list means nothing is owed.
class HiddenJournalPort {
 public:
  virtual ~HiddenJournalPort() = default;
  virtual void Record(const std::vector<HiddenWindowRecord>& owed) = 0;
};

}  // namespace hidora
