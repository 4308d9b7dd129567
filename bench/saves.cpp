// Saving and loading in the sample game, on the headless player: building the save image
// at a save point (runs inside a story frame), a save (the thumbnail, then the slot file
// written whole and flushed to the disk), a load up to its first frame, and a page of the
// save screen; against copying the image's bytes once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

// The sample game at its first click wait, with one save in slot 5.
class SavedGame {
 public:
  SavedGame() {
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.messageSpeed = 0;
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    started_ = run_->Start(nullptr) && RunUntil(&CGame::StateMessageEndWait) && Game().SaveToSlot(run_->Window(), 5);
  }
  bool Started() const { return started_; }
  CGame& Game() { return run_->Game(); }
  player::CHeadlessPlayer& Run() { return *run_; }
  bool RunUntil(StateHandler state) {
    for (int i = 0; i < 400 && Game().CurrentState != state; ++i) run_->StepFrame();
    return Game().CurrentState == state;
  }

 private:
  std::unique_ptr<player::CHeadlessPlayer> run_;
  bool started_ = false;
};

void BM_BuildSaveImage(benchmark::State& state) {
  SavedGame game;
  if (!game.Started()) return state.SkipWithError("the sample game did not start");
  const std::string title = game.Game().SavePointTitle(3);
  for (auto _ : state) {
    game.Game().BuildSaveImage(game.Run().Window(), title);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildSaveImage)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveToSlot(benchmark::State& state) {
  SavedGame game;
  if (!game.Started()) return state.SkipWithError("the sample game did not start");
  for (auto _ : state) {
    if (!game.Game().SaveToSlot(game.Run().Window(), 6)) return state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveToSlot)->UseRealTime()->Unit(benchmark::kMillisecond);

// The load itself and the frame that follows it (the first frame of the loaded game).
void BM_LoadToFirstFrame(benchmark::State& state) {
  SavedGame game;
  if (!game.Started()) return state.SkipWithError("the sample game did not start");
  for (auto _ : state) {
    if (!game.Game().LoadFromSlot(game.Run().Window(), 5)) return state.SkipWithError("the load failed");
    game.Run().StepFrame();
  }
}
BENCHMARK(BM_LoadToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole resume on a manual clock: the load, its fades and the saved message shown
// again, without the waits between frames.
void BM_LoadToResumedMessage(benchmark::State& state) {
  SavedGame game;
  if (!game.Started()) return state.SkipWithError("the sample game did not start");
  for (auto _ : state) {
    if (!game.Game().LoadFromSlot(game.Run().Window(), 5)) return state.SkipWithError("the load failed");
    game.RunUntil(&CGame::StateMessageEndWait);
  }
}
BENCHMARK(BM_LoadToResumedMessage)->UseRealTime()->Unit(benchmark::kMillisecond);

// A page of the save screen built again with ten saves on it (ten slot files read, twenty
// texts drawn), as a tab or a save does inside one frame.
void BM_BuildSavePage(benchmark::State& state) {
  SavedGame game;
  if (!game.Started()) return state.SkipWithError("the sample game did not start");
  for (uint32_t slot = 0; slot < 10; ++slot) game.Game().SaveToSlot(game.Run().Window(), slot);
  CScreen& screen = game.Game().Screen;
  screen.OpenSaveLoadScreen(game.Run().Window(), &game.Game().InputState, 0, 9, true, game.Game().StartMode);
  for (auto _ : state) screen.ChangeSavePage(game.Run().Window(), 0, 9, game.Game().StartMode, 1, 2);
}
BENCHMARK(BM_BuildSavePage)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reference: one copy of the image's bytes.
void BM_CopyImage(benchmark::State& state) {
  std::vector<uint8_t> from(kSaveImageSize, 0x5A), to(kSaveImageSize);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSaveImageSize));
}
BENCHMARK(BM_CopyImage)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
