/*
 * Opens the joystick stored in the settings by product GUID and name, writes the GUID and name the
 * device reports back to them, and marks the pad unused when no joystick could be opened.
 */
#include <cstring>

#include "game/Game.h"
#include "host/Text.h"
#include "platform/DirectInput.h"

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
      host::SetFieldText(pad.deviceName, std::string(name, strnlen(name, sizeof name)));
      InputDevices->SetDeadZone(pad.deadZone);
    }
  }
  // The product and dead zone stay stored, but with inUse at 0 a later call skips the pad.
  if (!opened) {
    pad.inUse = 0;
    host::SetFieldText(pad.deviceName, kNoPadName);
    return;
  }
  pad.inUse = 1;
  InputDevices->CreateRumbleEffect(1);
}
