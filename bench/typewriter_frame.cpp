// The CPU cost of one frame of typewriter text in the whole game, played on the headless
// player (input, script states, one more character drawn, the main scene rendered into
// the window), against copying the 800 x 600 frame's bytes once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

// Clicks until the next line types, without timing it.
void NextTypingLine(player::CHeadlessPlayer& run) {
  for (int i = 0; i < 400 && run.Game().CurrentState != &CGame::StateTypeNamedText; ++i) {
    if (run.Game().CurrentState == &CGame::StateMessageEndWait) {
      player::InputScript click;
      click.Click(run.FrameNumber(), 400, 520);
      run.Schedule(click);
    }
    run.StepFrame();
  }
}

void BM_TypewriterFrame(benchmark::State& state) {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.scriptSource = CORVANEL_STORY;  // the whole-game tests' story: lines alone
  options.messageSpeed = 1;  // a character every frame: every frame draws
  player::CHeadlessPlayer run(options);
  if (!run.Start(nullptr)) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  for (auto _ : state) {
    if (run.Game().CurrentState != &CGame::StateTypeNamedText) {
      state.PauseTiming();
      NextTypingLine(run);
      state.ResumeTiming();
    }
    run.StepFrame();
  }
}
BENCHMARK(BM_TypewriterFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
