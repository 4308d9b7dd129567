#pragma once
#include <cstdint>
#include <random>

#include "tools/player/PlayerInput.h"

// The soak's hands: random but reproducible input, one frame at a time.
namespace soak {

class CRandomHands {
 public:
  explicit CRandomHands(uint32_t seed) : rng_(seed) {}
  // The events that start in this frame (their releases may fall in later frames).
  player::InputScript Next(uint32_t frame);
  // True when the events just given ask to close the game (Escape, Alt+X), their answer
  // (no) among them.
  bool AsksToClose() const { return asksToClose_; }
  // The answer for a box nobody asked for: mostly no, now and then yes.
  int32_t StandingAnswer();

  uint64_t Saves() const { return saves_; }
  uint64_t Loads() const { return loads_; }

 private:
  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
  void Key(player::InputScript& out, uint32_t frame);

  std::mt19937 rng_;
  uint32_t ctrlUntil_ = 0;
  bool asksToClose_ = false;
  uint64_t saves_ = 0;
  uint64_t loads_ = 0;
};

}  // namespace soak
