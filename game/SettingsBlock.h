#pragma once
#include <string>

// The settings block's defaults and checks; the block itself is a record of records/.
#include "records/SettingsBlock.h"

// A seen picture: key and label, each NUL-terminated (128 bytes).
struct NamePairRecord {
  char key[64];
  char label[64];
};
static_assert(sizeof(NamePairRecord) == 128, "name pair layout");

// Fills the whole block with the defaults; the hero names are the StartMode's defaults.
void FillDefaultSettings(SettingsBlock& block, const std::string& heroSurname, const std::string& heroGivenName);

// Replaces values that the game uses as sizes, divisors or indexes, when out of range, by
// their defaults, and terminates every text field inside its own bytes.
void SanitiseSettings(SettingsBlock& block);
