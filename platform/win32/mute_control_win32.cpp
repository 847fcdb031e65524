/*
 * Reads and sets the speakers' mute switch by one of two routes: the default playback device's
 * endpoint volume through Core Audio, or the mute control on mixer device 0's speakers line
 * through winmm. ChooseRoute picks the route; GetMute and SetMute try the endpoint first unless
 * the mixer is forced, and fall back to the mixer only when no endpoint could be had. Each call
 * opens and releases everything it uses, so nothing is held between calls.
 */
#include "platform/win32/mute_control_win32.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>


namespace hidora {
namespace {

// The record sizes the mixer functions check, as a 32-bit program passes them.
static_assert(sizeof(void*) != 4 || sizeof(MIXERLINEW) == 280);
static_assert(sizeof(void*) != 4 || sizeof(MIXERCONTROLW) == 228);
static_assert(sizeof(void*) != 4 || sizeof(MIXERLINECONTROLSW) == 24);
static_assert(sizeof(void*) != 4 || sizeof(MIXERCONTROLDETAILS) == 24);

// Owns a handle to mixer device 0 for one call; a failed open leaves it null, and the bool test
// lets the caller stop before any query.
class OpenMixer {
 public:
  OpenMixer() {
    if (mixerOpen(&mixer_, 0, 0, 0, 0) != MMSYSERR_NOERROR) mixer_ = nullptr;
  }
  ~OpenMixer() {
    if (mixer_) mixerClose(mixer_);
  }
  OpenMixer(const OpenMixer&) = delete;
  OpenMixer& operator=(const OpenMixer&) = delete;
  HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(mixer_); }
  explicit operator bool() const { return mixer_ != nullptr; }

 private:
  HMIXER mixer_ = nullptr;
};

// COM for the calling thread for one call; a thread already in another
// apartment (RPC_E_CHANGED_MODE) can use COM as it is and must not uninitialise.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    // S_FALSE, meaning already initialised in this apartment, also counts as success and is
    // balanced here.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (pointer_) pointer_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface* operator->() const { return pointer_; }
  // Out suits calls that take void** (CoCreateInstance, Activate); TypedOut suits those that take
  // the interface's own pointer type.
  void** Out() { return reinterpret_cast<void**>(&pointer_); }
  Interface** TypedOut() { return &pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

bool SystemHasSessionMixer() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto rtlGetVersion = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                                   reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                             : nullptr;
  // A missing or failing RtlGetVersion counts as no session mixer, so kAuto then takes the mixer
  // line.
  if (!rtlGetVersion || rtlGetVersion(&info) != 0) return false;
  return info.dwMajorVersion >= 6;
}

// Runs work on the default playback endpoint's volume; nothing when there is
// no endpoint. Everything is released before returning: nothing stays open
// between presses, and the next call follows a change of default device.
template <typename Work>
std::optional<int> WithEndpointVolume(Work work) {
  // Declared first so it is destroyed last: the three interfaces below are released before COM is
  // uninitialised.
  ComScope com;
  ComPtr<IMMDeviceEnumerator> enumerator;
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(IMMDeviceEnumerator), enumerator.Out()))) {
    return std::nullopt;
  }
  ComPtr<IMMDevice> device;
  if (FAILED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.TypedOut()))) return std::nullopt;
  ComPtr<IAudioEndpointVolume> volume;
  if (FAILED(device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_ALL, nullptr, volume.Out()))) {
    return std::nullopt;
  }
  return work(*volume.operator->());
}

}  // namespace

MuteRoute CMuteControl::ChooseRoute() const {
  if (route != MuteRoute::kAuto) return route;
  return SystemHasSessionMixer() ? MuteRoute::kEndpoint : MuteRoute::kMixer;
}

int CMuteControl::GetMute() {
  const MuteRoute chosen = ChooseRoute();
  // Example: with kAuto on Vista and no playback device, GetEndpointMute gives nothing, the
  // kEndpoint test fails, and the mixer line is asked; with kEndpoint the same case answers 0.
  if (chosen != MuteRoute::kMixer) {
    // A -1 from a failed endpoint read is a value, not nothing, so it is returned without trying
    // the mixer.
    if (const auto muted = GetEndpointMute()) return *muted;
    if (chosen == MuteRoute::kEndpoint) return 0;
  }
  return GetMixerMute();
}

int CMuteControl::SetMute(int mute) {
  const MuteRoute chosen = ChooseRoute();
  if (chosen != MuteRoute::kMixer) {
    if (const auto done = SetEndpointMute(mute)) return *done;
    if (chosen == MuteRoute::kEndpoint) return 0;
  }
  return SetMixerMute(mute);
}

std::optional<int> CMuteControl::GetEndpointMute() {
  return WithEndpointVolume([](IAudioEndpointVolume& volume) {
    BOOL muted = FALSE;
    if (FAILED(volume.GetMute(&muted))) return -1;
    return muted ? 1 : 0;
  });
}

std::optional<int> CMuteControl::SetEndpointMute(int mute) {
  return WithEndpointVolume([mute](IAudioEndpointVolume& volume) {
    return SUCCEEDED(volume.SetMute(mute ? TRUE : FALSE, nullptr)) ? 1 : 0;
  });
}

int CMuteControl::GetMixerMute() { return MixerCall(false, 0); }
int CMuteControl::SetMixerMute(int mute) { return MixerCall(true, mute); }

int CMuteControl::MixerCall(bool write, int mute) {
  // Each call seeks the speakers line, whatever the field held before.
  dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  OpenMixer mixer;
  if (!mixer) return 0;

  // Every query names the mixer by the handle just opened (MIXER_OBJECTF_HMIXER).
  MIXERLINEW line{};
  line.cbStruct = sizeof(line);
  line.dwComponentType = dwComponentType;
  if (mixerGetLineInfoW(mixer.Object(), &line, MIXER_GETLINEINFOF_COMPONENTTYPE | MIXER_OBJECTF_HMIXER) !=
      MMSYSERR_NOERROR) {
    return 0;
  }

  MIXERLINECONTROLSW controls{};
  controls.cbStruct = sizeof(controls);
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
  controls.cControls = 1;
  // The query writes the found control into the mxControl member; its dwControlID names the
  // control in the details call below.
  controls.cbmxctrl = sizeof(mxControl);
  controls.pamxctrl = &mxControl;
  if (mixerGetLineControlsW(mixer.Object(), &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE | MIXER_OBJECTF_HMIXER) !=
      MMSYSERR_NOERROR) {
    return 0;
  }

  MIXERCONTROLDETAILS_BOOLEAN value{};
  // Holds the new state for a write; a read overwrites it.
  value.fValue = mute ? 1 : 0;
  MIXERCONTROLDETAILS details{};
  details.cbStruct = sizeof(details);
  details.dwControlID = mxControl.dwControlID;
  // One channel and no multiple items: a single boolean is set or read uniformly for all channels.
  details.cChannels = 1;
  details.cMultipleItems = 0;
  details.cbDetails = sizeof(value);
  details.paDetails = &value;
  if (write) {
    return mixerSetControlDetails(mixer.Object(), &details, MIXER_SETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) ==
                   MMSYSERR_NOERROR
               ? 1
               : 0;
  }
  if (mixerGetControlDetailsW(mixer.Object(), &details, MIXER_GETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) !=
      MMSYSERR_NOERROR) {
    // A failed read is -1, unlike the 0 returned when there is no mixer, line or control.
    return -1;
  }
  return value.fValue ? 1 : 0;
}

}  // namespace hidora
