#pragma once
#include "host/Pads.h"

namespace host {

// The controllers of SDL's joystick subsystem, with the haptic subsystem for their
// force feedback. The program starts those subsystems (never SDL's video); without the
// joystick subsystem there are no controllers.
class SdlPads : public Pads {
 public:
  void Refresh() override;
  int Count() const override;
  PadInfo Info(int index) const override;
  bool CanShake(int index) override;
  std::unique_ptr<Pad> Open(int index) override;
};

}  // namespace host
