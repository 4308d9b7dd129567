#pragma once
#include <cstdint>

namespace host {

// Results the platform's multimedia calls (waveOut, the mixer) share; each call family
// adds its own codes from 32 (waveOut) or 1024 (the mixer) up.
enum : uint32_t {
  MMSYSERR_NOERROR = 0,
  MMSYSERR_ERROR = 1,
  MMSYSERR_BADDEVICEID = 2,
  MMSYSERR_INVALHANDLE = 5,
  MMSYSERR_NODRIVER = 6,
  MMSYSERR_NOMEM = 7,
  MMSYSERR_INVALFLAG = 10,
  MMSYSERR_INVALPARAM = 11,
};

}  // namespace host
