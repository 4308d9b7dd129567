#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A voice speaker group: the speakers whose voices share one on/off switch and volume.
struct SpeakerGroupRec {
  int32_t group = 0;
  std::vector<std::string> names;  // Shift-JIS
};

constexpr int32_t kSpeakerGroupRecords = 9;
// Records 0..7 are searched; group 8 serves every speaker found in none of them.
constexpr int32_t kSearchedSpeakerGroups = 8;
constexpr int32_t kOtherSpeakerGroup = 8;

using SpeakerVoiceTable = std::vector<SpeakerGroupRec>;

// The sample game's speaker groups (title data).
const SpeakerVoiceTable& DefaultSpeakerVoiceTable();

// The group of a speaker: the first record 0..7 holding a name the given name is a
// prefix of (so an empty name gives group 0), else group 8.
int32_t FindSpeakerGroup(const SpeakerVoiceTable& table, const std::string& nameSjis);
