#include <cstring>

#include "game/Game.h"
#include "platform/DirectInput.h"

namespace {

void SetDeviceName(PadConfigRec& pad, const char* name) {
  std::memset(pad.deviceName, 0, sizeof pad.deviceName);
  std::memcpy(pad.deviceName, name, strnlen(name, sizeof pad.deviceName - 1));
}

}  // namespace

void CGame::OpenStoredJoystick(host::Window* window) {
  PadConfigRec& pad = Settings.pad;
  const bool present = InputDevices && InputDevices->EnumerateJoysticks();
  bool opened = false;
  if (present && pad.inUse != 0) {
    ProductGuid product = pad.product;
    // The stored name may lack its zero: it is read no further than its field.
    opened = InputDevices->CreateJoystickByGuid(window, product, pad.deviceName, false, sizeof pad.deviceName - 1);
    if (opened) {
      char name[kJoystickNameSize] = {};
      InputDevices->GetCurrentJoystick(&product, name);
      pad.product = product;
      SetDeviceName(pad, name);
      InputDevices->SetDeadZone(pad.deadZone);
    }
  }
  if (!opened) {
    pad.inUse = 0;
    SetDeviceName(pad, "NO_PAD");
    return;
  }
  pad.inUse = 1;
  InputDevices->CreateRumbleEffect(1);
}
