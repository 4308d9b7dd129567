#pragma once
// The sample game's pictures, sounds and movie with a story of the test's own (assembler
// text, label 0), on the headless player: frames, clicks, keys and the held Ctrl one at a
// time, and whether the story went on past a mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "game/Game.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace testing_support {

// The flag the stories below set once they went on past the state under test.
constexpr uint32_t kResumedFlag = 10;
inline const std::string kResumeMark = "Push 1\nPopFlag 10\n";

class ScriptedRun {
 public:
  explicit ScriptedRun(const std::string& body, int speed = 0, uint32_t startMode = 1) {
    const std::string source = folder_.File("story.txt");
    std::ofstream(source) << "version \"test\"\nlabel 0 start\n" << body;
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.scriptSource = source;
    options.messageSpeed = speed;
    options.startMode = startMode;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  player::CHeadlessPlayer& Run() { return *run_; }
  CGame& Game() { return run_->Game(); }
  StateHandler State() { return Game().CurrentState; }
  bool In(StateHandler state) { return State() == state; }
  bool Resumed() { return Game().NormalFlags[kResumedFlag] == 1; }
  uint32_t Frame() const { return run_->FrameNumber(); }

  void Frames(uint32_t n) { run_->RunFrames(n); }
  // Frames until the story went on past its mark, at most limit; the number run.
  uint32_t FramesUntilResumed(uint32_t limit = 400) {
    uint32_t n = 0;
    while (n < limit && !Resumed() && run_->StepFrame()) ++n;
    return n;
  }
  bool RunUntil(StateHandler state, uint32_t limit = 400) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) run_->StepFrame();
    return State() == state;
  }
  // Input that starts with the next frame; the frame itself is not run.
  void Schedule(const player::InputScript& input) { run_->Schedule(input); }
  void Click(int32_t x, int32_t y) { Schedule(player::InputScript().Click(Frame(), x, y)); }
  void Press(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::ButtonDown, x, y)); }
  void Release(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::ButtonUp, x, y)); }
  void Move(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::Move, x, y)); }
  void Key(const char* key) { Schedule(player::InputScript().Key(Frame(), player::KeyScanCode(key))); }
  void HoldCtrl(uint32_t frames) { Schedule(player::InputScript().Hold(Frame(), player::KeyScanCode("ctrl"), frames)); }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }

 private:
  player::InputScript Mouse(player::InputKind kind, int32_t x, int32_t y) const {
    player::InputScript s;
    player::InputEvent e;
    e.frame = run_->FrameNumber();
    e.kind = kind;
    e.x = x;
    e.y = y;
    s.Add(e);
    return s;
  }

  TempFolder folder_;
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
};

}  // namespace testing_support
