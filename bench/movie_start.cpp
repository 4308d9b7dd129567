// Starting the sample movie (Open + Load + Play) on the headless backend, where the file is
// decoded for real into sinks that drop it, and the per-frame poll of a playing movie; read
// against reading the whole file into memory, the least any start must do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/Clock.h"
#include "host/Window.h"
#include "platform/MoviePlayer.h"

namespace {

constexpr const char* kMovie = "Movie\\opening.ogv";

// The game folder as the current folder, as the program runs.
struct InGameFolder {
  InGameFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(CORVANEL_GAME_FOLDER); }
  ~InGameFolder() { std::filesystem::current_path(previous); }
  std::filesystem::path previous;
};

intptr_t NoProc(host::Window*, uint32_t, uintptr_t, intptr_t) { return 0; }

void BM_ReadMovieFile(benchmark::State& state) {
  InGameFolder folder;
  for (auto _ : state) {
    std::ifstream in("Movie/opening.ogv", std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadMovieFile)->Unit(benchmark::kMillisecond);

void BM_MovieStart(benchmark::State& state) {
  InGameFolder folder;
  host::Window window("bench", NoProc);
  for (auto _ : state) {
    CMoviePlayer player;
    if (!player.Open(&window, 0, 0, 0, 0) || !player.Load(kMovie) || !player.Play()) {
      state.SkipWithError("the sample movie did not start");
      break;
    }
    state.PauseTiming();
    player.Release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MovieStart)->Unit(benchmark::kMillisecond);

// What the game asks of a playing movie once a frame: its position and duration.
void BM_MoviePoll(benchmark::State& state) {
  InGameFolder folder;
  host::Window window("bench", NoProc);
  CMoviePlayer player;
  if (!player.Open(&window, 0, 0, 0, 0) || !player.Load(kMovie) || !player.Play()) {
    state.SkipWithError("the sample movie did not start");
    return;
  }
  host::ManualClock clock(host::GetClock().NowMs());
  host::ScopedClock installed(clock);
  for (auto _ : state) {
    clock.Advance(0.01);
    benchmark::DoNotOptimize(player.GetDuration() > player.GetPosition());
  }
}
BENCHMARK(BM_MoviePoll)->Unit(benchmark::kMicrosecond);

}  // namespace
