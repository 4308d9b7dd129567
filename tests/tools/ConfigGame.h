#pragma once
// The config screen on the headless player: the whole-game tests' story with the sample
// game's pictures and sounds, the page opened by the message window's config button (or,
// as the title's config button will, by its title opener), and hands for the mouse, the
// keyboard and a pad.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Pads.h"
#include "platform/DirectInput.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace config_game {

constexpr int32_t kConfigButtonX = 714, kConfigButtonY = 576;  // the message window's config button

inline POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ConfigGame {
 public:
  explicit ConfigGame(uint32_t startMode = 1) {
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.scriptSource = testing_support::TestDataFolder() + "/story.txt";
    options.messageSpeed = 0;
    options.startMode = startMode;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
  }
  ~ConfigGame() {
    if (pad_) host::GetHeadlessPads().Detach(pad_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  player::CHeadlessPlayer& Run() { return *run_; }
  CGame& Game() { return run_->Game(); }
  CScreen& Screen() { return Game().Screen; }
  SettingsBlock& Settings() { return Game().Settings; }
  StateHandler State() { return Game().CurrentState; }

  void Step(uint32_t n = 1) { run_->RunFrames(n); }
  bool Until(StateHandler state, uint32_t limit = 400) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) run_->StepFrame();
    return State() == state;
  }
  // The first page waiting for its click.
  bool AtClickWait() { return Until(&CGame::StateMessageEndWait); }
  // From a click wait, the config button; true once the page takes input.
  bool OpenInGame() {
    if (!AtClickWait()) return false;
    // The hover is found again when the pointer moves: it comes to the button from elsewhere.
    Move(kConfigButtonX - 100, kConfigButtonY);
    Click(kConfigButtonX, kConfigButtonY);
    return Until(&CGame::StateConfigInGame, 40);
  }
  // As the title's config button does it, over whatever the game shows.
  bool OpenFromTitle() {
    if (!AtClickWait()) return false;
    Game().OpenConfigFromTitle(run_->Window());
    return Until(&CGame::StateConfigFromTitle, 40);
  }

  // Where a control or button of the page is: the middle of its hit area.
  POINT At(uint32_t hitId) {
    const ConfigScreenState& c = Screen().Config;
    if (hitId < HIT_CONFIG_PAD) return Centre(c.ConfigSelectRects[hitId - HIT_CONFIG_FIRST]);
    for (uint32_t b = 0; b < kConfigButtonCount; ++b) {
      if (ConfigButtonRectHit(b) == hitId) return Centre(c.ConfigButtonRects[b]);
    }
    return POINT{0, 0};
  }

  // ---- Hands: each runs the frames it takes ----
  void Move(int32_t x, int32_t y) { Do(player::InputKind::Move, x, y); }
  void Press(int32_t x, int32_t y, uint32_t button = 0) { Do(player::InputKind::ButtonDown, x, y, button); }
  void Release(int32_t x, int32_t y, uint32_t button = 0) { Do(player::InputKind::ButtonUp, x, y, button); }
  void Click(int32_t x, int32_t y, uint32_t button = 0) {
    Press(x, y, button);
    Release(x, y, button);
  }
  void ClickOn(uint32_t hitId) { Click(At(hitId).x, At(hitId).y); }
  void Key(uint32_t scan) {
    player::InputScript input;
    input.Key(run_->FrameNumber(), scan);
    run_->Schedule(input);
    Step(2);
  }
  void Answer(int32_t answer) { host::GetHeadlessBackend().boxAnswers.push_back(answer); }

  // A pad that decides with its first button and cancels with its second, as stored.
  void AttachPad() {
    pad_ = host::GetHeadlessPads().Attach(0x054C, 0x0268, "Test Pad", false);
    PadConfigRec& stored = Settings().pad;
    stored.inUse = 1;
    std::memset(stored.deviceName, 0, sizeof stored.deviceName);
    std::memcpy(stored.deviceName, "Test Pad", 8);
    stored.product = ProductGuidFromUsbIds(0x054C, 0x0268);
    Game().OpenStoredJoystick(run_->Window());
  }
  void PadButton(int button) {
    pad_->buttons[button] = true;
    Step();
    pad_->buttons[button] = false;
    Step();
  }

  // ---- What was heard ----
  uint64_t SystemSoundMark() { return Game().SoundManager.GetSystemSoundPlays(); }
  std::vector<std::string> SystemSoundsSince(uint64_t mark) {
    std::vector<std::string> names;
    CSoundManager& sound = Game().SoundManager;
    for (uint64_t n = mark; n < sound.GetSystemSoundPlays(); ++n) names.push_back(sound.GetSystemSoundName(n));
    return names;
  }

 private:
  void Do(player::InputKind kind, int32_t x, int32_t y, uint32_t button = 0) {
    player::InputEvent e;
    e.frame = run_->FrameNumber();
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    player::InputScript input;
    input.Add(e);
    run_->Schedule(input);
    Step();
  }

  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
  std::shared_ptr<host::HeadlessPads::Device> pad_;
};

}  // namespace config_game
