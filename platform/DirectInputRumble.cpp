/*
 * Creates and plays the shake of the open pad. CreateRumbleEffect picks the way to play, a wave or
 * the motors, and the other methods follow that choice until DropRumble clears it. Strength and
 * period are kept between calls, so RestartRumble repeats the last shake.
 */
#include <algorithm>

#include "host/Pads.h"
#include "platform/DirectInput.h"

// The one shake effect: a triangle wave through the controller's force-feedback device
// when it has one, else its rumble motors. Strengths are 0..10000 as the game gives them.

namespace {

constexpr int32_t kFullStrength = 10000;
// Used until the first StartRumble: 50 ms is twenty cycles in the 1000 ms effect, the 100 ms of a
// started one is ten.
constexpr uint32_t kCreatedPeriodUs = 50000;
constexpr uint32_t kStartedPeriodUs = 100000;
constexpr uint32_t kEffectLengthMs = 1000;
constexpr uint16_t kAttackMs = 300;
constexpr uint16_t kFadeMs = 1000;
constexpr int32_t kFadeLevel = 1000;
// The game asks for the constant-force kind; any device that can shake provides it.
constexpr uint8_t kConstantForce = 1;

int32_t ClampStrength(double magnitude) {
  if (!(magnitude > 0)) return 0;  // negative and NaN
  return static_cast<int32_t>(std::min(magnitude, double{kFullStrength}));
}

host::PadWave TriangleWave(int32_t strength, uint32_t periodUs) {
  host::PadWave wave;
  wave.strength = strength;
  wave.periodUs = periodUs;
  wave.lengthMs = kEffectLengthMs;
  wave.attackMs = kAttackMs;
  wave.attackLevel = kFullStrength;
  wave.fadeMs = kFadeMs;
  wave.fadeLevel = kFadeLevel;
  return wave;
}

}  // namespace

uint16_t RumbleMotorStrength(double magnitude) {
  // 5000 gives 32767, the fraction being cut off; 10000 gives 65535.
  return static_cast<uint16_t>(int64_t{ClampStrength(magnitude)} * 65535 / kFullStrength);
}

void CDirectInput::DropRumble() {
  if (rumble_ == RUMBLE_HAPTIC && joystick_) {
    joystick_->CloseWave();
  } else if (rumble_ == RUMBLE_MOTORS && joystick_) {
    joystick_->SetMotors(0, 0, 0);
  }
  // rumbleType_ is kept, so the effect can be made again when the pad is reopened.
  rumble_ = RUMBLE_NONE;
}

bool CDirectInput::CreateRumbleEffect(uint8_t effectType) {
  DropRumble();
  if (forceFeedback_.empty() || chosen_ == 0 || !joystick_) return false;
  if (effectType != kConstantForce) return false;
  rumbleMagnitude_ = kFullStrength;
  rumblePeriodUs_ = kCreatedPeriodUs;
  // The wave comes first; the motors are used only when the pad cannot open one.
  if (joystick_->OpenWave(TriangleWave(rumbleMagnitude_, rumblePeriodUs_))) {
    rumble_ = RUMBLE_HAPTIC;
  } else if (joystick_->HasMotors()) {
    rumble_ = RUMBLE_MOTORS;
  }
  if (rumble_ == RUMBLE_NONE) return false;
  rumbleType_ = effectType;
  return true;
}

bool CDirectInput::PlayRumble() {
  if (rumble_ == RUMBLE_HAPTIC) return joystick_->PlayWave(TriangleWave(rumbleMagnitude_, rumblePeriodUs_));
  // Callers have ruled out RUMBLE_NONE, so this is the motor kind.
  const uint16_t motor = RumbleMotorStrength(rumbleMagnitude_);
  return joystick_->SetMotors(motor, motor, kEffectLengthMs);
}

bool CDirectInput::StartRumble(double magnitude) {
  if (rumble_ == RUMBLE_NONE) return false;
  rumbleMagnitude_ = ClampStrength(magnitude);
  rumblePeriodUs_ = kStartedPeriodUs;
  PlayRumble();
  // True means an effect exists, not that the device took the shake.
  return true;
}

bool CDirectInput::StopRumble() {
  if (rumble_ == RUMBLE_NONE) return false;
  if (rumble_ == RUMBLE_HAPTIC) {
    joystick_->StopWave();
  } else {
    joystick_->SetMotors(0, 0, 0);
  }
  return true;
}

bool CDirectInput::RestartRumble() {
  if (rumble_ == RUMBLE_NONE) return false;
  StopRumble();
  PlayRumble();
  return true;
}
