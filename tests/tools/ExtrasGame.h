#pragma once
// The extras and the map on the headless player: the extras tests' story
// (data/extras_story.txt) with the sample game's pictures and sounds, in the sample's game
// folder or in one of links to it that leaves files out or puts others in their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Text.h"
#include "tests/support/Goldens.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PlayerSteps.h"
#include "tools/player/HeadlessPlayer.h"

namespace extras_game {

const std::string kGame = CORVANEL_GAME_FOLDER;

inline POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Links to the sample game's files but for those left out, and files of its own (by path
// in the game folder, e.g. "Image/mask_c.dat").
class GameFolder {
 public:
  GameFolder(const std::set<std::string>& leftOut, const std::map<std::string, std::vector<uint8_t>>& ownFiles) {
    namespace fs = std::filesystem;
    std::set<std::string> folders;
    for (const std::string& p : leftOut) folders.insert(fs::path(p).parent_path().string());
    for (const auto& [p, bytes] : ownFiles) folders.insert(fs::path(p).parent_path().string());
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(kGame, ec)) {
      const std::string name = e.path().filename().string();
      if (name == "SaveData") continue;
      if (!folders.count(name)) {
        fs::create_symlink(e.path(), fs::path(folder_.Path()) / name, ec);
        continue;
      }
      fs::create_directory(fs::path(folder_.Path()) / name, ec);
      for (const fs::directory_entry& f : fs::directory_iterator(e.path(), ec)) {
        const std::string inner = name + "/" + f.path().filename().string();
        if (!leftOut.count(inner) && !ownFiles.count(inner)) fs::create_symlink(f.path(), folder_.File(inner), ec);
      }
    }
    for (const auto& [p, bytes] : ownFiles) {
      EXPECT_TRUE(host::WriteFileAtomically(folder_.File(p), bytes.data(), bytes.size())) << p;
    }
  }
  const std::string& Path() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
};

class ExtrasGame {
 public:
  explicit ExtrasGame(std::unique_ptr<GameFolder> folder = nullptr, uint32_t startMode = 1)
      : folder_(std::move(folder)) {
    player::PlayerOptions options;
    options.gameFolder = folder_ ? folder_->Path() : kGame;
    options.scriptSource = testing_support::TestDataFolder() + "/extras_story.txt";
    options.startMode = startMode;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
    // The story's first page, waiting for a click.
    if (started_) UntilState(&CGame::StateMessageEndWait);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  CGame& Game() { return run_->Game(); }
  CScreen& Screen() { return run_->Game().Screen; }
  ExtrasScreenState& Extras() { return run_->Game().Screen.Extras; }
  player::CHeadlessPlayer& Run() { return *run_; }
  host::Window* Window() { return run_->Window(); }
  StateHandler State() { return Game().CurrentState; }
  uint32_t Frame() const { return run_->FrameNumber(); }

  void Step() { run_->StepFrame(); }
  void Frames(uint32_t n) { run_->RunFrames(n); }
  bool UntilState(StateHandler state, uint32_t limit = 600) {
    for (uint32_t i = 0; i < limit && State() != state; ++i) Step();
    return State() == state;
  }
  // The opener installs its screen's first state, which runs in the next frame.
  bool Open(void (CGame::*opener)(host::Window*), StateHandler loop) {
    (Game().*opener)(Window());
    return UntilState(loop);
  }

  void Schedule(const player::InputScript& input) { run_->Schedule(input); }
  void Move(int32_t x, int32_t y) { player_steps::Move(*run_, x, y); }
  // Down in one frame, up (the decision) in the next.
  void Click(int32_t x, int32_t y) { player_steps::Click(*run_, x, y); }
  void Click(const RECT& r) { Click(Centre(r).x, Centre(r).y); }
  // Down, then held: the decision comes with the release.
  void Press(int32_t x, int32_t y) { player_steps::Press(*run_, x, y); }
  void Key(const char* key) { player_steps::Key(*run_, key); }
  // Cancel: Space, released in the frame after it went down.
  void Cancel() { Key("space"); }
  // The system sounds started since the run began, in order.
  std::vector<std::string> Sounds() const { return player_steps::Sounds(*run_); }
  std::vector<uint32_t> HitIds() {
    std::vector<uint32_t> ids;
    for (const HitArea& area : Game().InputState.GetHitAreas()) ids.push_back(area.id);
    return ids;
  }
  bool HasSprite(uint32_t id) {
    for (const SpriteRec& s : Screen().MainScene.GetSprites()) {
      if (s.id == id) return true;
    }
    return false;
  }
  // A picture shown by the story: in the event seen list as the script would record it.
  void See(const char* groupUtf8, const char* itemUtf8) {
    Game().AddSeenEvent(host::Utf8ToSjis(groupUtf8), host::Utf8ToSjis(itemUtf8));
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }
  std::string Music() {
    std::string name;
    Game().SoundManager.GetBGMName(name);
    return name;
  }

  // The frame against its golden picture (CORVANEL_UPDATE_GOLDENS=1 rewrites it, and fails).
  void ExpectGolden(const std::string& file) {
    testing_support::ExpectMatchesGolden(file, run_->Pixels(), 800, 600, true);
  }
  // Where an opaque part stands on top at (x, y), the frame shows the part's own pixel there.
  void ExpectPart(const CImagePart& part, int32_t x, int32_t y, const RECT* at = nullptr) {
    const CMemImage& image = part.Image;
    ASSERT_TRUE(image.HasPixels());
    const RECT& r = at ? *at : image.rect;
    ASSERT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom);
    const uint32_t own = image.GetBits()[(y - r.top) * static_cast<int32_t>(image.GetWidth()) + (x - r.left)];
    ASSERT_EQ(own >> 24, 0xFFu) << "an opaque pixel of the part";
    EXPECT_EQ(Pixel(x, y), own) << "(" << x << ", " << y << ")";
  }

 private:
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
};

}  // namespace extras_game
