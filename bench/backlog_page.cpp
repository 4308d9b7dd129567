// One frame of the backlog screen in the whole game on the headless player: the page drawn
// again for a new first line (sixteen names and texts from the glyph cache, then the main
// scene rendered into the window), and for the same first line (hover faces and voice
// icons only), against copying the 800 x 600 frame's bytes once.
#include <benchmark/benchmark.h>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

// The test story read to its twenty-first page, and the backlog opened over it.
bool OpenBacklogAfterTwentyPages(player::CHeadlessPlayer& run) {
  if (!run.Start(nullptr)) return false;
  for (int i = 0; i < 2000 && run.Game().Backlog.size() < 20; ++i) {
    if (run.Game().CurrentState == &CGame::StateMessageEndWait) {
      player::InputScript click;
      click.Click(run.FrameNumber(), 400, 520);
      run.Schedule(click);
    }
    run.StepFrame();
  }
  for (int i = 0; i < 20 && run.Game().CurrentState != &CGame::StateMessageEndWait; ++i) run.StepFrame();
  player::InputScript click;
  click.Click(run.FrameNumber(), 714, 480);  // the backlog button
  run.Schedule(click);
  for (int i = 0; i < 40 && run.Game().CurrentState != &CGame::StateBacklog; ++i) run.StepFrame();
  return run.Game().CurrentState == &CGame::StateBacklog;
}

void BacklogPage(benchmark::State& state, bool newFirstLine) {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.scriptSource = CORVANEL_BACKLOG_STORY;
  options.messageSpeed = 0;
  player::CHeadlessPlayer run(options);
  if (!OpenBacklogAfterTwentyPages(run)) {
    state.SkipWithError("the backlog did not open");
    return;
  }
  CGame& g = run.Game();
  int32_t first = 19;
  for (auto _ : state) {
    if (newFirstLine) first = first == 19 ? 18 : 19;
    g.Screen.DrawBacklogPage(run.Window(), &g.InputState, g.Backlog, first, g.StartMode);
  }
}

void BM_BacklogPageNewFirstLine(benchmark::State& state) { BacklogPage(state, true); }
void BM_BacklogPageSameFirstLine(benchmark::State& state) { BacklogPage(state, false); }
BENCHMARK(BM_BacklogPageNewFirstLine)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BacklogPageSameFirstLine)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
