#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/DirectInput.h"

// The one shake effect: a triangle wave through SDL's haptic subsystem when the device
// has one, else the controller's rumble motors. Strengths are 0..10000 as the game
// gives them.

namespace {

constexpr int32_t kFullStrength = 10000;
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

uint16_t HapticLevel(int32_t strength) { return static_cast<uint16_t>(int64_t{strength} * 32767 / kFullStrength); }

SDL_HapticEffect TriangleEffect(int32_t strength, uint32_t periodUs) {
  SDL_HapticEffect effect;
  std::memset(&effect, 0, sizeof effect);
  effect.type = SDL_HAPTIC_TRIANGLE;
  effect.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
  effect.periodic.period = static_cast<Uint16>(periodUs / 1000);
  effect.periodic.magnitude = static_cast<Sint16>(HapticLevel(strength));
  effect.periodic.length = kEffectLengthMs;
  effect.periodic.attack_length = kAttackMs;
  effect.periodic.attack_level = HapticLevel(kFullStrength);
  effect.periodic.fade_length = kFadeMs;
  effect.periodic.fade_level = HapticLevel(kFadeLevel);
  return effect;
}

}  // namespace

uint16_t RumbleMotorStrength(double magnitude) {
  return static_cast<uint16_t>(int64_t{ClampStrength(magnitude)} * 65535 / kFullStrength);
}

void CDirectInput::DropRumble() {
  if (haptic_) {
    if (hapticEffect_ >= 0) {
      SDL_HapticStopEffect(haptic_, hapticEffect_);
      SDL_HapticDestroyEffect(haptic_, hapticEffect_);
    }
    SDL_HapticClose(haptic_);
  } else if (rumble_ == RUMBLE_MOTORS && joystick_) {
    SDL_JoystickRumble(joystick_, 0, 0, 0);
  }
  haptic_ = nullptr;
  hapticEffect_ = -1;
  rumble_ = RUMBLE_NONE;
}

bool CDirectInput::CreateRumbleEffect(uint8_t effectType) {
  DropRumble();
  if (forceFeedback_.empty() || chosen_ == 0 || !joystick_) return false;
  if (effectType != kConstantForce) return false;
  rumbleMagnitude_ = kFullStrength;
  rumblePeriodUs_ = kCreatedPeriodUs;
  if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_JoystickIsHaptic(joystick_) == 1) {
    haptic_ = SDL_HapticOpenFromJoystick(joystick_);
    if (haptic_ && (SDL_HapticQuery(haptic_) & SDL_HAPTIC_TRIANGLE)) {
      SDL_HapticEffect effect = TriangleEffect(rumbleMagnitude_, rumblePeriodUs_);
      hapticEffect_ = SDL_HapticNewEffect(haptic_, &effect);
    }
    if (hapticEffect_ >= 0) {
      if (SDL_HapticQuery(haptic_) & SDL_HAPTIC_GAIN) SDL_HapticSetGain(haptic_, 100);
      rumble_ = RUMBLE_HAPTIC;
    } else if (haptic_) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
  if (rumble_ == RUMBLE_NONE && SDL_JoystickHasRumble(joystick_) == SDL_TRUE) rumble_ = RUMBLE_MOTORS;
  if (rumble_ == RUMBLE_NONE) return false;
  rumbleType_ = effectType;
  return true;
}

bool CDirectInput::PlayRumble() {
  if (rumble_ == RUMBLE_HAPTIC) {
    SDL_HapticEffect effect = TriangleEffect(rumbleMagnitude_, rumblePeriodUs_);
    SDL_HapticUpdateEffect(haptic_, hapticEffect_, &effect);
    return SDL_HapticRunEffect(haptic_, hapticEffect_, 1) == 0;
  }
  const uint16_t motor = RumbleMotorStrength(rumbleMagnitude_);
  return SDL_JoystickRumble(joystick_, motor, motor, kEffectLengthMs) == 0;
}

bool CDirectInput::StartRumble(double magnitude) {
  if (rumble_ == RUMBLE_NONE) return false;
  rumbleMagnitude_ = ClampStrength(magnitude);
  rumblePeriodUs_ = kStartedPeriodUs;
  PlayRumble();
  return true;
}

bool CDirectInput::StopRumble() {
  if (rumble_ == RUMBLE_NONE) return false;
  if (rumble_ == RUMBLE_HAPTIC) {
    SDL_HapticStopEffect(haptic_, hapticEffect_);
  } else {
    SDL_JoystickRumble(joystick_, 0, 0, 0);
  }
  return true;
}

bool CDirectInput::RestartRumble() {
  if (rumble_ == RUMBLE_NONE) return false;
  StopRumble();
  PlayRumble();
  return true;
}
