// The speakers' mute switch.
#pragma once

namespace hidora {

class MixerPort {
 public:
  virtual ~MixerPort() = default;
  // 1 muted, 0 not muted or no mixer/line/control, -1 when the value cannot be read.
  virtual int GetMute() = 0;
  // 1 on success, 0 on any failure.
  virtual int SetMute(int mute) = 0;
};

}  // namespace hidora
