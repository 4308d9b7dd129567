#pragma once
#include <string>

// The settings block's defaults and checks; the block itself is a record of records/.
#include "records/SeenPictures.h"
#include "records/SettingsRecords.h"

// Fills the whole block with the defaults; the hero names are the StartMode's defaults.
void FillDefaultSettings(SettingsBlock& block, const std::string& heroSurname, const std::string& heroGivenName);

// The block read from a file is used as it is: each reader of a number bounds it where it
// uses it. Only a text field that lacks its zero byte gets one in its last byte, so that
// no reader of a text runs past its field.
void SanitiseSettings(SettingsBlock& block);
