// A recording stand-in for the notification-area operations: every call is kept
// in order with its arguments; the answer of HasVisibleIcon is scripted.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "platform/tray_icon_ops_port.h"

namespace hidora {

struct TrayCall {
  enum class Kind { kSnapshot, kProcessIcon, kHasVisibleIcon, kVolumeIcon };
  Kind kind = Kind::kSnapshot;
  WindowHandle window = 0;
  bool show = false;

  static TrayCall Snapshot() { return {Kind::kSnapshot, 0, false}; }
  static TrayCall HideIcon(WindowHandle window) { return {Kind::kProcessIcon, window, false}; }
  static TrayCall ShowIcon(WindowHandle window) { return {Kind::kProcessIcon, window, true}; }
  static TrayCall AskIcon(WindowHandle window) { return {Kind::kHasVisibleIcon, window, false}; }
  static TrayCall VolumeIcon(bool show) { return {Kind::kVolumeIcon, 0, show}; }

  bool operator==(const TrayCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TrayCall& call) {
  switch (call.kind) {
    case TrayCall::Kind::kSnapshot: return out << "Snapshot";
    case TrayCall::Kind::kProcessIcon: return out << (call.show ? "ShowIcon(" : "HideIcon(") << call.window << ")";
    case TrayCall::Kind::kHasVisibleIcon: return out << "AskIcon(" << call.window << ")";
    case TrayCall::Kind::kVolumeIcon: return out << "VolumeIcon(" << (call.show ? "show" : "hide") << ")";
  }
  return out;
}

class FakeTrayOps : public TrayIconOps {
 public:
  std::vector<TrayCall> calls;
  // Answer of HasVisibleIcon; none visible by default.
  std::function<int(WindowHandle)> hasVisibleIcon = [](WindowHandle) { return 0; };
  // Run at each icon shown or hidden: tests read what the desktop had been
  // told by then.
  std::function<void(const TrayCall& call)> whileSettingIcon;

  void SnapshotButtons() override { calls.push_back(TrayCall::Snapshot()); }
  void SetProcessIconVisible(WindowHandle window, bool show) override {
    calls.push_back({TrayCall::Kind::kProcessIcon, window, show});
    if (whileSettingIcon) whileSettingIcon(calls.back());
  }
  int HasVisibleIcon(WindowHandle window) override {
    calls.push_back(TrayCall::AskIcon(window));
    return hasVisibleIcon(window);
  }
  void SetVolumeIconVisible(bool show) override { calls.push_back(TrayCall::VolumeIcon(show)); }
};

}  // namespace hidora
