/*
 * Reads real controllers through SDL's joystick API and shakes them by a haptic triangle wave or
 * by the rumble motors. SdlPads lists and opens devices by SDL's index, and an opened SdlPad owns
 * its joystick handle until destroyed. For a wave, OpenWave must succeed before PlayWave does
 * anything; CloseWave undoes it and may be called at any time. While the joystick subsystem is not
 * running, the list is empty and nothing opens.
 */
#include "host/sdl/SdlPads.h"

#include <SDL.h>

#include <cstring>

namespace host {
namespace {

bool JoystickSubsystem() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }

// Strengths and levels 0..10000 as the game gives them, as SDL's 0..32767.
uint16_t HapticLevel(int32_t strength) { return static_cast<uint16_t>(int64_t{strength} * 32767 / 10000); }

// Builds the effect afresh from the wave, for both creating and updating it. The period comes in
// microseconds and SDL takes milliseconds, so 50000 becomes 50; a strength of 5000 becomes 16383.
SDL_HapticEffect TriangleEffect(const PadWave& wave) {
  SDL_HapticEffect effect;
  std::memset(&effect, 0, sizeof effect);
  effect.type = SDL_HAPTIC_TRIANGLE;
  effect.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
  effect.periodic.period = static_cast<Uint16>(wave.periodUs / 1000);
  effect.periodic.magnitude = static_cast<Sint16>(HapticLevel(wave.strength));
  effect.periodic.length = wave.lengthMs;
  effect.periodic.attack_length = static_cast<Uint16>(wave.attackMs);
  effect.periodic.attack_level = HapticLevel(wave.attackLevel);
  effect.periodic.fade_length = static_cast<Uint16>(wave.fadeMs);
  effect.periodic.fade_level = HapticLevel(wave.fadeLevel);
  return effect;
}

bool JoystickCanShake(SDL_Joystick* joystick) {
  return SDL_JoystickIsHaptic(joystick) == 1 || SDL_JoystickHasRumble(joystick) == SDL_TRUE;
}

class SdlPad : public Pad {
 public:
  explicit SdlPad(SDL_Joystick* joystick) : joystick_(joystick) {}
  ~SdlPad() override {
    // The haptic device was opened from the joystick, so it is closed first.
    CloseWave();
    SDL_JoystickClose(joystick_);
  }
  SdlPad(const SdlPad&) = delete;
  SdlPad& operator=(const SdlPad&) = delete;

  bool Update() override {
    // Fetches the current state that Axis and Button then read.
    SDL_JoystickUpdate();
    return SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
  }
  int AxisCount() const override { return SDL_JoystickNumAxes(joystick_); }
  int16_t Axis(int index) const override { return SDL_JoystickGetAxis(joystick_, index); }
  int ButtonCount() const override { return SDL_JoystickNumButtons(joystick_); }
  bool Button(int index) const override { return SDL_JoystickGetButton(joystick_, index) != 0; }

  bool OpenWave(const PadWave& wave) override {
    // Lets go of an earlier wave first, so its handle and effect are not lost when the members are
    // overwritten.
    CloseWave();
    if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_JoystickIsHaptic(joystick_) != 1) return false;
    haptic_ = SDL_HapticOpenFromJoystick(joystick_);
    if (haptic_ && (SDL_HapticQuery(haptic_) & SDL_HAPTIC_TRIANGLE)) {
      SDL_HapticEffect effect = TriangleEffect(wave);
      effect_ = SDL_HapticNewEffect(haptic_, &effect);
    }
    // effect_ is still -1 if the haptic device did not open, cannot play triangles or refused the
    // effect; the one check covers all three, and CloseWave releases a device that did open.
    if (effect_ < 0) {
      CloseWave();
      return false;
    }
    if (SDL_HapticQuery(haptic_) & SDL_HAPTIC_GAIN) SDL_HapticSetGain(haptic_, 100);
    return true;
  }
  bool PlayWave(const PadWave& wave) override {
    if (effect_ < 0) return false;
    // The effect already on the device is updated with the new values and run once, which saves
    // creating another for each play.
    SDL_HapticEffect effect = TriangleEffect(wave);
    SDL_HapticUpdateEffect(haptic_, effect_, &effect);
    return SDL_HapticRunEffect(haptic_, effect_, 1) == 0;
  }
  void StopWave() override {
    if (effect_ >= 0) SDL_HapticStopEffect(haptic_, effect_);
  }
  // Does nothing without a device, and resets both members, so repeated calls are harmless and
  // PlayWave fails until the next OpenWave.
  void CloseWave() override {
    if (!haptic_) return;
    if (effect_ >= 0) {
      SDL_HapticStopEffect(haptic_, effect_);
      SDL_HapticDestroyEffect(haptic_, effect_);
    }
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
    effect_ = -1;
  }

  bool HasMotors() const override { return SDL_JoystickHasRumble(joystick_) == SDL_TRUE; }
  bool SetMotors(uint16_t low, uint16_t high, uint32_t durationMs) override {
    return SDL_JoystickRumble(joystick_, low, high, durationMs) == 0;
  }

 private:
  SDL_Joystick* joystick_;
  SDL_Haptic* haptic_ = nullptr;
  int effect_ = -1;
};

}  // namespace

void SdlPads::Refresh() {
  if (JoystickSubsystem()) SDL_JoystickUpdate();
}

int SdlPads::Count() const { return JoystickSubsystem() ? SDL_NumJoysticks() : 0; }

PadInfo SdlPads::Info(int index) const {
  PadInfo info;
  if (!JoystickSubsystem()) return info;
  info.vendor = SDL_JoystickGetDeviceVendor(index);
  info.product = SDL_JoystickGetDeviceProduct(index);
  const char* name = SDL_JoystickNameForIndex(index);
  // SDL may return null for a controller without a name, which a std::string cannot be built from.
  info.name = name ? name : "";
  info.instanceId = SDL_JoystickGetDeviceInstanceID(index);
  return info;
}

bool SdlPads::CanShake(int index) {
  if (!JoystickSubsystem()) return false;
  // Opening is counted, so a controller the game holds open stays open.
  SDL_Joystick* probe = SDL_JoystickOpen(index);
  if (!probe) return false;
  // Asked before the close, since the handle may be invalid after it.
  const bool can = JoystickCanShake(probe);
  SDL_JoystickClose(probe);
  return can;
}

std::unique_ptr<Pad> SdlPads::Open(int index) {
  if (!JoystickSubsystem()) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) return nullptr;
  // The pad takes over this open handle and closes it in its destructor.
  return std::make_unique<SdlPad>(joystick);
}

}  // namespace host
