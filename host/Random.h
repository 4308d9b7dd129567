#pragma once
#include <cstdint>

namespace host {

// The game's random generator: 15-bit results (0..32767), the range its formulas assume.
constexpr int32_t kRandomMax = 32767;
void SeedRandom(uint32_t seed);
int32_t Random();

}  // namespace host
