// The CPU cost of the simulation's busiest frame: a place result with its event animation
// playing while the three parameters roll (both steps and the render of the main scene in
// one frame, with the sample game's parts), and of an average frame of the whole place
// chain on the headless player; against copying the 800 x 600 frame's bytes once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "host/Clock.h"
#include "host/Random.h"
#include "screens/Screen.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;

// The display object on the sample game's pictures, in a folder of its own.
struct PlaceScreen {
  PlaceScreen() {
    folder = std::filesystem::temp_directory_path() / ("corvanel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::error_code ec;
    std::filesystem::create_symlink(kGame + "/Image", folder / "Image", ec);
    char cwd[4096];
    old = getcwd(cwd, sizeof cwd) ? cwd : ".";
    chdir(folder.c_str());
    virtualScreen.Create(nullptr, 800, 600);
    screen.InitScreen(nullptr, &virtualScreen, 0);
    // Two heroines in the kitchen with event 1, and changes that keep the numbers rolling.
    for (int i : {0, 7}) flags[sim::FLAG_STAFF + i] = 1;
    flags[sim::FLAG_EVENT] = 1;
    flags[sim::FLAG_EVENT_ID] = 1;
    flags[sim::FLAG_COMBO] = 1;
    flags[sim::FLAG_DELTA] = 900;
    flags[sim::FLAG_DELTA + 1] = -700;
    flags[sim::FLAG_DELTA + 2] = 800;
    flags[sim::FLAG_MONEY] = 123456789;
    screen.LoadSimScreenParts(flags.data());
    screen.RedrawSimScreen(5, nullptr, flags.data());
    screen.DrawSimPlace(flags.data());
    screen.ShowPlaceMembers(flags.data());
    screen.StepPlaceMembers(nullptr, 10, flags.data(), 1);
    screen.MainScene.Render(nullptr);
    Restart();
  }
  ~PlaceScreen() {
    chdir(old.c_str());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Restart() {
    screen.StartEventAnime(flags.data());
    screen.ResetSimCounters();
    for (int k = 0; k < 3; ++k) flags[sim::FLAG_DAY_CHANGE + k] = 0;
  }

  std::filesystem::path folder;
  std::string old;
  CDibImage virtualScreen;
  CScreen screen;
  std::vector<int32_t> flags = std::vector<int32_t>(6000, 0);
};

void BM_PlaceEventAndRollFrame(benchmark::State& state) {
  PlaceScreen place;
  bool animeOver = false, counted = false;
  for (auto _ : state) {
    if (animeOver || counted) {
      state.PauseTiming();
      place.Restart();
      state.ResumeTiming();
    }
    animeOver = place.screen.StepEventAnime(nullptr, place.flags.data(), 0);
    counted = place.screen.StepSimDayResult(nullptr, place.flags.data(), 0);
  }
}
BENCHMARK(BM_PlaceEventAndRollFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The whole place chain of the simulation tests' story, frame by frame (the frames that
// only wait included), started again when it ends.
void BM_PlaceChainFrame(benchmark::State& state) {
  std::unique_ptr<player::CHeadlessPlayer> run;
  auto start = [&run] {
    run.reset();
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.scriptSource = CORVANEL_SIM_STORY;
    options.label = 10;
    run = std::make_unique<player::CHeadlessPlayer>(options);
    const bool started = run->Start(nullptr);
    for (int i = 0; started && i < 200; ++i) host::QueueRandomDraws({0});
    while (started && run->Game().NormalFlags[11] == 0 && run->FrameNumber() < 600) run->StepFrame();
    return started;
  };
  if (!start()) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  for (auto _ : state) {
    if (run->Game().NormalFlags[12] != 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    run->StepFrame();
  }
  host::ClearRandomDraws();
}
BENCHMARK(BM_PlaceChainFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
