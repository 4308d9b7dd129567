// The slot reader on arbitrary images: the checks, then, for an image they accept, the
// copy back and the resume chain on the sample game's script. Nothing may read outside a
// record, hang, or crash; an image that is refused must leave the game as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Backend.h"
#include "host/Clock.h"
#include "program/OpcodeTable.h"
#include "tools/assembler/Assembler.h"

namespace {

CGame* MakeGame() {
  auto* game = new CGame;
  game->SetOpcodeTables(&kOpcodeTables);
  std::ifstream in(CORVANEL_DEMO_SCRIPT, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const assembler::AssemblyResult script = assembler::AssembleScript(source);
  if (!script.Ok() || !game->Script.LoadImage(script.image)) __builtin_trap();
  // A small screen: the fades of every accepted image blend it whole many times.
  game->CreateVirtualScreen(nullptr, 160, 120);
  game->Screen.InitScreen(nullptr, game->GetVirtualScreen(), 0);
  game->Screen.RebuildBaseScreen(&game->InputState, 0);
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static host::ManualClock clock;
  host::SetClock(&clock);
  static CGame* const game = MakeGame();
  // Inputs of another size stand for the image they begin (a file of another size is
  // refused before any of it is read).
  auto image = std::make_unique<SaveImageRecord>();
  std::memset(image.get(), 0, sizeof *image);
  std::memcpy(image.get(), data, size < sizeof *image ? size : sizeof *image);

  const uint32_t cursor = game->Script.Cursor();
  const std::string before(reinterpret_cast<const char*>(&game->SaveImage), sizeof game->SaveImage);
  if (!game->LoadSaveImage(nullptr, *image)) {
    if (game->Script.Cursor() != cursor ||
        std::memcmp(before.data(), &game->SaveImage, sizeof game->SaveImage) != 0) {
      __builtin_trap();  // a refused image changed the game
    }
    return 0;
  }
  // Enough for the fades and the resumed message to run their course.
  for (int step = 0; step < 120 && game->CurrentState; ++step) (game->*game->CurrentState)(nullptr);
  host::HeadlessBackend& backend = host::GetHeadlessBackend();
  backend.boxes.clear();
  backend.dialogs.clear();
  return 0;
}
