// The command-line tails that start the program's helpers instead of the
// program: the guard that watches a running copy, and the rescue that shows
// what the journals of ended copies still name.
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace hidora {

struct HelperCommand {
  enum class Kind { kNone, kGuard, kRestoreAll };
  Kind kind = Kind::kNone;
  ProcessId watched = 0;  // kGuard: the copy to watch
};

// "--guard <pid>" (a decimal id other than 0) or "--restore-all", in any letter
// case, with blanks around; anything else is no helper's tail.
HelperCommand ParseHelperCommand(std::wstring_view tail);

}  // namespace hidora
