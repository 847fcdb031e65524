// One notification-area button as the program knows it: what a snapshot saw and,
// once the details were read, what is needed to hide it and bring it back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

namespace hidora {

struct CTrayIconInfo {
  int nIndex = -1;             // button index when read; -1: the button no longer matches
  std::wstring strText;        // text seen by the snapshot (at most 127 characters)
  WindowHandle hOwnerWnd = 0;  // window that owns the icon
  ProcessId dwProcessId = 0;   // process of hOwnerWnd
  IconHandle hIcon = 0;
  std::wstring strTip;         // text read with the details (at most 511 characters)
  std::uint32_t uID = 0;
  std::uint32_t uCallbackMessage = 0;
  int idCommand = 0;           // the toolbar's command id, used by the hide and query messages
  int bDeleted = 0;            // 1: removed from the shell (re-add it); 0: merely hidden
};

}  // namespace hidora
