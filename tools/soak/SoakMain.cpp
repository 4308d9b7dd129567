// corvanel-soak [options] GAME_FOLDER: plays the game from the logo with seeded random
// input (clicks, keys, Ctrl, Space, the wheel, the menu's accelerators, Escape answered
// no, saves and loads in random slots) in runs of a number of frames, with damaged save
// slots and a damaged System.dat placed between runs; each run ends as a player closes
// the game. At the end it prints the speed, the peak memory and the peaks of everything
// that could grow. Exit status 1 when a run ends on an error, a figure grows past its
// limit, or a slot or the settings that were whole before a run are lost; 2 for bad
// arguments.
//   --frames N       frames in all (20000)
//   --run-frames N   frames of one run (5000)
//   --seconds S      stop after S seconds of wall time, whatever the frames (0: no limit)
//   --seed S         the seed of the input and the damage (1)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Window.h"
#include "tools/player/HeadlessPlayer.h"
#include "tools/soak/SoakFigures.h"
#include "tools/soak/SoakFolder.h"
#include "tools/soak/SoakInput.h"

namespace {

struct Options {
  uint64_t frames = 20000;
  uint64_t runFrames = 5000;
  double seconds = 0;
  uint32_t seed = 1;
  std::string game;
};

struct Tally {
  uint64_t frames = 0;
  uint64_t runs = 0;
  uint64_t boxes = 0;
  uint64_t quits = 0;  // runs the player's input ended (an agreed close request)
  uint64_t damage = 0;
  std::set<std::string> states;  // every state the runs went through
  std::set<uint32_t> labels;     // every label the script jumped to
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    char* end = nullptr;
    if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      const char* value = argv[++i];
      const double n = std::strtod(value, &end);
      if (*value == '\0' || *end != '\0' || n < 0) return false;
      if (arg == "--frames") o.frames = static_cast<uint64_t>(n);
      else if (arg == "--run-frames" && n >= 1) o.runFrames = static_cast<uint64_t>(n);
      else if (arg == "--seconds") o.seconds = n;
      else if (arg == "--seed") o.seed = static_cast<uint32_t>(n);
      else return false;
    } else if (arg.rfind("--", 0) != 0 && o.game.empty()) {
      o.game = arg;
    } else {
      return false;
    }
  }
  return !o.game.empty();
}

void CountTrace(const std::vector<std::string>& lines, Tally& tally) {
  for (const std::string& line : lines) {
    const size_t space = line.find(' ');
    const std::string what = space == std::string::npos ? "" : line.substr(space + 1);
    if (what.rfind("box ", 0) == 0) ++tally.boxes;
    if (what.rfind("state ", 0) == 0) tally.states.insert(what.substr(6));
    if (what.rfind("label ", 0) == 0) tally.labels.insert(static_cast<uint32_t>(std::strtoul(what.c_str() + 6, nullptr, 10)));
  }
}

// The player closes the game: a close request, agreed to, as the window's close button
// sends it (the game writes its settings then).
bool CloseGame(player::CHeadlessPlayer& run, Tally& tally) {
  if (!run.Running()) return true;
  host::GetHeadlessBackend().boxAnswers.clear();
  host::GetHeadlessBackend().boxAnswers.push_back(host::IDYES);
  run.Window()->Post(host::WM_CLOSE);
  for (int i = 0; i < 120 && run.Running(); ++i) {
    run.StepFrame();
    CountTrace(run.TakeTrace(), tally);
  }
  return !run.Running();
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr, "usage: corvanel-soak [--frames N] [--run-frames N] [--seconds S] [--seed S] GAME_FOLDER\n");
    return 2;
  }
  soak::CSoakFolder folder;
  std::string error;
  if (!folder.Make(o.game, &error)) {
    std::fprintf(stderr, "corvanel-soak: %s\n", error.c_str());
    return 1;
  }
  std::printf("soak: seed %u, %llu frames in runs of %llu\n", o.seed, static_cast<unsigned long long>(o.frames),
              static_cast<unsigned long long>(o.runFrames));
  std::mt19937 damageRng(o.seed);
  soak::CRandomHands hands(o.seed + 1);
  soak::CFigures figures(o.runFrames);
  std::vector<std::string> faults;
  Tally tally;
  const auto began = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
  while (tally.frames < o.frames && (o.seconds == 0 || elapsed() < o.seconds) && faults.empty()) {
    const std::string placed = folder.PlaceDamage(damageRng);
    if (!placed.empty()) ++tally.damage;
    player::PlayerOptions options;
    options.gameFolder = folder.Path();
    options.fromLogo = true;
    options.useGameSaves = true;
    options.randomSeed = o.seed + static_cast<uint32_t>(tally.runs);
    {
      player::CHeadlessPlayer run(options);
      if (!run.Start(&error)) {
        faults.push_back("run " + std::to_string(tally.runs) + " did not start: " + error);
        break;
      }
      uint64_t ran = 0;
      while (ran < o.runFrames && tally.frames < o.frames && run.Running()) {
        std::deque<int32_t>& answers = host::GetHeadlessBackend().boxAnswers;
        const player::InputScript input = hands.Next(run.FrameNumber());
        // A close request is answered no: what waits for other boxes gives way to it.
        if (hands.AsksToClose()) answers.clear();
        // Boxes the input did not ask for (the title's exit button, a slot to load or
        // overwrite) are answered no, and now and then yes.
        if (answers.empty() && !hands.AsksToClose()) answers.push_back(hands.StandingAnswer());
        run.Schedule(input);
        run.StepFrame();
        figures.Sample(run.Game());
        CountTrace(run.TakeTrace(), tally);
        ++ran;
        ++tally.frames;
        if ((tally.frames & 1023) == 0 && o.seconds != 0 && elapsed() >= o.seconds) break;
      }
      if (!run.FatalError().empty()) faults.push_back("run " + std::to_string(tally.runs) + " ended on an error: " + run.FatalError());
      if (!run.Running()) ++tally.quits;
      else if (!CloseGame(run, tally)) faults.push_back("run " + std::to_string(tally.runs) + ": the game did not close");
    }
    const size_t before = faults.size();
    folder.CheckAfterRun(faults);
    for (size_t i = before; i < faults.size(); ++i) {
      faults[i] = "run " + std::to_string(tally.runs) + (placed.empty() ? "" : " (" + placed + ")") + ": " + faults[i];
    }
    ++tally.runs;
  }
  const double seconds = elapsed();
  std::printf("frames %llu in %.1f s: %.0f frames/s, %.1f x real time at 30 fps\n",
              static_cast<unsigned long long>(tally.frames), seconds, tally.frames / seconds,
              tally.frames / seconds / 30.0);
  std::printf("runs %llu (%llu ended by the input), damage placed before %llu, boxes %llu, saves %llu, loads %llu, "
              "whole slots at the end %u\n",
              static_cast<unsigned long long>(tally.runs), static_cast<unsigned long long>(tally.quits),
              static_cast<unsigned long long>(tally.damage), static_cast<unsigned long long>(tally.boxes),
              static_cast<unsigned long long>(hands.Saves()), static_cast<unsigned long long>(hands.Loads()),
              folder.WholeSlots());
  std::printf("peak memory %ld KiB\n", PeakMemoryKb());
  std::printf("labels reached %zu:", tally.labels.size());
  for (uint32_t label : tally.labels) std::printf(" %u", label);
  std::printf("\nstates reached %zu:", tally.states.size());
  for (const std::string& state : tally.states) std::printf(" %s", state.c_str());
  std::printf("\n");
  figures.Print(stdout);
  for (const std::string& over : figures.Overruns()) faults.push_back(over);
  for (const std::string& fault : faults) std::printf("FAULT: %s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}
