// The ShowWindow commands that hide or show one window. Hiding goes through a
// minimise so that a program's taskbar button and its restore position behave
// as after a normal minimise; two programs get their own sequences because they
// misbehave when minimised while hidden: the chat client "qq.exe" everywhere,
// and the browser "firefox.exe" in the program-list modes.
#pragma once

#include <span>

#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;

struct ShowSequence {
  std::span<const int> qq;
  std::span<const int> firefox;
  std::span<const int> other;
};

inline constexpr int kHideOnly[] = {kSwHide};
inline constexpr int kHideMinimizeHide[] = {kSwHide, kSwMinimize, kSwHide};
inline constexpr int kShowNormalOnly[] = {kSwShowNormal};
inline constexpr int kRestoreOnly[] = {kSwRestore};
inline constexpr int kMinimizeRestore[] = {kSwMinimize, kSwRestore};

// Modes 0, 1 and 3.
inline constexpr ShowSequence kSingleWindowHide{kHideOnly, kHideMinimizeHide, kHideMinimizeHide};
inline constexpr ShowSequence kSingleWindowShow{kShowNormalOnly, kRestoreOnly, kRestoreOnly};
// Mode 2 (blacklist).
inline constexpr ShowSequence kBlackListHide{kHideOnly, kHideOnly, kHideOnly};
inline constexpr ShowSequence kBlackListShow{kShowNormalOnly, kShowNormalOnly, kMinimizeRestore};
// Mode 4 (white list).
inline constexpr ShowSequence kWhiteListHide{kHideOnly, kHideOnly, kHideMinimizeHide};
inline constexpr ShowSequence kWhiteListShow{kShowNormalOnly, kShowNormalOnly, kRestoreOnly};

// The commands of the sequence for the window's program. The program name is
// looked up only when the sequence depends on it.
std::span<const int> CommandsFor(CHidingEngine& engine, WindowHandle window, const ShowSequence& sequence);

}  // namespace hidora
