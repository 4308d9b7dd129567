#pragma once
// A game run on the headless player, driven frame by frame by the whole-game tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "tools/player/HeadlessPlayer.h"

namespace played_game {

constexpr int32_t kTextX = 400, kTextY = 520;  // on the window, away from its buttons

class PlayedGame {
 public:
  explicit PlayedGame(const player::PlayerOptions& options) {
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  player::CHeadlessPlayer& Run() { return *run_; }
  CGame& Game() { return run_->Game(); }
  StateHandler State() { return Game().CurrentState; }
  std::string Speaker() { return host::SjisToUtf8(Game().MessageBuffers.speaker); }
  std::string Text() { return host::SjisToUtf8(Game().MessageBuffers.text); }

  void Frames(uint32_t n) { run_->RunFrames(n); }
  // A click in the next frame, which then runs (the release comes with the one after).
  void Click(int32_t x = kTextX, int32_t y = kTextY) {
    player::InputScript input;
    input.Click(run_->FrameNumber(), x, y);
    run_->Schedule(input);
    run_->StepFrame();
  }
  void Key(const char* key) {
    player::InputScript input;
    input.Key(run_->FrameNumber(), player::KeyScanCode(key));
    run_->Schedule(input);
    run_->StepFrame();
  }
  // Runs frames until the state is reached; false when it is not within the limit.
  bool RunUntil(StateHandler state, uint32_t limit = 400) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) run_->StepFrame();
    return State() == state;
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }
  std::vector<uint32_t> Picture() const {
    std::vector<uint32_t> pixels(run_->Pixels(), run_->Pixels() + 800 * 600);
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
  }

 private:
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
};

inline bool UpdatingGoldens() {
  const char* update = std::getenv("CORVANEL_UPDATE_GOLDENS");
  return update && std::string(update) == "1";
}

}  // namespace played_game
