#pragma once
// The sample game on the headless player with a story of the test data folder: frames,
// clicks and keys one at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace testing_support {

constexpr int32_t kStoryTextX = 400, kStoryTextY = 520;  // on the window, away from its buttons

// Characters of a Shift-JIS text (a lead byte and its trail count as one).
inline int32_t CharacterCount(const std::string& sjis) {
  int32_t n = 0;
  for (size_t i = 0; i < sjis.size(); ++i, ++n) {
    if (host::IsSjisLeadByte(static_cast<uint8_t>(sjis[i]))) ++i;
  }
  return n;
}

class StoryGame {
 public:
  // The story in assembler text from the test data folder, typed at the speed.
  explicit StoryGame(int speed, const std::string& story = "story.txt") : StoryGame(StoryOptions(speed, story)) {}
  // Any run of the player, the sample game's own story for one.
  explicit StoryGame(const player::PlayerOptions& options) {
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
  }
  static player::PlayerOptions StoryOptions(int speed, const std::string& story) {
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.scriptSource = story.empty() ? std::string() : TestDataFolder() + "/" + story;
    options.messageSpeed = speed;
    return options;
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  player::CHeadlessPlayer& Run() { return *run_; }
  CGame& Game() { return run_->Game(); }
  StateHandler State() { return Game().CurrentState; }
  std::string Speaker() { return host::SjisToUtf8(Game().MessageBuffers.speaker); }
  std::string Text() { return host::SjisToUtf8(Game().MessageBuffers.text); }

  void Frames(uint32_t n) { run_->RunFrames(n); }
  // A click on the text in the next frame, which then runs (the release comes with the one after).
  void Click(int32_t x = kStoryTextX, int32_t y = kStoryTextY) {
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
  // A click on the text of a waiting page, to the wait of the next.
  void NextPage() {
    Click();
    run_->StepFrame();
    RunUntil(&CGame::StateMessageEndWait);
  }
  // Runs frames until the state is reached; false when it is not within the limit.
  bool RunUntil(StateHandler state, uint32_t limit = 400) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) run_->StepFrame();
    return State() == state;
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }
  // The window's picture, opaque.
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

}  // namespace testing_support
