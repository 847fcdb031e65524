/*
 * Simulates the shell's notification-area toolbar in memory: a map of fake windows, a vector of
 * buttons, and sessions that read button records the way another process would. Window handles
 * come from a counter and buttons get rising command ids; each button's icon data and text sit at
 * addresses computed from its command id, so a session's reads resolve back to the current button
 * vector. Sessions hold a reference to the toolbar, so it must outlive them. NotifyIcon records
 * every call, then adds or deletes buttons only while a toolbar window exists.
 */
#include "platform/fake/fake_tray_toolbar.h"

#include <algorithm>

namespace hidora {
namespace {

// Reads the toolbar's live state on each call, so buttons added, hidden or deleted while a session
// is open show through.
class FakeShellSession final : public TrayShellSession {
 public:
  // openSessions returns to zero once every session is destroyed; sessionsOpened only grows.
  explicit FakeShellSession(FakeTrayToolbar& shell) : shell_(shell) {
    ++shell_.openSessions;
    ++shell_.sessionsOpened;
  }
  ~FakeShellSession() override { --shell_.openSessions; }
  FakeShellSession(const FakeShellSession&) = delete;
  FakeShellSession& operator=(const FakeShellSession&) = delete;

  int ButtonCount() override { return static_cast<int>(shell_.buttons().size()); }

  std::optional<TrayButtonRecord> GetButton(int index) override {
    // A negative index is refused the same way as one past the end.
    if (index < 0 || index >= ButtonCount()) return std::nullopt;  // TB_GETBUTTON answers FALSE
    const FakeTrayButton& button = shell_.buttons()[static_cast<std::size_t>(index)];
    TrayButtonRecord record;
    record.idCommand = button.idCommand;
    record.fsState = button.hidden ? 0x0C : 0x04;  // TBSTATE_ENABLED, plus TBSTATE_HIDDEN
    // Command 3, for example, gives 0x10000300, which ReadIconData maps back to that button while
    // it exists.
    record.dwData = FakeTrayToolbar::DataAddress(button.idCommand);
    record.hasText = button.text.has_value();
    // A button without text gets a 32-bit all-ones address and hasText false.
    record.iString = record.hasText ? FakeTrayToolbar::TextAddress(button.idCommand) : 0xFFFFFFFFu;
    return record;
  }

  std::optional<TrayIconData> ReadIconData(std::uint64_t address) override {
    const FakeTrayButton* button = shell_.ButtonAtDataAddress(address);
    if (!button) return std::nullopt;  // ReadProcessMemory fails on memory the shell freed
    return TrayIconData{button->owner, button->uID, button->uCallbackMessage, button->hIcon};
  }

  std::optional<std::wstring> ReadText(std::uint64_t address, std::size_t maxChars) override {
    const FakeTrayButton* button = shell_.ButtonAtTextAddress(address);
    // An unknown address and a button with no text both give nothing.
    if (!button || !button->text) return std::nullopt;
    std::wstring text = *button->text;
    // Cuts at the first embedded terminator or at maxChars, whichever comes first: L"ab\0c" with
    // maxChars 10 gives L"ab"; with no terminator, find gives npos and maxChars wins.
    text = text.substr(0, std::min(text.find(L'\0'), maxChars));
    return text;
  }

 private:
  FakeTrayToolbar& shell_;
};

}  // namespace

// Starts with the full chain, SysPager included.
FakeTrayToolbar::FakeTrayToolbar() { SetShellShape(true, true); }

WindowHandle FakeTrayToolbar::NewWindow(ProcessId process, WindowHandle parent, const std::wstring& className) {
  // Handles run 0x100, 0x104, 0x108 and so on and are never reused, so 0 always means no window.
  const WindowHandle handle = nextWindow_;
  nextWindow_ += 4;
  windows_[handle] = Window{process, parent, className};
  return handle;
}

void FakeTrayToolbar::SetShellShape(bool withSysPager, bool withToolbar) {
  // Only the shell's windows go: program windows and buttons stay, and the old tray and toolbar
  // handles stop being windows.
  std::erase_if(windows_, [](const auto& entry) { return entry.second.process == kShellProcess; });
  tray_ = NewWindow(kShellProcess, 0, L"Shell_TrayWnd");
  toolbar_ = 0;
  // With toolbar_ left at 0, OpenShell and HideButton fail and NotifyIcon returns false.
  if (!withToolbar) return;
  WindowHandle parent = NewWindow(kShellProcess, tray_, L"TrayNotifyWnd");
  if (withSysPager) parent = NewWindow(kShellProcess, parent, L"SysPager");
  toolbar_ = NewWindow(kShellProcess, parent, L"ToolbarWindow32");
}

WindowHandle FakeTrayToolbar::AddWindow(ProcessId process) { return NewWindow(process, 0, L"#32770"); }

// The window's buttons stay in the toolbar.
void FakeTrayToolbar::DestroyWindow(WindowHandle window) { windows_.erase(window); }

int FakeTrayToolbar::AddButton(WindowHandle owner, std::uint32_t uID, std::optional<std::wstring> text,
                               std::uint32_t callbackMessage, IconHandle icon) {
  FakeTrayButton button;
  // Ids start at 1 and are not reused after a delete, so a deleted button's addresses never match
  // a later one.
  button.idCommand = nextCommand_++;
  button.owner = owner;
  button.uID = uID;
  button.uCallbackMessage = callbackMessage;
  button.hIcon = icon;
  button.text = std::move(text);
  buttons_.push_back(std::move(button));
  return buttons_.back().idCommand;
}

FakeTrayButton* FakeTrayToolbar::FindButton(WindowHandle owner, std::uint32_t uID) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(),
                         [&](const FakeTrayButton& b) { return b.owner == owner && b.uID == uID; });
  // The pointer is into buttons_ and is invalidated by any later add or delete.
  return it == buttons_.end() ? nullptr : &*it;
}

FakeTrayButton* FakeTrayToolbar::ButtonById(int idCommand) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(),
                         [&](const FakeTrayButton& b) { return b.idCommand == idCommand; });
  return it == buttons_.end() ? nullptr : &*it;
}

const FakeTrayButton* FakeTrayToolbar::ButtonAtDataAddress(std::uint64_t address) const {
  for (const FakeTrayButton& b : buttons_) {
    // Only the exact start address matches; an address inside a record finds nothing.
    if (DataAddress(b.idCommand) == address) return &b;
  }
  return nullptr;
}

const FakeTrayButton* FakeTrayToolbar::ButtonAtTextAddress(std::uint64_t address) const {
  for (const FakeTrayButton& b : buttons_) {
    if (TextAddress(b.idCommand) == address) return &b;
  }
  return nullptr;
}

WindowHandle FakeTrayToolbar::FindTopLevelWindow(const std::wstring& className) {
  for (const auto& [handle, window] : windows_) {
    // The map is ordered, so among several matches the lowest handle wins.
    if (window.parent == 0 && window.className == className) return handle;
  }
  return 0;
}

WindowHandle FakeTrayToolbar::FindChildWindow(WindowHandle parent, const std::wstring& className) {
  // A missing parent ends the lookup, so a chain walk from an absent tray yields 0 at every step.
  if (parent == 0) return 0;
  for (const auto& [handle, window] : windows_) {
    if (window.parent == parent && window.className == className) return handle;
  }
  return 0;
}

ProcessId FakeTrayToolbar::GetWindowProcessId(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.process;
}

bool FakeTrayToolbar::IsWindow(WindowHandle window) { return windows_.count(window) != 0; }

std::unique_ptr<TrayShellSession> FakeTrayToolbar::OpenShell(WindowHandle toolbar, std::size_t bufferBytes) {
  // A toolbar handle from before the last SetShellShape no longer matches toolbar_ and is refused.
  if (toolbar == 0 || toolbar != toolbar_ || !shellOpens || bufferBytes == 0) return nullptr;
  return std::make_unique<FakeShellSession>(*this);
}

bool FakeTrayToolbar::HideButton(WindowHandle toolbar, int idCommand, bool hide) {
  // A handle other than the current toolbar is treated like an unknown command id.
  FakeTrayButton* button = toolbar == toolbar_ ? ButtonById(idCommand) : nullptr;
  if (!button || button->refusesHide) return false;
  button->hidden = hide;
  return true;
}

bool FakeTrayToolbar::IsButtonHidden(WindowHandle toolbar, int idCommand) {
  const FakeTrayButton* button = toolbar == toolbar_ ? ButtonById(idCommand) : nullptr;
  // An unknown button reports not hidden.
  return button && button->hidden;
}

bool FakeTrayToolbar::NotifyIcon(std::uint32_t message, const NotifyIconRecord& record) {
  // Recorded before any check, so refused calls are kept too.
  notifyCalls.emplace_back(message, record);
  if (toolbar_ == 0) return false;  // nobody receives the icon
  if (message == kNimAdd) {
    // A second add for the same owner and uID fails and changes nothing.
    if (FindButton(record.hWnd, record.uID)) return false;
    std::optional<std::wstring> text;
    // Fields whose flag is not set are stored as empty: no text, callback 0, icon 0.
    if ((record.uFlags & kNifTip) && !record.szTip.empty()) text = record.szTip;
    AddButton(record.hWnd, record.uID, std::move(text),
              (record.uFlags & kNifMessage) ? record.uCallbackMessage : 0,
              (record.uFlags & kNifIcon) ? record.hIcon : 0);
    return true;
  }
  if (message == kNimDelete) {
    // Removes every button with that owner and uID; succeeds when at least one went.
    const auto removed = std::erase_if(buttons_, [&](const FakeTrayButton& b) {
      return b.owner == record.hWnd && b.uID == record.uID;
    });
    return removed != 0;
  }
  // Any other message fails.
  return false;
}

}  // namespace hidora
