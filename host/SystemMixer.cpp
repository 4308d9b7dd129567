/*
 * Answers the mixer calls by checking the caller's record and flags, resolving the mixer argument
 * to a device, and then asking a backend through ReadLine and WriteLine. A caller goes from
 * component type to line id with GetLineInfo, from line id to control id with GetLineControls, and
 * from there to the two value calls. SystemMixer holds the checks and the open handles, while
 * HeadlessSystemMixer keeps its lines in memory. The installed mixer is a bare process-wide
 * pointer, so whoever installs one must keep it alive until it is replaced.
 */
#include "host/SystemMixer.h"

#include <cstring>

namespace host {
namespace {

SystemMixer* g_installed = nullptr;

bool LineOfComponent(uint32_t componentType, MixerLine* out) {
  switch (componentType) {
    case MIXERLINE_COMPONENTTYPE_DST_SPEAKERS: *out = MixerLine::Master; return true;
    case MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT: *out = MixerLine::Wave; return true;
    case MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC: *out = MixerLine::Cd; return true;
    default: return false;
  }
}

// Every line has one control, its volume; both carry the line's number as their id.
bool LineOfId(uint32_t id, MixerLine* out) {
  if (id >= static_cast<uint32_t>(kMixerLineCount)) return false;
  *out = static_cast<MixerLine>(id);
  return true;
}

// Device interprets this bit; the calls strip it before comparing the remaining flags with the one
// value they accept.
constexpr uint32_t kObjectMask = MIXER_OBJECTF_HMIXER;

}  // namespace

uint32_t SystemMixer::GetNumDevs() { return DeviceCount(); }

uint32_t SystemMixer::Open(uint32_t deviceId, HMIXER* out) {
  if (!out) return MMSYSERR_INVALPARAM;
  *out = 0;
  if (deviceId >= DeviceCount()) return MMSYSERR_BADDEVICEID;
  const HMIXER handle = nextHandle_++;
  // Zero stands for no open mixer, so the counter skips it when it wraps.
  if (nextHandle_ == 0) nextHandle_ = 1;
  open_[handle] = deviceId;
  *out = handle;
  return MMSYSERR_NOERROR;
}

uint32_t SystemMixer::Close(HMIXER mixer) {
  // erase returns how many entries went, so closing a handle twice reports MMSYSERR_INVALHANDLE
  // the second time.
  return open_.erase(mixer) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

bool SystemMixer::Device(uint32_t mixer, uint32_t flags, uint32_t* device, uint32_t* result) {
  if (flags & kObjectMask) {
    auto it = open_.find(mixer);
    if (it == open_.end()) {
      *result = MMSYSERR_INVALHANDLE;
      return false;
    }
    *device = it->second;
  } else {
    *device = mixer;
  }
  // The device count is asked afresh on each call, so a handle opened earlier gives
  // MMSYSERR_BADDEVICEID once its device has gone.
  if (*device >= DeviceCount()) {
    *result = MMSYSERR_BADDEVICEID;
    return false;
  }
  return true;
}

uint32_t SystemMixer::GetLineInfo(uint32_t mixer, MixerLineRecord* line, uint32_t flags) {
  if (!line || line->size != sizeof(MixerLineRecord)) return MMSYSERR_INVALPARAM;
  if ((flags & ~kObjectMask) != MIXER_GETLINEINFOF_COMPONENTTYPE) return MMSYSERR_INVALFLAG;
  uint32_t device = 0, result = MMSYSERR_NOERROR;
  if (!Device(mixer, flags, &device, &result)) return result;
  MixerLine which;
  MixerLineState state;
  // The order matters: `which` has a value only after LineOfComponent succeeds, and ReadLine needs
  // it.
  if (!LineOfComponent(line->componentType, &which) || !ReadLine(device, which, &state)) return MIXERR_INVALLINE;
  line->lineId = static_cast<uint32_t>(which);
  line->channels = state.channels;
  line->controls = 1;
  std::memset(line->name, 0, sizeof line->name);
  // The name was zeroed and one byte is held back, so a name of 64 bytes or more is cut to 63 and
  // stays terminated.
  std::strncpy(line->name, state.name.c_str(), sizeof line->name - 1);
  return MMSYSERR_NOERROR;
}

uint32_t SystemMixer::GetLineControls(uint32_t mixer, MixerLineControlsRecord* controls, uint32_t flags) {
  if (!controls || controls->size != sizeof(MixerLineControlsRecord)) return MMSYSERR_INVALPARAM;
  if ((flags & ~kObjectMask) != MIXER_GETLINECONTROLSF_ONEBYTYPE) return MMSYSERR_INVALFLAG;
  if (controls->controls != 1 || controls->controlSize != sizeof(MixerControlRecord) || !controls->control)
    return MMSYSERR_INVALPARAM;
  uint32_t device = 0, result = MMSYSERR_NOERROR;
  if (!Device(mixer, flags, &device, &result)) return result;
  MixerLine which;
  MixerLineState state;
  if (!LineOfId(controls->lineId, &which) || !ReadLine(device, which, &state)) return MIXERR_INVALLINE;
  if (controls->controlType != MIXERCONTROL_CONTROLTYPE_VOLUME) return MIXERR_INVALCONTROL;
  MixerControlRecord& control = *controls->control;
  control.controlId = controls->lineId;
  control.controlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  control.minimum = state.minimum;
  control.maximum = state.maximum;
  // Subtracting in 64 bits avoids signed overflow: bounds of -2147483648 and 2147483647 give
  // 4294967295 steps. Equal or reversed bounds give 0.
  control.steps = state.maximum > state.minimum
                      ? static_cast<uint32_t>(static_cast<int64_t>(state.maximum) - state.minimum)
                      : 0;
  return MMSYSERR_NOERROR;
}

// The shared front half of GetControlDetails and SetControlDetails, which differ in the flag they
// pass. On success the device, line and state are filled and details->details is not null. A
// control id is a line id, so a line that is unknown or absent is reported as an invalid control.
uint32_t SystemMixer::ValueCall(uint32_t mixer, const MixerControlDetailsRecord* details, uint32_t flags,
                               uint32_t valueFlag, uint32_t* device, MixerLine* line, MixerLineState* state) {
  if (!details || details->size != sizeof(MixerControlDetailsRecord)) return MMSYSERR_INVALPARAM;
  if ((flags & ~kObjectMask) != valueFlag) return MMSYSERR_INVALFLAG;
  if (details->channels != 1 || details->multipleItems != 0 || details->detailSize != sizeof(uint32_t) ||
      !details->details)
    return MMSYSERR_INVALPARAM;
  uint32_t result = MMSYSERR_NOERROR;
  if (!Device(mixer, flags, device, &result)) return result;
  if (!LineOfId(details->controlId, line) || !ReadLine(*device, *line, state)) return MIXERR_INVALCONTROL;
  return MMSYSERR_NOERROR;
}

uint32_t SystemMixer::GetControlDetails(uint32_t mixer, MixerControlDetailsRecord* details, uint32_t flags) {
  uint32_t device = 0;
  MixerLine line;
  MixerLineState state;
  const uint32_t result = ValueCall(mixer, details, flags, MIXER_GETCONTROLDETAILSF_VALUE, &device, &line, &state);
  if (result == MMSYSERR_NOERROR) *details->details = state.value;
  return result;
}

uint32_t SystemMixer::SetControlDetails(uint32_t mixer, MixerControlDetailsRecord* details, uint32_t flags) {
  uint32_t device = 0;
  MixerLine line;
  MixerLineState state;
  const uint32_t result = ValueCall(mixer, details, flags, MIXER_SETCONTROLDETAILSF_VALUE, &device, &line, &state);
  if (result != MMSYSERR_NOERROR) return result;
  // The card takes only values inside the control's bounds.
  const int64_t value = *details->details;
  // 64 bits hold both the unsigned value and the signed bounds; in an unsigned 32-bit comparison a
  // minimum of -1 would become 4294967295 and refuse every smaller value.
  if (value < state.minimum || value > state.maximum) return MMSYSERR_INVALPARAM;
  return WriteLine(device, line, *details->details) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

// ---- The test host's mixer ----

void HeadlessSystemMixer::Reset() {
  devicePresent_ = true;
  // Indexed by the line's number, so the order must follow MixerLine.
  static const char* const kNames[kMixerLineCount] = {"Master", "PCM", "CD"};
  for (int i = 0; i < kMixerLineCount; ++i) {
    lines_[i] = Line{};
    lines_[i].name = kNames[i];
    lines_[i].value = 49152;
  }
  writes.clear();
}

bool HeadlessSystemMixer::ReadLine(uint32_t device, MixerLine line, MixerLineState* out) {
  const Line& l = LineOf(line);
  if (!devicePresent_ || device != 0 || !l.present) return false;
  out->name = l.name;
  out->channels = 2;
  out->minimum = l.minimum;
  out->maximum = l.maximum;
  out->value = l.value;
  return true;
}

bool HeadlessSystemMixer::WriteLine(uint32_t device, MixerLine line, uint32_t value) {
  Line& l = LineOf(line);
  if (!devicePresent_ || device != 0 || !l.present) return false;
  // Stored without a range check, since SetControlDetails has already compared the value with the
  // bounds. A refused write leaves no entry in `writes`.
  l.value = value;
  writes.push_back({line, value});
  return true;
}

HeadlessSystemMixer& GetHeadlessSystemMixer() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static auto* mixer = new HeadlessSystemMixer;
  return *mixer;
}

SystemMixer& GetSystemMixer() { return g_installed ? *g_installed : GetHeadlessSystemMixer(); }

void SetSystemMixer(SystemMixer* mixer) { g_installed = mixer; }

}  // namespace host
