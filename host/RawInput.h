#pragma once
#include <array>
#include <cstdint>

namespace host {

// Keyboard and mouse as the desktop last reported them, read by the input devices once
// per frame. Keys are indexed by keyboard scan code; bit 7 set = down.
struct RawInput {
  std::array<uint8_t, 256> keys{};
  // Pointer in client (800 x 600 frame) coordinates; may lie outside the frame.
  int32_t mouseX = -1;
  int32_t mouseY = -1;
  std::array<uint8_t, 4> mouseButtons{};  // left, right, middle, fourth; bit 7 = down
  int32_t wheel = 0;                      // accumulated, 120 per notch, forward positive
  bool focused = true;

  void ClearKeys() { keys.fill(0); }
};

RawInput& GetRawInput();

// Scan code of an evdev key code (the X keycode less 8); 0 when the key has none.
uint8_t ScanCodeFromEvdev(uint32_t evdevCode);

}  // namespace host
