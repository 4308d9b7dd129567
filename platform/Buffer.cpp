/*
 * Checks and grows buffer sizes in 64-bit arithmetic, before any memory is requested.
 */
#include "platform/Buffer.h"

bool FitsBufferCeiling(uint32_t n, size_t elementSize) {
  return uint64_t{n} * elementSize <= kMaxBufferBytes;
}

bool GrowBufferCapacity(uint32_t capacity, uint32_t n, size_t elementSize, uint32_t& grown) {
  if (elementSize == 0 || !FitsBufferCeiling(n, elementSize)) return false;
  const uint64_t ceiling = kMaxBufferBytes / elementSize;
  uint64_t c = capacity;
  while (c < n) c = c * 2 + 16;
  // From 0, n = 20 steps to 16, then 48; the ceiling is never below n here.
  grown = static_cast<uint32_t>(c < ceiling ? c : ceiling);
  return true;
}
