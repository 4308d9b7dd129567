#pragma once
#include <string>

// The settings block's defaults and checks; the block itself is a record of records/.
#include "records/SettingsRecords.h"

// A seen picture: key and label, each NUL-terminated (128 bytes).
struct NamePairRecord {
  char key[64];
  char label[64];
};
static_assert(sizeof(NamePairRecord) == 128, "name pair layout");

// Fills the whole block with the defaults; the hero names are the StartMode's defaults.
void FillDefaultSettings(SettingsBlock& block, const std::string& heroSurname, const std::string& heroGivenName);

// The block read from a file is used as it is: each reader of a number bounds it where it
// uses it. Only a text field that lacks its zero byte gets one in its last byte, so that
// no reader of a text runs past its field.
void SanitiseSettings(SettingsBlock& block);
