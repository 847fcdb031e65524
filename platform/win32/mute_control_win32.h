// The speakers' mute switch. Since Vista the mixer functions of winmm act only on
// the calling program's own audio session, so muting through them silences
// nothing else: there the switch is the default playback device's endpoint
// volume (Core Audio). Before Vista, and wherever no endpoint can be had, it is
// the mute control of mixer device 0's speakers line.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <optional>

#include "platform/mixer_port.h"

namespace hidora {

enum class MuteRoute {
  kAuto,      // the endpoint on Vista and later when there is one, else the mixer
  kMixer,     // always the mixer line
  kEndpoint,  // always the endpoint (nothing happens without one)
};

class CMuteControl final : public MixerPort {
 public:
  // 1 muted, 0 not muted (or nothing to ask), -1 when the value cannot be read.
  int GetMute() override;
  // 1 on success, 0 on any failure.
  int SetMute(int mute) override;

  // The way the next call takes.
  MuteRoute ChooseRoute() const;

  // The mixer line, with the same results as GetMute/SetMute.
  int GetMixerMute();
  int SetMixerMute(int mute);
  // The default playback endpoint; nothing when there is no endpoint to ask
  // (no Core Audio, no playback device).
  std::optional<int> GetEndpointMute();
  std::optional<int> SetEndpointMute(int mute);

  MuteRoute route = MuteRoute::kAuto;
  DWORD dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;  // the line sought
  MIXERCONTROLW mxControl{};  // the line's mute control, filled by each mixer call

 private:
  int MixerCall(bool write, int mute);
};

}  // namespace hidora
