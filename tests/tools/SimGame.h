#pragma once
// The simulation on the headless player: the test story (data/sim_story.txt) with the
// sample game's pictures and sounds, or with animations of known lengths in their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Random.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PlayerSteps.h"
#include "tools/archives/ArchiveWriters.h"
#include "tools/player/HeadlessPlayer.h"

namespace sim_game {

const std::string kGame = CORVANEL_GAME_FOLDER;

// Every animation the simulation names, each `steps` steps of 30 ms (one frame a step),
// except the banners of the proceeds and of the payroll (two steps, mark step 1).
inline std::vector<archives::Animation> FixtureAnimations(uint32_t steps) {
  std::vector<std::string> names = {"blind_open", "blind_close", "chr_select_open", "chr_select_close",
                                    "schedule_open", "best_record", "worst_record"};
  for (int k = 1; k <= 5; ++k) names.push_back(std::to_string(k) + "combo");
  for (const char* e : {"プラス01", "プラス02", "プラス03", "プラス04", "プラス05", "プラス06", "プラス07",
                        "プラス08a", "プラス08b", "プラス09a", "プラス09b", "プラス10a", "プラス10b", "マイナス01",
                        "マイナス02", "マイナス03", "マイナス04", "マイナス05"}) {
    names.push_back(e);
  }
  std::vector<archives::Animation> out;
  auto add = [&out](const std::string& name, uint32_t count, uint32_t mark) {
    archives::Animation a;
    a.name = host::Utf8ToSjis(name);
    a.markStep = mark;
    a.stepTimes.assign(count, 3);
    archives::Cel cel;
    cel.rect = RECT{0, 0, 4, 4};
    cel.pixels.assign(16, 0xFF102030u);
    PartRec at;
    at.visible = 1;
    at.opacity = 255;
    cel.track.assign(count, at);
    a.cels = {cel};
    out.push_back(a);
  };
  for (const std::string& n : names) add(n, steps, 0);
  for (const char* n : {"total_plus1", "total_plus2", "total_plus3", "total_plus4", "total_minus1", "total_minus2",
                        "total_minus3", "total_minus4"}) {
    add(n, 2, 1);
  }
  return out;
}

// A game folder of links to the sample game, with the fixture animations; or (bare) with
// no simulation part and no animation at all.
class FixtureFolder {
 public:
  FixtureFolder(uint32_t steps, bool bare) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(kGame, ec)) {
      const fs::path name = e.path().filename();
      if (name == "Image" || name == "SaveData") continue;
      fs::create_symlink(e.path(), fs::path(folder.Path()) / name, ec);
    }
    fs::create_directory(fs::path(folder.Path()) / "Image", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(kGame + "/Image", ec)) {
      const fs::path name = e.path().filename();
      if (name == "Anime_c.pcd" || (bare && name == "Sys_c.pcd")) continue;
      fs::create_symlink(e.path(), fs::path(folder.File("Image")) / name, ec);
    }
    if (bare) {
      fs::create_symlink(kGame + "/Image/Back_c.pcd", folder.File("Image/Sys_c.pcd"), ec);
      return;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(archives::BuildAnimeArchive(FixtureAnimations(steps), container::Format::Stored, bytes, &error)) << error;
    EXPECT_TRUE(host::WriteFileAtomically(folder.File("Image/Anime_c.pcd"), bytes.data(), bytes.size()));
  }
  const std::string& Path() const { return folder.Path(); }

 private:
  testing_support::TempFolder folder;
};

class SimGame {
 public:
  // fixtureSteps 0: the sample game's own animations (unless bare).
  SimGame(uint32_t label, uint32_t fixtureSteps = 0, bool bare = false) {
    if (fixtureSteps || bare) fixture_ = std::make_unique<FixtureFolder>(fixtureSteps, bare);
    player::PlayerOptions options;
    options.gameFolder = fixture_ ? fixture_->Path() : kGame;
    options.scriptSource = testing_support::TestDataFolder() + "/sim_story.txt";
    options.label = label;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
    // Every random term of the rules 0 (the draws of the day are queued before it runs).
    host::ClearRandomDraws();
    for (int i = 0; i < 200; ++i) host::QueueRandomDraws({0});
  }
  ~SimGame() { host::ClearRandomDraws(); }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  CGame& Game() { return run_->Game(); }
  CScreen& Screen() { return run_->Game().Screen; }
  player::CHeadlessPlayer& Run() { return *run_; }
  int32_t Flag(int32_t n) { return Game().NormalFlags[n]; }
  uint32_t Frame() const { return run_->FrameNumber(); }
  StateHandler State() { return Game().CurrentState; }

  void Step() { run_->StepFrame(); }
  void Frames(uint32_t n) { run_->RunFrames(n); }
  // Frames until the flag is set; false when not within the limit.
  bool UntilFlag(int32_t n, uint32_t limit = 3000) {
    for (uint32_t i = 0; i < limit && Flag(n) == 0; ++i) Step();
    return Flag(n) != 0;
  }
  bool UntilState(StateHandler state, uint32_t limit = 3000) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) Step();
    return State() == state;
  }
  // Input for the frames to come: each runs in the next frame.
  void Schedule(const player::InputScript& input) { run_->Schedule(input); }
  void Hold(const char* key, uint32_t frames) { Schedule(player::InputScript().Hold(Frame(), player::KeyScanCode(key), frames)); }
  void Key(const char* key) { player_steps::Key(*run_, key); }
  void Move(int32_t x, int32_t y) { player_steps::Move(*run_, x, y); }
  // Down in one frame, up in the next; the release decides.
  void Click(int32_t x, int32_t y) { player_steps::Click(*run_, x, y); }
  // The system sounds started since the run began, in order.
  std::vector<std::string> Sounds() const { return player_steps::Sounds(*run_); }

  // The number a row of digit sprites shows, read back from the cells the sprites cut
  // out of the strip (0 when nothing is shown).
  int64_t ShownNumber(const uint32_t* ids, int cells, SimPart strip, SimRect size) {
    const CMemImage& image = Screen().Sim.parts[strip].Image;
    const int32_t cw = Screen().Sim.rects[size].right;
    int64_t value = 0, place = 1;
    int sign = 1;
    for (int k = 0; k < cells; ++k) {
      const SpriteRec* s = Sprite(ids[k]);
      if (!s) continue;
      const int32_t cell = (s->src.left - image.rect.left) / cw;
      if (cell == kDigitMinusCell) sign = -1;
      if (cell >= 10) continue;
      value += cell * place;
      place *= 10;
    }
    return sign * value;
  }
  const SpriteRec* Sprite(uint32_t id) {
    if (id == kNoSpriteId) return nullptr;
    for (const SpriteRec& s : Screen().MainScene.GetSprites()) {
      if (s.id == id) return &s;
    }
    return nullptr;
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }

 private:
  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
};

}  // namespace sim_game
