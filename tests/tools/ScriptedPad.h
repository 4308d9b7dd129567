#pragma once
// A virtual pad that a scripted run takes as the settings' stored pad, with hands that each
// run the frames they take.
#include "tests/platform/InputTestPad.h"
#include "tests/tools/ScriptedRun.h"

namespace testing_support {

class ScriptedPad {
 public:
  explicit ScriptedPad(ScriptedRun& run) : run_(run) {
    StorePad(run.Game().Settings.pad, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
    run.Game().OpenStoredJoystick(run.Run().Window());
  }
  bool Attached() { return run_.Game().InputDevices && run_.Game().InputDevices->HasJoystick(); }
  // The stick pushed up (< 0) or down (> 0) for a frame, then back to the centre.
  void Stick(double fraction) {
    pad_.SetAxis(1, AxisFraction(fraction));
    run_.Frames(1);
    pad_.SetAxis(1, 0);
    run_.Frames(1);
  }
  // The first button, the pad's decide: down for a frame, up in the next.
  void Decide() {
    pad_.SetButton(0, true);
    run_.Frames(1);
    pad_.SetButton(0, false);
    run_.Frames(2);
  }

 private:
  VirtualPad pad_;
  ScriptedRun& run_;
};

}  // namespace testing_support
