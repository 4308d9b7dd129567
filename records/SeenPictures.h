#pragma once
// The pictures the player has seen, as the system data file keeps them: the story writes
// them, the extras read them.
#include <cstdint>

// A seen picture: key and label, each NUL-terminated (128 bytes).
struct NamePairRecord {
  char key[64];
  char label[64];
};
static_assert(sizeof(NamePairRecord) == 128, "name pair layout");
