#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

// Down states (bit 7) as the desktop reports them, plus a latch of every press since the
// last read, so that a press and release that both arrive between two frames (a quick
// tap, a touchpad click) still show as one frame down.
template <size_t N>
class LatchedBytes {
 public:
  class Ref {
   public:
    Ref(LatchedBytes& owner, size_t index) : owner_(owner), index_(index) {}
    Ref& operator=(uint8_t value) {
      owner_.state_[index_] = value;
      if (value & 0x80) owner_.latch_[index_] = 0x80;
      return *this;
    }
    operator uint8_t() const { return owner_.state_[index_]; }

   private:
    LatchedBytes& owner_;
    size_t index_;
  };

  Ref operator[](size_t index) { return Ref(*this, index); }
  uint8_t operator[](size_t index) const { return state_[index]; }
  static constexpr size_t size() { return N; }

  // Every byte set to value; forgets pending presses (used when the focus goes).
  void fill(uint8_t value) {
    state_.fill(value);
    latch_.fill(0);
  }

  // What a poll sees: the down state or a press since the last read; clears the latch.
  void Read(uint8_t* out) {
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<uint8_t>(state_[i] | latch_[i]);
    latch_.fill(0);
  }

 private:
  std::array<uint8_t, N> state_{};
  std::array<uint8_t, N> latch_{};
};

// Keyboard and mouse as the desktop last reported them, read by the input devices once
// per frame. Keys are indexed by keyboard scan code; bit 7 set = down.
struct RawInput {
  LatchedBytes<256> keys;
  // Pointer in client (800 x 600 frame) coordinates; may lie outside the frame.
  int32_t mouseX = -1;
  int32_t mouseY = -1;
  LatchedBytes<4> mouseButtons;  // left, right, middle, fourth; bit 7 = down
  int32_t wheel = 0;             // accumulated since the last read, 120 per notch, forward positive
  bool focused = true;

  void ClearKeys() { keys.fill(0); }
  // The wheel movement since the last call.
  int32_t TakeWheel() {
    const int32_t moved = wheel;
    wheel = 0;
    return moved;
  }
  // Back to the start state: nothing held, pointer outside, focused.
  void Reset() { *this = RawInput(); }
};

RawInput& GetRawInput();

// Scan code of an evdev key code (the X keycode less 8); 0 when the key has none.
uint8_t ScanCodeFromEvdev(uint32_t evdevCode);

}  // namespace host
