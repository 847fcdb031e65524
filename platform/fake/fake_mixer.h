// A recording mixer for tests: the mute switch as one value, every SetMute kept.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/mixer_port.h"

namespace hidora {

class FakeMixer : public MixerPort {
 public:
  int muted = 0;
  // When set, GetMute answers this instead of the switch (0 for "no mixer",
  // -1 for "value unreadable").
  std::optional<int> getMuteAnswer;
  int setMuteResult = 1;
  int getMuteCalls = 0;
  std::vector<int> setMuteCalls;
  // Run at each SetMute, before the switch moves: tests read what the desktop
  // had been told by then.
  std::function<void(int mute)> whileSettingMute;

  int GetMute() override {
    ++getMuteCalls;
    return getMuteAnswer ? *getMuteAnswer : muted;
  }

  int SetMute(int mute) override {
    setMuteCalls.push_back(mute);
    if (whileSettingMute) whileSettingMute(mute);
    if (setMuteResult == 1) muted = mute;
    return setMuteResult;
  }
};

}  // namespace hidora
