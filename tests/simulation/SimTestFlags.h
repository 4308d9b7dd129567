#pragma once
#include <cstdint>
#include <vector>

#include "host/Random.h"
#include "simulation/SimRules.h"

namespace sim_test {

// The flag stores of one game as the rules see them; the scripted draws are cleared
// around each case.
struct GameFlags {
  std::vector<int32_t> normal = std::vector<int32_t>(6000, 0);
  std::vector<int32_t> persistent = std::vector<int32_t>(6000, 0);
  std::vector<int32_t> labels = std::vector<int32_t>(12000, 0);
  CSimVariables v{normal.data(), persistent.data(), labels.data(), 12000};
  GameFlags() { host::ClearRandomDraws(); }
  ~GameFlags() { host::ClearRandomDraws(); }
};

// The draw that makes r(n) come out as k.
inline int32_t X(int32_t k, int32_t n) { return static_cast<int32_t>((static_cast<int64_t>(k) * 32767 + n - 1) / n); }

}  // namespace sim_test
