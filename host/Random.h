#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace host {

// The game's random generator: 15-bit results (0..32767), the range its formulas assume.
constexpr int32_t kRandomMax = 32767;
void SeedRandom(uint32_t seed);
int32_t Random();

// For tests: the next draws come from this queue before the generator is used again.
void QueueRandomDraws(std::initializer_list<int32_t> draws);
void ClearRandomDraws();
size_t PendingRandomDraws();
// Draws made since the program started (queued ones included).
uint64_t RandomDrawCount();

}  // namespace host
