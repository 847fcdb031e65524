// The steps the end-to-end tests of the real program share: its settings file,
// key presses with the default Ctrl+Shift chords, the foreground, and the
// program's dialogs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/hidora_process.h"

namespace hidora::testing {

// A config.ini with the mode and any more lines ("key=value\r\n").
std::string Config(int mode, const std::string& extra = "");

bool Visible(HWND window);
bool BecomesVisible(HWND window, bool visible, unsigned timeoutMs = 5000);

// Ctrl+Shift+key through SendInput.
bool Press(unsigned short key);
// Presses until done() holds (twice at most): a key press is now and then lost
// while the window manager is still activating a window, and pressing again is
// what a user would do too.
bool PressUntil(unsigned short key, const std::function<bool()>& done);

// Gives a window the foreground and waits until it stays there.
::testing::AssertionResult MakeForeground(HWND window);

// A visible dialog of the program with this title (visible once its
// initialisation has filled in its texts), or null.
HWND WaitForProgramDialog(const HidoraProcess& hidora, const std::wstring& title = L"Dialog",
                          unsigned timeoutMs = 5000);

}  // namespace hidora::testing
