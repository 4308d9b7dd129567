// The title's frames in the whole game on the headless player: a frame in which the pointer
// moves from one button to another (faces taken down and put up, the scene rendered into
// the window), the same on the start select (the story's logo changes too), a frame of the
// title's cross-fade (the old and the new screen blended into the window), and the start
// from nothing to the logo's first frame on the window; against copying the 800 x 600
// frame's bytes once.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

player::PlayerOptions FromTheLogo() {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.fromLogo = true;
  return options;
}

void Move(player::CHeadlessPlayer& run, int32_t x, int32_t y) {
  player::InputEvent e;
  e.frame = run.FrameNumber();
  e.kind = player::InputKind::Move;
  e.x = x;
  e.y = y;
  player::InputScript s;
  s.Add(e);
  run.Schedule(s);
}

// Frames until the state, pointer clicks on the way (the logo cut short, a story chosen).
bool Reach(player::CHeadlessPlayer& run, StateHandler state, int32_t x, int32_t y) {
  for (int i = 0; i < 600 && run.Game().CurrentState != state; ++i) {
    if (i % 40 == 0) run.Schedule(player::InputScript().Click(run.FrameNumber(), x, y));
    run.StepFrame();
  }
  return run.Game().CurrentState == state;
}

// Each frame the pointer is on the other of two buttons.
void HoverFrames(benchmark::State& state, StateHandler loop, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  player::CHeadlessPlayer run(FromTheLogo());
  if (!run.Start(nullptr) || !Reach(run, &CGame::StateStartSelect, 300, 150) ||
      (loop != &CGame::StateStartSelect && !Reach(run, loop, 160, 320))) {
    state.SkipWithError("the sample game did not reach the screen");
    return;
  }
  bool onA = false;
  for (auto _ : state) {
    onA = !onA;
    Move(run, onA ? ax : bx, onA ? ay : by);
    run.StepFrame();
  }
  if (run.Game().CurrentState != loop) state.SkipWithError("the screen was left");
}

void BM_TitleHoverFrame(benchmark::State& state) {
  HoverFrames(state, &CGame::StateTitleMenu, 675, 320, 675, 370);  // new game, load
}
BENCHMARK(BM_TitleHoverFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_StartSelectHoverFrame(benchmark::State& state) {
  HoverFrames(state, &CGame::StateStartSelect, 160, 320, 640, 320);  // stories 1 and 2
}
BENCHMARK(BM_StartSelectHoverFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Each frame one step of the title's cross-fade; when it is over, the title is built again
// (outside the time) and its fade starts anew. The fade's last step also registers the
// buttons and draws the menu's first hover frame, as in the game.
void BM_TitleCrossFadeFrame(benchmark::State& state) {
  player::CHeadlessPlayer run(FromTheLogo());
  if (!run.Start(nullptr) || !Reach(run, &CGame::StateStartSelect, 300, 150) ||
      !Reach(run, &CGame::StateTitleMenu, 160, 320)) {
    state.SkipWithError("the sample game did not reach the title");
    return;
  }
  CGame& game = run.Game();
  for (auto _ : state) {
    if (game.CurrentState != &CGame::StateTitleCrossFade) {
      state.PauseTiming();
      game.CurrentState = &CGame::StateShowTitlePicture;
      run.StepFrame();  // the build and the fade's first step
      state.ResumeTiming();
      if (game.CurrentState != &CGame::StateTitleCrossFade) {
        state.SkipWithError("the title did not cross-fade");
        return;
      }
    }
    run.StepFrame();
  }
}
BENCHMARK(BM_TitleCrossFadeFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The program's start on the headless backend: the script, archives, fonts, sounds and
// settings loaded, then the first frame, which shows the logo's first step.
void BM_StartToFirstLogoFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto run = std::make_unique<player::CHeadlessPlayer>(FromTheLogo());
    if (!run->Start(nullptr)) {
      state.SkipWithError("the sample game did not start");
      return;
    }
    run->StepFrame();
    if (run->Game().CurrentState != &CGame::StateLogoAnimation) state.SkipWithError("no logo");
    // The game and its run folder go outside the time.
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstLogoFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
