#include "sound/SpeakerVoiceTable.h"

#include <algorithm>
#include <cstring>

#include "host/Text.h"
#include "resources/Cast.h"

namespace {

// The sample game's voiced cast, one speaker per group (groups 0, 1, 2); the hero speaks
// unvoiced and falls, with every other name, to the last group.
const char* const kVoicedCast[] = {cast::kHeroineMina, cast::kHeroineSaki, cast::kNarrator};

}  // namespace

const SpeakerVoiceTable& DefaultSpeakerVoiceTable() {
  static const SpeakerVoiceTable table = [] {
    SpeakerVoiceTable built(kSpeakerGroupRecords);
    for (int32_t k = 0; k < kSpeakerGroupRecords; ++k) built[k].group = k;
    int32_t k = 0;
    for (const char* name : kVoicedCast) {
      const std::string sjis = host::Utf8ToSjis(name);
      built[k].names.push_back(sjis);
      // The other spellings a line may use for the same speaker.
      for (const cast::SpeakerAlias& alias : cast::SpeakerAliasTable()) {
        if (alias.replacement == sjis) built[k].names.push_back(alias.key);
      }
      ++k;
    }
    return built;
  }();
  return table;
}

int32_t FindSpeakerGroup(const SpeakerVoiceTable& table, const std::string& nameSjis) {
  const size_t searched = std::min<size_t>(table.size(), kSearchedSpeakerGroups);
  for (size_t k = 0; k < searched; ++k) {
    for (const std::string& name : table[k].names) {
      if (name.size() >= nameSjis.size() && std::memcmp(name.data(), nameSjis.data(), nameSjis.size()) == 0) {
        return table[k].group;
      }
    }
  }
  return kOtherSpeakerGroup;
}
