#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "host/sdl/SdlPads.h"
#include "platform/DirectInput.h"
#include "records/SettingsRecords.h"

// A controller made by SDL's virtual joystick driver, which needs no device and no video:
// the test moves its axes and buttons and reads back what its rumble motors were told.
// The game reads it through the real backend's controllers, installed for the process.
class VirtualPad {
 public:
  struct Options {
    uint16_t vendor = 0x054C;
    uint16_t product = 0x0268;
    std::string name = "Virtual Pad";
    bool rumble = true;
  };

  static void InitSubsystem() {
    static host::SdlPads pads;
    host::SetPads(&pads);
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_JoystickEventState(SDL_IGNORE);
  }

  VirtualPad() : VirtualPad(Options{}) {}
  explicit VirtualPad(const Options& options) : name_(options.name) {
    InitSubsystem();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 4;
    desc.nbuttons = 32;
    desc.vendor_id = options.vendor;
    desc.product_id = options.product;
    desc.name = name_.c_str();
    desc.userdata = this;
    if (options.rumble) desc.Rumble = &VirtualPad::OnRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    handle_ = SDL_JoystickOpen(index);
    EXPECT_NE(handle_, nullptr) << SDL_GetError();
    instance_ = SDL_JoystickInstanceID(handle_);
  }
  ~VirtualPad() { Detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void SetAxis(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }
  void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0); }
  void Detach() {
    if (!handle_) return;
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    }
  }

  uint16_t lowMotor = 0;
  uint16_t highMotor = 0;
  int rumbleCalls = 0;

 private:
  static int OnRumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(self);
    pad->lowMotor = low;
    pad->highMotor = high;
    ++pad->rumbleCalls;
    return 0;
  }

  std::string name_;
  SDL_Joystick* handle_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

// Raw axis value for a fraction of the full travel.
inline int16_t AxisFraction(double fraction) { return static_cast<int16_t>(fraction * 32767.0); }

// The settings' record of a pad that OpenStoredJoystick looks for: in use, a name the
// device's name starts with, its product identity.
inline void StorePad(PadConfigRec& pad, const char* name, const ProductGuid& product) {
  pad.inUse = 1;
  std::memset(pad.deviceName, 0, sizeof pad.deviceName);
  std::memcpy(pad.deviceName, name, std::strlen(name));
  pad.product = product;
  pad.deadZone = 30;
}
