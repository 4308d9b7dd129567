#pragma once
#include <cstdint>

#include "host/SystemMixer.h"

// A holder of a system mixer handle, made on the stack for each call. A fresh holder has
// no handle, and its queries address mixer device 0 by number: the device the desktop uses.
class CMixerDevice {
 public:
  CMixerDevice() = default;
  ~CMixerDevice() { Close(); }
  CMixerDevice(const CMixerDevice&) = delete;
  CMixerDevice& operator=(const CMixerDevice&) = delete;

  // Each passes the holder's handle (or device 0), the record and the flags to the mixer;
  // the mixer's result code.
  uint32_t GetLineInfo(host::MixerLineRecord* line, uint32_t flags);
  uint32_t GetLineControls(host::MixerLineControlsRecord* controls, uint32_t flags);
  uint32_t GetControlDetails(host::MixerControlDetailsRecord* details, uint32_t flags);
  uint32_t SetControlDetails(host::MixerControlDetailsRecord* details, uint32_t flags);
  // Closes an open handle and forgets the device.
  void Close();
  // Opens again only when the holder already holds this device id (false when that open
  // fails); for any other id it opens nothing and answers true.
  bool Open(int32_t deviceId);

  bool HasHandle() const { return handle_ != 0; }
  int32_t DeviceId() const { return deviceId_; }
  uint32_t DeviceCount() const { return deviceCount_; }

 private:
  // The mixer argument and the object flag of a call.
  uint32_t Target() const { return handle_; }
  uint32_t ObjectFlag() const { return handle_ != 0 ? host::MIXER_OBJECTF_HMIXER : host::MIXER_OBJECTF_MIXER; }

  host::HMIXER handle_ = 0;
  int32_t deviceId_ = -1;
  uint32_t deviceCount_ = 0;
};
