/*
 * Maps a point in a dialog's client area to help text by testing fixed rectangles. SettingsHelpAt
 * scans the options dialog's rows, and AdvancedHelpAt checks the advanced dialog's single row.
 * Each row pairs a rectangle with its text. The tray icon row swaps in the unavailable text when
 * the shell cannot hide tray icons.
 */
#include "dialogs/settings_help.h"

#include "base/text_pattern.h"

namespace hidora {

namespace {

// One help area: a rectangle in client pixels and its text, which may hold a %s for the own-window
// key text.
struct HelpRow {
  int left, top, right, bottom;
  const wchar_t* text;
  bool trayIcons = false;  // the tray icon row: its text depends on the shell
};

// Client pixels, left and top inclusive, right and bottom exclusive.
constexpr HelpRow kSettingsRows[] = {
    {52, 72, 224, 95,
     L"Set the hot key for showing or hiding the target windows. Please select the input box, Then press the hot key "
     L"directly."},
    {52, 91, 338, 114,
     L"Set the hot key for showing or hiding the zivo viz odegram itself. Please select the input box, Then press the "
     L"hot key directly."},
    {52, 108, 338, 143,
     L"Specified the hot key for showing the target windows. A complex hot key will effectively prevent other people "
     L"to show your hidden window."},
    {52, 135, 338, 158,
     L"At the same time press the left mouse button and right mouse button to show or hide target windows."},
    {53, 160, 185, 179, L"Press the mouse button to show or hide target windows."},
    {53, 220, 185, 239,
     L"When you hide the target window, the system will automatically mute. When you show it, the system will "
     L"unmute.When muted, the volume icon will automatically be hidden."},
    {220, 220, 352, 239,
     L"When you hide the target window, If the window has a tray icon, the icon will be hidden too.", true},
    {51, 235, 251, 254,
     L"The Hidora starts and hides itself automatically when the computer starts. You can press %s to show it."},
    {220, 235, 352, 254,
     L"When some windows can not be hidden, try using the super mode. Maybe it will work. "},
    {51, 300, 304, 319,
     L"If you select this mode, at any time when you press the hot key, the current top-level window will be shown "
     L"or hidden."},
    {51, 320, 304, 339,
     L"In this mode, you need to edit a blacklist. At any time when you press the hot key, all windows in the "
     L"blacklist will be shown or hidden."},
    {51, 338, 304, 357,
     L"In this mode, you need to edit a white list. At any time when you press the hot key, all windows outside the "
     L"white list will be shown or hidden."},
    // The Advanced button (69 x 23) and what it opens.
    {kAdvancedButtonX, kAdvancedButtonY, kAdvancedButtonX + 69, kAdvancedButtonY + 23,
     L"Set a password that must be typed before the hidden windows or the Hidora itself are shown again."},
};

// The tray icon row where the option cannot act: the taskbar has no
// notification-area toolbar (Windows 11).
constexpr const wchar_t* kTrayIconsUnavailable =
    L"Hiding notification-area icons is not available on this version of Windows. The tray icons of the target "
    L"windows will stay when the windows are hidden.";

// Half-open test: at y = 93, x = 224 falls outside the first row (right 224) but inside the second
// (right 338).
bool Inside(const HelpRow& row, int x, int y) {
  return x >= row.left && x < row.right && y >= row.top && y < row.bottom;
}

}  // namespace

std::optional<std::wstring> SettingsHelpAt(int x, int y, const std::wstring& selfKeyText, bool trayIconsAvailable) {
  std::optional<std::wstring> text;
  // There is no early exit, so every matching row overwrites text and the last match wins; at (60,
  // 93) both the first and second rows match, and the second row's text is returned.
  for (const HelpRow& row : kSettingsRows) {
    if (!Inside(row, x, y)) continue;
    // Only the row flagged trayIcons changes with availability; every other row keeps its own
    // text.
    const wchar_t* pattern = row.trayIcons && !trayIconsAvailable ? kTrayIconsUnavailable : row.text;
    // Each chosen text goes through FillPattern with the key text; of the texts here, only the
    // autostart row carries %s.
    text = FillPattern(pattern, {selfKeyText});
  }
  return text;
}

std::optional<std::wstring> AdvancedHelpAt(int x, int y) {
  constexpr HelpRow kRow{52, 52, 452, 75,
                         L"设置密码。如果选择上，则显示Hidora自身和显示目标窗口时需要先输入密码，密码不对则无法显示。"};
  // Outside x 52 to 451 and y 52 to 74, nothing is returned.
  if (!Inside(kRow, x, y)) return std::nullopt;
  return std::wstring(kRow.text);
}

}  // namespace hidora
