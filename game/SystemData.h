#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/SettingsBlock.h"

// "SaveData/System.dat": the settings block, then the event and the character seen lists,
// each a u32 count and its records with every byte inverted.
constexpr size_t kSystemDataMinSize = kSettingsBlockSize + 4;          // the block and the first count
constexpr size_t kSystemDataEmptySize = kSettingsBlockSize + 4 + 4;    // both lists empty

std::vector<uint8_t> EncodeSystemData(const SettingsBlock& block, const std::vector<NamePairRecord>& events,
                                      const std::vector<NamePairRecord>& characters);

// False (block and lists untouched) when the image is too short to hold the block and the
// first count. A count larger than the records present takes only the whole records there.
bool DecodeSystemData(const uint8_t* data, size_t size, SettingsBlock& block, std::vector<NamePairRecord>& events,
                      std::vector<NamePairRecord>& characters);

// A record of key and label, each cut to 63 bytes; an empty label becomes "NO NAME".
NamePairRecord MakeNamePair(const std::string& key, const std::string& label);

// Appends the pair unless the list already holds the same key and label.
void AddSeenPair(std::vector<NamePairRecord>& list, const std::string& key, const std::string& label);
