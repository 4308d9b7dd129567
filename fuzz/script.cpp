// The script loader and the VM on arbitrary bytes. The first byte chooses the debug
// options (bits 0-3) and whether the rest is a container (bit 7) or an unpacked image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "game/Game.h"
#include "host/Backend.h"
#include "host/Clock.h"
#include "program/OpcodeTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  // Waiting states pace themselves: on a manual clock their frames take no real time.
  static host::ManualClock clock;
  host::SetClock(&clock);
  // One game object for every input (it is large); each run starts from a reset.
  static CGame* const game = new CGame;
  game->SetOpcodeTables(&kOpcodeTables);
  game->ResetGameState();
  game->Script.Clear();
  for (int i = 0; i < 4; ++i) game->DebugOptions[i] = (mode >> i) & 1;
  bool loaded = false;
  if (mode & 0x80) {
    CBuffer<uint8_t> container;
    if (!container.Allocate(static_cast<uint32_t>(size - 1))) return 0;
    if (size > 1) std::memcpy(container.data, data + 1, size - 1);
    try {
      loaded = game->Script.LoadContainer(container);
    } catch (const std::exception&) {
      return 0;
    }
  } else {
    loaded = game->Script.LoadImage(std::vector<uint8_t>(data + 1, data + size));
  }
  if (!loaded) return 0;
  // From the first byte of the code, then from every entry of every label.
  std::vector<ScriptLabelRecord> labels;
  game->Script.CopyLabels(labels);
  for (size_t start = 0; start <= labels.size() && start < 16; ++start) {
    if (start == 0) {
      game->Script.Rewind();
    } else if (!game->Script.JumpToLabel(labels[start - 1].labelNo)) {
      continue;
    }
    game->FetchNextOpcode();
    for (int step = 0; step < 4000 && game->CurrentState; ++step) (game->*game->CurrentState)(nullptr);
  }
  host::HeadlessBackend& backend = host::GetHeadlessBackend();
  backend.boxes.clear();
  backend.dialogs.clear();
  return 0;
}
