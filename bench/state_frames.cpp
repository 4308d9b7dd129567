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

// Frames of a choice with the pointer on the next of its entries every frame (x, then y
// of the first and the pitch): the hover moves and the entries redraw.
void HoveredFrames(benchmark::State& state, const std::string& story, StateHandler handler, int32_t x,
                   int32_t firstY, int32_t pitch, int entries) {
  BenchStory run(story);
  if (!run.started) return state.SkipWithError("the sample game did not start");
  if (!ReachState(*run.run, handler)) return state.SkipWithError("no choice");
  int entry = 0;
  for (auto _ : state) {
    state.PauseTiming();
    player::InputEvent move;
    move.frame = run.run->FrameNumber();
    move.kind = player::InputKind::Move;
    move.x = x;
    move.y = firstY + pitch * entry;
    entry = (entry + 1) % entries;
    player::InputScript input;
    input.Add(move);
    run.run->Schedule(input);
    state.ResumeTiming();
    run.run->StepFrame();
  }
}

void BM_WindowChoiceHoveredFrame(benchmark::State& state) {
  HoveredFrames(state,
                "ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nMessage \"サキ「どれにしますか?」\"\nWaitPage\n"
                "ClearChoices\nAddChoice 0, \"オムライス\"\nAddChoice 1, \"ナポリタン\"\nAddChoice 2, \"ハンバーグ\"\n"
                "ShowChoices\n",
                &CGame::StateChoiceSelect, 400, 313, 40, 3);
}
BENCHMARK(BM_WindowChoiceHoveredFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_ChoiceScreenHoveredFrame(benchmark::State& state) {
  HoveredFrames(state,
                "ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nMessage \"ミナ「午後は何をしようか」\"\nWaitPage\n"
                "ClearChoices\nAddChoice 0, \"市場へ買い出し\"\nAddChoice 1, \"新メニューの試作\"\n"
                "AddChoice 2, \"店内の大掃除\"\nAddChoice 3, \"チラシ作り\"\nAddChoice 4, \"のんびり休む\"\n"
                "AltChoices (\"10\")\n",
                &CGame::StateChoiceScreen, 100, 58, 33, 5);
}
BENCHMARK(BM_ChoiceScreenHoveredFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
