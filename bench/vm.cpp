// The VM's rate on plain instructions: a flag-arithmetic loop (PushFlag, Push, ADD,
// PopFlag, GoLabel) run frame by frame through the game object, against a bare switch
// interpreter of the same five instructions in the same run; and the same loop with the
// debug window open.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/DebugWindow.h"
#include "game/Game.h"
#include "host/Window.h"
#include "program/OpcodeTable.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Label 0: flag 1 += 1, then back to label 0.
std::vector<uint8_t> LoopImage() {
  std::vector<uint8_t> code;
  code.push_back(0x14);  // PushFlag 1
  Put32(code, 1);
  code.push_back(0x12);  // Push 1
  Put32(code, 1);
  code.push_back(0x18);  // ADD
  code.push_back(0x15);  // PopFlag 1
  Put32(code, 1);
  code.push_back(0x22);  // GoLabel 0
  Put32(code, 0);
  std::vector<uint8_t> image = code;
  image.push_back(0);  // no strings
  const uint32_t labels = static_cast<uint32_t>(image.size());
  Put32(image, 0);  // label 0, one entry at offset 0, return entry 0
  Put32(image, 1);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, static_cast<uint32_t>(code.size()));
  Put32(image, labels);
  return image;
}

constexpr int kInstructionsPerTurn = 5;

void BM_VmFlagLoop(benchmark::State& state) {
  auto game = std::make_unique<CGame>();
  game->SetOpcodeTables(&kOpcodeTables);
  if (!game->Script.LoadImage(LoopImage()) || !game->Script.JumpToLabel(0)) {
    state.SkipWithError("image");
    return;
  }
  game->FetchNextOpcode();
  for (auto _ : state) game->Frame(nullptr);  // a frame runs until the plain-run limit
  const double instructions = static_cast<double>(game->NormalFlags[1]) * kInstructionsPerTurn;
  state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VmFlagLoop)->Unit(benchmark::kMillisecond);

DebugFlagArrays Flags(CGame& game) {
  return DebugFlagArrays{game.NormalFlags, static_cast<int32_t>(kNormalFlagCount), game.LabelFlags,
                         static_cast<int32_t>(kLabelCount)};
}

// The same loop with the debug window open on one of its pages (the headless window, so
// the cost is the window's own, not the desktop's): on the flag page every PopFlag and
// GoLabel redraws the fifteen rows; on the others they only store.
void BM_VmFlagLoopDebugWindow(benchmark::State& state) {
  host::Window main("main", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  auto game = std::make_unique<CGame>();
  game->SetOpcodeTables(&kOpcodeTables);
  game->DebugOptions[DEBUG_WINDOW] = 1;
  if (!game->Script.LoadImage(LoopImage()) || !game->Script.JumpToLabel(0) ||
      !game->DebugWindow.Create(&main, kDebugWindowTemplate, &game->Settings, {}, Flags(*game))) {
    state.SkipWithError("image or window");
    return;
  }
  CDebugWindow::Container()->UserSelectTab(CDebugWindow::kTabId, static_cast<int32_t>(state.range(0)));
  game->FetchNextOpcode();
  for (auto _ : state) game->Frame(nullptr);
  const double instructions = static_cast<double>(game->NormalFlags[1]) * kInstructionsPerTurn;
  state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
  game.reset();
}
BENCHMARK(BM_VmFlagLoopDebugWindow)->Arg(0)->Arg(1)->ArgName("page")->Unit(benchmark::kMillisecond);

// One feeder of the file page, the line number every Line instruction sends: shown on the
// file page, stored only on the flag page.
void BM_DebugWindowLineFeeder(benchmark::State& state) {
  host::Window main("main", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  CGame game;
  CDebugWindow window;
  if (!window.Create(&main, kDebugWindowTemplate, &game.Settings, {}, Flags(game))) {
    state.SkipWithError("window");
    return;
  }
  CDebugWindow::Container()->UserSelectTab(CDebugWindow::kTabId, static_cast<int32_t>(state.range(0)));
  uint16_t line = 0;
  for (auto _ : state) window.SetLineNumber(++line);
  window.DestroyWindow();
}
BENCHMARK(BM_DebugWindowLineFeeder)->Arg(0)->Arg(1)->ArgName("page");

// Reference: the same loop in a minimal switch interpreter with no state machine.
void BM_ReferenceSwitchLoop(benchmark::State& state) {
  const std::vector<uint8_t> image = LoopImage();
  const uint8_t* code = image.data();
  std::vector<int32_t> stack;
  std::vector<int32_t> flags(6000, 0);
  uint64_t executed = 0;
  auto read32 = [code](size_t at) {
    return static_cast<uint32_t>(code[at]) | (static_cast<uint32_t>(code[at + 1]) << 8) |
           (static_cast<uint32_t>(code[at + 2]) << 16) | (static_cast<uint32_t>(code[at + 3]) << 24);
  };
  for (auto _ : state) {
    size_t pc = 0;
    for (int i = 0; i < 1000000; ++i, ++executed) {
      switch (code[pc]) {
        case 0x14:
          stack.push_back(flags[read32(pc + 1)]);
          pc += 5;
          break;
        case 0x12:
          stack.push_back(static_cast<int32_t>(read32(pc + 1)));
          pc += 5;
          break;
        case 0x18: {
          const int32_t b = stack.back();
          stack.pop_back();
          stack.back() = static_cast<int32_t>(static_cast<uint32_t>(stack.back()) + static_cast<uint32_t>(b));
          pc += 1;
          break;
        }
        case 0x15:
          flags[read32(pc + 1)] = stack.back();
          stack.pop_back();
          pc += 5;
          break;
        default:
          pc = 0;
          break;
      }
    }
    benchmark::DoNotOptimize(flags.data());
  }
  state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceSwitchLoop)->Unit(benchmark::kMillisecond);

}  // namespace
