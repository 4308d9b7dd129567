/*
 * Draws numbers from one process-wide linear congruential state, but hands out queued values
 * first, in order and without advancing that state.
 */
#include "host/Random.h"

#include <deque>

namespace host {
namespace {
uint32_t g_state = 1;
uint64_t g_draws = 0;
std::deque<int32_t>& Queue() {
  static std::deque<int32_t> queue;
  return queue;
}
}  // namespace

void SeedRandom(uint32_t seed) { g_state = seed; }

int32_t Random() {
  ++g_draws;
  if (!Queue().empty()) {
    int32_t x = Queue().front();
    Queue().pop_front();
    return x;
  }
  // Wraps modulo 2^32; state 1 becomes 2745024, and its upper half gives 41.
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int32_t>((g_state >> 16) & 0x7FFF);
}

void QueueRandomDraws(std::initializer_list<int32_t> draws) {
  for (int32_t x : draws) Queue().push_back(x);
}

void ClearRandomDraws() { Queue().clear(); }

size_t PendingRandomDraws() { return Queue().size(); }

uint64_t RandomDrawCount() { return g_draws; }

}  // namespace host
