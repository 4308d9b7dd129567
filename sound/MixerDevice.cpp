/*
 * Forwards mixer queries to the host's system mixer, adding the flag that says whether the target
 * is a handle or a device number. Open and Close keep the handle and device id in step.
 */
#include "sound/MixerDevice.h"

uint32_t CMixerDevice::GetLineInfo(host::MixerLineRecord* line, uint32_t flags) {
  return host::GetSystemMixer().GetLineInfo(Target(), line, flags | ObjectFlag());
}

uint32_t CMixerDevice::GetLineControls(host::MixerLineControlsRecord* controls, uint32_t flags) {
  return host::GetSystemMixer().GetLineControls(Target(), controls, flags | ObjectFlag());
}

uint32_t CMixerDevice::GetControlDetails(host::MixerControlDetailsRecord* details, uint32_t flags) {
  return host::GetSystemMixer().GetControlDetails(Target(), details, flags | ObjectFlag());
}

uint32_t CMixerDevice::SetControlDetails(host::MixerControlDetailsRecord* details, uint32_t flags) {
  return host::GetSystemMixer().SetControlDetails(Target(), details, flags | ObjectFlag());
}

void CMixerDevice::Close() {
  // Zero means no handle, so a repeated Close does nothing more.
  if (handle_ != 0) host::GetSystemMixer().Close(handle_);
  handle_ = 0;
  deviceId_ = -1;
  deviceCount_ = 0;
}

bool CMixerDevice::Open(int32_t deviceId) {
  if (deviceId != deviceId_) return true;
  Close();
  host::SystemMixer& mixer = host::GetSystemMixer();
  // The count is refreshed even when the open fails. A fresh holder's id is -1, so Open(-1) gets
  // this far and is refused before the cast.
  deviceCount_ = mixer.GetNumDevs();
  if (deviceId < 0 || mixer.Open(static_cast<uint32_t>(deviceId), &handle_) != host::MMSYSERR_NOERROR) {
    handle_ = 0;
    return false;
  }
  deviceId_ = deviceId;
  return true;
}
