/*
 * Reads and writes the volume control of one mixer line, chosen by component type. Each request
 * builds a FoundVolume, which opens the mixer and runs FindVolume; nothing is kept between calls,
 * so the control's bounds are looked up anew each time. Raw values pass through GetLineVolume and
 * SetLineVolume, and the master, wave and CD functions only fill in the component type. The level
 * functions sit on top: they fetch the bounds first, then convert with MixerValueToLevel or
 * MixerLevelToValue.
 */
#include "sound/SystemVolume.h"

#include <algorithm>

#include "sound/MixerDevice.h"

namespace {

constexpr int64_t kLevelScale = 65536;

// Line, control and value of a line's volume; stops at the first step that fails.
uint32_t FindVolume(CMixerDevice& mixer, uint32_t componentType, host::MixerControlRecord* control,
                    uint32_t* value) {
  host::MixerLineRecord line;
  line.componentType = componentType;
  uint32_t result = mixer.GetLineInfo(&line, host::MIXER_GETLINEINFOF_COMPONENTTYPE);
  if (result != host::MMSYSERR_NOERROR) return result;
  host::MixerLineControlsRecord controls;
  // The line id found above selects the line here, and the control id found here selects the value
  // below, so the three queries cannot change places.
  controls.lineId = line.lineId;
  controls.controlType = host::MIXERCONTROL_CONTROLTYPE_VOLUME;
  controls.controls = 1;
  controls.control = control;
  result = mixer.GetLineControls(&controls, host::MIXER_GETLINECONTROLSF_ONEBYTYPE);
  if (result != host::MMSYSERR_NOERROR) return result;
  host::MixerControlDetailsRecord details;
  details.controlId = control->controlId;
  details.channels = 1;
  details.details = value;
  return mixer.GetControlDetails(&details, host::MIXER_GETCONTROLDETAILSF_VALUE);
}

int GetLevel(uint32_t componentType, int32_t* level) {
  uint32_t value = 0;
  int32_t minimum = 0, maximum = 0;
  if (GetLineVolume(0, componentType, &value, &minimum, &maximum, nullptr) != host::MMSYSERR_NOERROR) return 0;
  // A control without a range cannot be scaled; leaving here keeps *level as the caller set it.
  if (maximum <= minimum) return 0;
  if (level) *level = MixerValueToLevel(value, minimum, maximum);
  return 1;
}

bool SetLevel(uint32_t device, uint32_t componentType, int32_t level) {
  int32_t minimum = 0, maximum = 0;
  if (GetLineVolume(0, componentType, nullptr, &minimum, &maximum, nullptr) != host::MMSYSERR_NOERROR) return false;
  if (maximum <= minimum) return false;
  return SetLineVolume(device, componentType, MixerLevelToValue(level, minimum, maximum)) == host::MMSYSERR_NOERROR;
}

}  // namespace

// For a control of 0..100 the whole quotient is 655, so value 50 gives 32750 and value 100 gives
// 65500, a little short of 65536. A control of 0..131070 takes the last branch, where value 65535
// gives 32768. Values outside the bounds count as the nearest bound.
int32_t MixerValueToLevel(uint32_t value, int32_t minimum, int32_t maximum) {
  const int64_t range = static_cast<int64_t>(maximum) - minimum;
  const int64_t offset = std::clamp<int64_t>(static_cast<int64_t>(value) - minimum, 0, range);
  if (range <= 0) return 0;
  if (range <= kLevelScale) return static_cast<int32_t>(kLevelScale / range * offset);
  // Multiplied before dividing to keep the precision; the product can need 48 bits, hence the
  // 64-bit offset.
  return static_cast<int32_t>(offset * kLevelScale / range);
}

// Divides by the same whole quotient: on 0..100, level 32750 / 655 gives 50 back and 65536 / 655
// gives 100. On 0..65535 the quotient is 1, so level 65536 gives 65536, one above the maximum;
// SetLineVolume clamps that when writing. On 0..131070 level 1 gives 2, which reads back as level
// 1.
uint32_t MixerLevelToValue(int32_t level, int32_t minimum, int32_t maximum) {
  const int64_t range = static_cast<int64_t>(maximum) - minimum;
  const int64_t clamped = std::clamp<int64_t>(level, 0, kLevelScale);
  if (range <= 0) return static_cast<uint32_t>(std::max(minimum, 0));
  // Rounded up, so that a level read from a value gives that value back.
  const int64_t offset = range <= kLevelScale ? clamped / (kLevelScale / range)
                                              : (clamped * range + kLevelScale - 1) / kLevelScale;
  // With a negative minimum the sum can fall below 0, which would turn into a huge unsigned value,
  // so it stops at 0.
  return static_cast<uint32_t>(std::max<int64_t>(0, minimum + offset));
}

namespace {

// A line's volume control as a call found it, on a holder made for the call.
struct FoundVolume {
  explicit FoundVolume(uint32_t device, uint32_t componentType) {
    mixer.Open(static_cast<int32_t>(device));
    result = FindVolume(mixer, componentType, &control, &value);
  }
  // Kept with the result so that SetLineVolume writes through the same mixer it searched.
  CMixerDevice mixer;
  host::MixerControlRecord control;
  uint32_t value = 0;
  uint32_t result = host::MMSYSERR_NOERROR;
};

}  // namespace

uint32_t GetLineVolume(uint32_t device, uint32_t componentType, uint32_t* value, int32_t* minimum,
                       int32_t* maximum, uint32_t* steps) {
  FoundVolume found(device, componentType);
  if (found.result != host::MMSYSERR_NOERROR) return found.result;
  if (value) *value = found.value;
  if (minimum) *minimum = found.control.minimum;
  if (maximum) *maximum = found.control.maximum;
  if (steps) *steps = found.control.steps;
  return found.result;
}

uint32_t SetLineVolume(uint32_t device, uint32_t componentType, uint32_t value) {
  FoundVolume found(device, componentType);
  if (found.result != host::MMSYSERR_NOERROR) return found.result;
  // Compared in 64 bits, because the value is unsigned and the bounds are signed: 0xFFFFFFFF must
  // count as a large value and end at the maximum, not as -1.
  const int64_t wanted = std::clamp<int64_t>(value, found.control.minimum, found.control.maximum);
  uint32_t written = static_cast<uint32_t>(std::max<int64_t>(0, wanted));
  if (written == found.value) return found.result;
  host::MixerControlDetailsRecord details;
  details.controlId = found.control.controlId;
  details.channels = 1;
  details.details = &written;
  return found.mixer.SetControlDetails(&details, host::MIXER_SETCONTROLDETAILSF_VALUE);
}

bool GetMasterLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps) {
  return GetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, value, minimum, maximum, steps) == 0;
}
bool GetWaveLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps) {
  return GetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, value, minimum, maximum, steps) == 0;
}
bool GetCdLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps) {
  return GetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, value, minimum, maximum, steps) == 0;
}
bool SetMasterLineVolume(uint32_t device, uint32_t value) {
  return SetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, value) == 0;
}
bool SetWaveLineVolume(uint32_t device, uint32_t value) {
  return SetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, value) == 0;
}
bool SetCdLineVolume(uint32_t device, uint32_t value) {
  return SetLineVolume(device, host::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, value) == 0;
}

int GetMasterVolume(uint32_t, int32_t* level) { return GetLevel(host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, level); }
int GetWaveVolume(uint32_t, int32_t* level) { return GetLevel(host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, level); }
int GetCdVolume(uint32_t, int32_t* level) { return GetLevel(host::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, level); }
bool SetMasterVolume(uint32_t device, int32_t level) {
  return SetLevel(device, host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, level);
}
bool SetWaveVolume(uint32_t device, int32_t level) {
  return SetLevel(device, host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, level);
}
bool SetCdVolume(uint32_t device, int32_t level) {
  return SetLevel(device, host::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, level);
}
