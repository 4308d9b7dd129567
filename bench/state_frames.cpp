// The CPU cost of one frame of the script's waiting states in the whole game, played on
// the headless player with the sample game's pictures: the shake (the whole screen moved
// into the window), and the window choices and the choice screen with the pointed entry
// changing every frame; against copying the 800 x 600 frame's bytes once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

// A story of its own in a file beside the temporary folder; removed with the run.
class BenchStory {
 public:
  explicit BenchStory(const std::string& body)
      : path_((std::filesystem::temp_directory_path() / ("corvanel-bench-" + std::to_string(getpid()) + ".txt")).string()) {
    std::ofstream(path_) << "version \"bench\"\nlabel 0 start\n" << body;
    player::PlayerOptions options;
    options.gameFolder = CORVANEL_GAME_FOLDER;
    options.scriptSource = path_;
    options.messageSpeed = 0;
    run = std::make_unique<player::CHeadlessPlayer>(options);
    started = run->Start(nullptr);
  }
  ~BenchStory() {
    run.reset();
    std::remove(path_.c_str());
  }
  std::unique_ptr<player::CHeadlessPlayer> run;
  bool started = false;

 private:
  std::string path_;
};

// Frames until the state, clicking the text at every click wait; false past the limit.
bool ReachState(player::CHeadlessPlayer& run, StateHandler state) {
  for (int i = 0; i < 400; ++i) {
    if (run.Game().CurrentState == state) return true;
    if (run.Game().CurrentState == &CGame::StateMessageEndWait) {
      player::InputScript click;
      click.Click(run.FrameNumber(), 400, 520);
      run.Schedule(click);
    }
    run.StepFrame();
  }
  return false;
}

// Frames of one state of a story that comes back to it again and again.
void StateFrames(benchmark::State& state, const std::string& story, StateHandler handler) {
  BenchStory run(story + "GoLabel start\n");
  if (!run.started) return state.SkipWithError("the sample game did not start");
  for (auto _ : state) {
    if (run.run->Game().CurrentState != handler) {
      state.PauseTiming();
      if (!ReachState(*run.run, handler)) state.SkipWithError("the state was not reached");
      state.ResumeTiming();
    }
    run.run->StepFrame();
  }
}

void BM_ShakeFrame(benchmark::State& state) {
  StateFrames(state,
              "ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nShake 2, 3\nMessage \"サキ「きゃっ!」\"\nWaitPage\n",
              &CGame::StateShake);
}
BENCHMARK(BM_ShakeFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The eye-catch's animation under its wallpaper and numerals, and the ending's slides:
// full-screen animations redrawn every frame.
void BM_DateEyecatchFrame(benchmark::State& state) {
  StateFrames(state, "SceneCommand 1, (\"壁紙1\", \"12\", \"壁紙2\", \"13\", \"店内\", \"昼\")\n",
              &CGame::StateDateEyecatchWait);
}
BENCHMARK(BM_DateEyecatchFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_EndingFrame(benchmark::State& state) {
  StateFrames(state, "GameEnd 0, ()\n", &CGame::StateEndingSlides);
}
BENCHMARK(BM_EndingFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_WindowChoiceHoveredFrame(benchmark::State& state) {
  BenchStory story(
      "ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nMessage \"サキ「どれにしますか?」\"\nWaitPage\nClearChoices\n"
      "AddChoice 0, \"オムライス\"\nAddChoice 1, \"ナポリタン\"\nAddChoice 2, \"ハンバーグ\"\nShowChoices\n");
  if (!story.started) return state.SkipWithError("the sample game did not start");
  if (!ReachState(*story.run, &CGame::StateChoiceSelect)) return state.SkipWithError("no choice");
  int row = 0;
  for (auto _ : state) {
    // The pointer goes to the next row every frame: the bar moves and the rows redraw.
    state.PauseTiming();
    player::InputEvent move;
    move.frame = story.run->FrameNumber();
    move.kind = player::InputKind::Move;
    move.x = 400;
    move.y = 313 + 40 * row;
    row = (row + 1) % 3;
    player::InputScript input;
    input.Add(move);
    story.run->Schedule(input);
    state.ResumeTiming();
    story.run->StepFrame();
  }
}
BENCHMARK(BM_WindowChoiceHoveredFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_ChoiceScreenHoveredFrame(benchmark::State& state) {
  BenchStory story(
      "ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nMessage \"ミナ「午後は何をしようか」\"\nWaitPage\nClearChoices\n"
      "AddChoice 0, \"市場へ買い出し\"\nAddChoice 1, \"新メニューの試作\"\nAddChoice 2, \"店内の大掃除\"\n"
      "AddChoice 3, \"チラシ作り\"\nAddChoice 4, \"のんびり休む\"\nAltChoices (\"10\")\n");
  if (!story.started) return state.SkipWithError("the sample game did not start");
  if (!ReachState(*story.run, &CGame::StateChoiceScreen)) return state.SkipWithError("no choice screen");
  int button = 0;
  for (auto _ : state) {
    // The pointer goes to the next button every frame: its hover face moves.
    state.PauseTiming();
    player::InputEvent move;
    move.frame = story.run->FrameNumber();
    move.kind = player::InputKind::Move;
    move.x = 100;
    move.y = 58 + 33 * button;
    button = (button + 1) % 5;
    player::InputScript input;
    input.Add(move);
    story.run->Schedule(input);
    state.ResumeTiming();
    story.run->StepFrame();
  }
}
BENCHMARK(BM_ChoiceScreenHoveredFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
