// The options dialog's help panel: which help text the pointer's place asks for.
// The rows are tested in order and a later row wins where rows overlap; outside
// every row the panel keeps its text.
#pragma once

#include <optional>
#include <string>

namespace hidora {

// The help text for a pointer at (x, y) in the options dialog's client area, or
// nothing outside every row. selfKeyText is the display text of what the
// own-window box holds now (the autostart row names it). trayIconsAvailable is
// false where the shell has no notification-area toolbar to hide icons in: the
// tray icon row then says so instead of describing the option.
std::optional<std::wstring> SettingsHelpAt(int x, int y, const std::wstring& selfKeyText, bool trayIconsAvailable);

// The Advanced button's own row: where it sits, and its text.
inline constexpr int kAdvancedButtonX = 14;
inline constexpr int kAdvancedButtonY = 483;

// The advanced dialog's one help row.
std::optional<std::wstring> AdvancedHelpAt(int x, int y);

}  // namespace hidora
