// The shell's notification-area toolbar, worked on from outside: the toolbar is
// a window of the shell's process, its buttons and their icon data live in the
// shell's memory. Implemented over user32/kernel32/shell32 (platform/win32) and
// in memory (platform/fake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/win_types.h"

namespace hidora {

// The shell's record layouts (see engine/tray_layout.h for the byte offsets).
enum class TrayLayout { k32, k64 };

// A toolbar button record, decoded. Addresses are the shell's own (64-bit wide
// so that a 64-bit shell's pointers survive).
struct TrayButtonRecord {
  int idCommand = 0;
  std::uint8_t fsState = 0;
  std::uint64_t dwData = 0;   // address of the shell's icon data for the button
  std::uint64_t iString = 0;  // address of the button's text
  bool hasText = false;       // false when iString is -1 (the button has no text)
};

// The shell's per-button icon data, decoded.
struct TrayIconData {
  WindowHandle hOwnerWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
};

// Shell_NotifyIconW's messages and flags used by the program.
constexpr std::uint32_t kNimAdd = 0;
constexpr std::uint32_t kNimDelete = 2;
constexpr std::uint32_t kNifMessage = 0x1;
constexpr std::uint32_t kNifIcon = 0x2;
constexpr std::uint32_t kNifTip = 0x4;
// The notification record's tip field holds 128 characters, terminator included.
constexpr std::size_t kNotifyTipChars = 127;

// The fields of a notification record (NOTIFYICONDATAW) that the program fills.
struct NotifyIconRecord {
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  std::wstring szTip;  // at most kNotifyTipChars characters

  bool operator==(const NotifyIconRecord&) const = default;
};

struct OsVersion {
  unsigned major = 0;
  unsigned minor = 0;
};

// The shell's process opened for reading, with a buffer allocated in it that the
// toolbar copies button records into. Closing releases both.
class TrayShellSession {
 public:
  virtual ~TrayShellSession() = default;
  // TB_BUTTONCOUNT.
  virtual int ButtonCount() = 0;
  // TB_GETBUTTON into the remote buffer, read back and decoded; nothing when the
  // toolbar refuses (no such index) or the record cannot be read.
  virtual std::optional<TrayButtonRecord> GetButton(int index) = 0;
  // The shell's icon data at a button's data address; nothing when unreadable.
  virtual std::optional<TrayIconData> ReadIconData(std::uint64_t address) = 0;
  // UTF-16 text at an address, up to its terminator and at most maxChars
  // characters; nothing when it cannot be read at all.
  virtual std::optional<std::wstring> ReadText(std::uint64_t address, std::size_t maxChars) = 0;
};

class TrayToolbarPort {
 public:
  virtual ~TrayToolbarPort() = default;

  // FindWindowW by class: a top-level window; FindWindowExW: a direct child.
  virtual WindowHandle FindTopLevelWindow(const std::wstring& className) = 0;
  virtual WindowHandle FindChildWindow(WindowHandle parent, const std::wstring& className) = 0;
  // GetWindowThreadProcessId: 0 for a window that does not exist.
  virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;
  virtual bool IsWindow(WindowHandle window) = 0;

  // Opens the process that owns the toolbar and allocates bufferBytes in it
  // (committed, read-write). Nothing when the process cannot be opened.
  virtual std::unique_ptr<TrayShellSession> OpenShell(WindowHandle toolbar, std::size_t bufferBytes) = 0;

  // TB_HIDEBUTTON and TB_ISBUTTONHIDDEN, by command id.
  virtual bool HideButton(WindowHandle toolbar, int idCommand, bool hide) = 0;
  virtual bool IsButtonHidden(WindowHandle toolbar, int idCommand) = 0;

  // Shell_NotifyIconW with kNimAdd or kNimDelete.
  virtual bool NotifyIcon(std::uint32_t message, const NotifyIconRecord& record) = 0;

  // The system's real version (not the one an unmanifested program is told).
  virtual OsVersion GetOsVersion() = 0;
};

}  // namespace hidora
