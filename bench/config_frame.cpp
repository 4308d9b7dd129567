// The CPU cost of one frame of the config screen while a volume knob is dragged, played on
// the headless player (input, the loop reading the controls, the three levels sent to the
// sound, the marks, knobs and hover faces drawn again and the page rendered into the
// window), over the game and over the title; against copying the 800 x 600 frame's bytes.
#include <benchmark/benchmark.h>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

void Pointer(player::CHeadlessPlayer& run, player::InputKind kind, int32_t x, int32_t y) {
  player::InputEvent e;
  e.frame = run.FrameNumber();
  e.kind = kind;
  e.x = x;
  e.y = y;
  player::InputScript input;
  input.Add(e);
  run.Schedule(input);
}

void DragFrames(benchmark::State& state, bool inGame) {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.scriptSource = CORVANEL_STORY;
  options.messageSpeed = 0;
  player::CHeadlessPlayer run(options);
  if (!run.Start(nullptr)) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  CGame& game = run.Game();
  const StateHandler loop = inGame ? &CGame::StateConfigInGame : &CGame::StateConfigFromTitle;
  for (int i = 0; i < 400 && game.CurrentState != &CGame::StateMessageEndWait; ++i) run.StepFrame();
  if (inGame) {
    player::InputScript click;
    click.Click(run.FrameNumber(), 714, 576);  // the message window's config button
    run.Schedule(click);
  } else {
    game.OpenConfigFromTitle(run.Window());
  }
  for (int i = 0; i < 60 && game.CurrentState != loop; ++i) run.StepFrame();
  if (game.CurrentState != loop) {
    state.SkipWithError("the config screen did not open");
    return;
  }
  RECT bar{};
  game.Screen.GetVolumeBarRect(&bar, 2);
  const int32_t y = (bar.top + bar.bottom) / 2;
  Pointer(run, player::InputKind::ButtonDown, bar.left + 10, y);
  run.StepFrame();
  int32_t step = 0;
  for (auto _ : state) {
    // Back and forth along the bar, a new level every frame.
    step = (step + 7) % 340;
    Pointer(run, player::InputKind::Move, bar.left + 10 + step, y);
    run.StepFrame();
  }
  if (game.ConfigGripId != HIT_CONFIG_SE_BAR) state.SkipWithError("the knob was not held");
}

void BM_ConfigDragFrameInGame(benchmark::State& state) { DragFrames(state, true); }
BENCHMARK(BM_ConfigDragFrameInGame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_ConfigDragFrameTitle(benchmark::State& state) { DragFrames(state, false); }
BENCHMARK(BM_ConfigDragFrameTitle)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
