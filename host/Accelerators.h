#pragma once
#include <cstdint>
#include <vector>

namespace host {

struct Msg;
class Window;

enum : uint32_t {
  kModShift = 1,
  kModControl = 2,
  kModAlt = 4,
};

// One accelerator: a virtual key with exactly these modifiers down becomes a command.
struct Accelerator {
  uint32_t modifiers = 0;
  uint32_t virtualKey = 0;
  uint32_t command = 0;
};
using AcceleratorTable = std::vector<Accelerator>;

// The entry a key-down message matches, or null.
const Accelerator* MatchAccelerator(const AcceleratorTable& table, const Msg& msg);
// A key-down message matching an entry is sent to the window as WM_COMMAND with the
// command id (high word 1, as accelerators report) and taken: true.
bool TranslateAccelerator(Window* window, const AcceleratorTable& table, const Msg& msg);

}  // namespace host
