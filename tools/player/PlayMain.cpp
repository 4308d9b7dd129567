// corvanel-play [options] GAME_FOLDER: runs a game folder headless for a number of frames
// with scripted input, writes chosen frames as PNG and prints a trace. Exit status 0, or 1
// when the game did not start or ended on an error (the trace shows its box), 2 for bad
// arguments, 128 + the signal when interrupted.
//   --label N         the story starts at this label instead of the game at the logo
//   --start-mode M    the story variant of a label start, 0..2 (1, as after the logo);
//                     with it alone the story starts at label 0
//   --speed S         text speed 0..9 instead of the settings'
//   --frames N        frames to run (300)
//   --input FILE      input script (see tools/player/PlayerInput.h)
//   --shot N[,N...]   frames to write as PNG, besides the script's shots
//   --out FOLDER      where the PNGs go (.)
//   --trace FILE      the trace goes there instead of to the standard output
//   --script FILE     play this story (assembler text) with the game folder's pictures and sounds
//   --use-saves       run in the game folder itself, with its SaveData
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/player/HeadlessPlayer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: corvanel-play [--label N] [--start-mode M] [--speed S] [--frames N] [--input FILE]\n"
               "                     [--shot N[,N...]] [--out FOLDER] [--trace FILE] [--script FILE] [--use-saves]\n"
               "                     GAME_FOLDER\n");
  return 2;
}

volatile std::sig_atomic_t g_stopSignal = 0;

void Stop(int signal) { g_stopSignal = signal; }

bool ParseNumber(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 0);
  return *text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  player::PlayerOptions options;
  options.fromLogo = true;
  player::InputScript input;
  long frames = 300;
  std::string tracePath;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long n = 0;
    if (arg == "--use-saves") {
      options.useGameSaves = true;
    } else if (arg.rfind("--", 0) == 0 && !hasValue) {
      return Usage();
    } else if (arg == "--label" && ParseNumber(argv[++i], n)) {
      options.label = static_cast<uint32_t>(n);
      options.fromLogo = false;
    } else if (arg == "--start-mode" && ParseNumber(argv[++i], n) && n <= 2) {
      options.startMode = static_cast<uint32_t>(n);
      options.fromLogo = false;
    } else if (arg == "--speed" && ParseNumber(argv[++i], n) && n <= 9) {
      options.messageSpeed = static_cast<int>(n);
    } else if (arg == "--frames" && ParseNumber(argv[++i], n)) {
      frames = n;
    } else if (arg == "--input") {
      std::string error;
      if (!player::ReadInputScript(argv[++i], input, &error)) {
        std::fprintf(stderr, "corvanel-play: %s\n", error.c_str());
        return 1;
      }
    } else if (arg == "--shot") {
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');) {
        if (!ParseNumber(item.c_str(), n)) return Usage();
        input.Shot(static_cast<uint32_t>(n), std::string());
      }
    } else if (arg == "--script") {
      options.scriptSource = argv[++i];
    } else if (arg == "--out") {
      options.shotFolder = argv[++i];
    } else if (arg == "--trace") {
      tracePath = argv[++i];
    } else if (arg.rfind("--", 0) != 0 && !haveFolder) {
      options.gameFolder = arg;
      haveFolder = true;
    } else {
      return Usage();
    }
  }
  if (!haveFolder) return Usage();

  // Interrupted, the run stops between frames and still removes its run folder.
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::string error;
  int status = 0;
  std::ostringstream trace;
  try {
    player::CHeadlessPlayer run(options);
    if (run.Start(&error)) {
      run.Schedule(input);
      long ran = 0;
      while (ran < frames && !g_stopSignal && run.StepFrame()) ++ran;
      if (!run.FatalError().empty()) {
        std::fprintf(stderr, "corvanel-play: the game ended on an error: %s\n", run.FatalError().c_str());
        status = 1;
      }
    } else {
      std::fprintf(stderr, "corvanel-play: %s\n", error.c_str());
      status = 1;
    }
    for (const std::string& line : run.Trace()) trace << line << '\n';
  } catch (...) {
    std::fprintf(stderr, "corvanel-play: the run ended on an unknown exception\n");
    status = 1;
  }
  if (g_stopSignal) {
    std::fprintf(stderr, "corvanel-play: stopped by signal %d\n", int{g_stopSignal});
    status = 128 + g_stopSignal;
  }
  if (tracePath.empty()) {
    std::cout << trace.str();
  } else {
    std::ofstream out(tracePath, std::ios::trunc);
    out << trace.str();
    if (!out) {
      std::fprintf(stderr, "corvanel-play: cannot write %s\n", tracePath.c_str());
      return 1;
    }
  }
  return status;
}
