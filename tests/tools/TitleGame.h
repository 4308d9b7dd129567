#pragma once
// The sample game from its logo on, on the headless player: frames, the pointer, clicks
// and keys one frame at a time, and game folders that lack a file of the sample's.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/SettingsBlock.h"
#include "game/SystemData.h"
#include "host/Files.h"
#include "host/Text.h"
#include "resources/Cast.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace title_game {

namespace fs = std::filesystem;

// Places on the sample's screens (demo/pictures/Title.txt), strictly inside each button.
struct Place {
  int32_t x, y;
};
constexpr Place kStoryCards[3] = {{160, 320}, {400, 320}, {640, 320}};  // stories 1, 1.8, 2
constexpr Place kSelectExit = {690, 533};
constexpr Place kTitleButtons[5] = {{675, 320}, {675, 370}, {675, 420}, {675, 470}, {675, 520}};
constexpr Place kPointTitleButtons[7] = {{690, 180}, {690, 230}, {690, 280}, {690, 330},
                                         {690, 380}, {690, 430}, {690, 480}};
constexpr Place kStartPoints[5] = {{80, 540}, {190, 540}, {300, 540}, {410, 540}, {520, 540}};
constexpr Place kNowhere = {300, 150};

// The story every StartMode starts: its first line.
inline const std::string& FirstLine() { return SJ("開店前の店内に、朝の光が差し込んでいる。"); }

// The sample game's folder with links to its files, less the files named (paths inside
// the game folder, such as "Image/Anime_c.pcd"); files can then be written in their place.
class GameCopy {
 public:
  explicit GameCopy(std::set<std::string> without = {}) : without_(std::move(without)) {
    LinkFolder(CORVANEL_GAME_FOLDER, folder_.Path(), "");
  }
  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File(name); }
  // SaveData/System.dat of default settings with the unlock level, as a game would have
  // written it; cut to `bytes` when given.
  void WriteSystemData(int32_t unlockLevel, size_t bytes = SIZE_MAX) const {
    SettingsBlock block{};
    FillDefaultSettings(block, cast::DefaultHeroSurname(0), cast::DefaultHeroGivenName(0));
    block.PersistentFlags[CGame::kUnlockLevelFlag] = unlockLevel;
    std::vector<uint8_t> image = EncodeSystemData(block, {}, {});
    image.resize(std::min(bytes, image.size()));
    host::CreateFolder(File("SaveData"));
    host::WriteFileAtomically(File("SaveData/System.dat"), image.data(), image.size());
  }

 private:
  void LinkFolder(const fs::path& from, const fs::path& to, const std::string& inside) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      const std::string name = inside + entry.path().filename().string();
      if (name == "SaveData" || without_.count(name)) continue;
      if (entry.is_directory() && (name == "Image" || name == "BGM")) {
        fs::create_directory(to / entry.path().filename());
        LinkFolder(entry.path(), to / entry.path().filename(), name + "/");
      } else {
        fs::create_symlink(entry.path(), to / entry.path().filename());
      }
    }
  }

  std::set<std::string> without_;
  testing_support::TempFolder folder_;
};

class TitleGame {
 public:
  // The game folder (the sample's by default) from the logo; useSaves runs in that folder
  // with its SaveData.
  explicit TitleGame(const std::string& folder = CORVANEL_GAME_FOLDER, bool useSaves = false) {
    player::PlayerOptions options;
    options.gameFolder = folder;
    options.fromLogo = true;
    options.useGameSaves = useSaves;
    options.messageSpeed = 0;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(&error_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  player::CHeadlessPlayer& Run() { return *run_; }
  CGame& Game() { return run_->Game(); }
  StateHandler State() { return Game().CurrentState; }
  uint32_t Frame() const { return run_->FrameNumber(); }

  void Step() { run_->StepFrame(); }
  void Frames(uint32_t n) { run_->RunFrames(n); }
  bool Until(StateHandler state, uint32_t limit = 600) {
    for (uint32_t i = 0; i < limit && State() != state && run_->Running(); ++i) Step();
    return State() == state;
  }
  // The pointer moves there in the next frame, which then runs.
  void Move(Place p) {
    player::InputEvent e;
    e.frame = Frame();
    e.kind = player::InputKind::Move;
    e.x = p.x;
    e.y = p.y;
    Schedule(e);
    Step();
  }
  // Left button down there in the next frame and up in the one after; both run.
  void Click(Place p) {
    run_->Schedule(player::InputScript().Click(Frame(), p.x, p.y));
    Step();
    Step();
  }
  // A key down in the next frame and up in the one after; both run.
  void Key(const char* name) {
    run_->Schedule(player::InputScript().Key(Frame(), player::KeyScanCode(name)));
    Step();
    Step();
  }
  void Chord(const std::vector<uint32_t>& scans) {
    run_->Schedule(player::InputScript().Chord(Frame(), scans));
    Step();
    Step();
  }
  void Schedule(const player::InputEvent& e) {
    player::InputScript s;
    s.Add(e);
    run_->Schedule(s);
  }
  // From the logo (cut short by a click) to the start select's loop.
  bool ToStartSelect() {
    if (State() == &CGame::StateLogoAnimation || State() == &CGame::StateLogo) Click(kNowhere);
    return Until(&CGame::StateStartSelect);
  }
  // The story card chosen, to the loop of its title.
  bool ToTitle(uint32_t story) {
    if (!ToStartSelect()) return false;
    Click(kStoryCards[story]);
    return Until(story == 1 ? &CGame::StateVariant2TitleMenu : &CGame::StateTitleMenu);
  }
  // New game on the title shown (the pointer moved onto it first, as a hand does), to the
  // first line of the story.
  bool ToStory() {
    const Place start = Game().StartMode == 2 ? kPointTitleButtons[0] : kTitleButtons[0];
    Game().MessageBuffers.text[0] = 0;  // the last game's line is still there
    Move(kNowhere);
    Move(start);
    Click(start);
    for (uint32_t i = 0; i < 200 && Game().MessageBuffers.text[0] == 0; ++i) Step();
    return FirstLine() == Game().MessageBuffers.text;
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return run_->Pixels()[y * 800 + x] | 0xFF000000u; }
  bool Traced(const std::string& line) const {
    const std::vector<std::string>& t = run_->Trace();
    return std::find(t.begin(), t.end(), line) != t.end();
  }
  std::vector<uint32_t> HitIds() {
    std::vector<uint32_t> ids;
    for (const HitArea& a : Game().InputState.GetHitAreas()) ids.push_back(a.id);
    return ids;
  }

 private:
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
  std::string error_;
};

}  // namespace title_game
