// The hiding modes, by the number config.ini stores for them (nAttachType).
#pragma once

namespace hidora {

// The values are the stored numbers and never change. A file may hold any
// other number: such a mode is kept as it is read (and written back so), and
// each user of the mode says what it does with one it does not know.
enum class AttachMode : int {
  kAssociated = 0,   // windows associated once by the title the user typed
  kTopLevel = 1,     // the foreground window with its thread's other windows
  kBlackList = 2,    // every titled window of the listed programs
  kTitleSearch = 3,  // windows whose titles hold a keyword, found at each press
  kWhiteList = 4,    // every titled window of the programs not listed
};

constexpr int kAttachModeCount = 5;

constexpr int StoredNumber(AttachMode mode) { return static_cast<int>(mode); }
constexpr AttachMode AttachModeFromStored(int number) { return static_cast<AttachMode>(number); }
constexpr bool IsKnownMode(AttachMode mode) { return StoredNumber(mode) >= 0 && StoredNumber(mode) < kAttachModeCount; }

}  // namespace hidora
