#include "sound/SpeakerVoiceTable.h"

#include <algorithm>
#include <cstring>

#include "host/Text.h"

namespace {

// The cast of the sample game, by voice group; UTF-8 here, Shift-JIS at run time.
const std::vector<std::vector<const char*>> kSampleCast = {
    {"美咲", "みさき"},
    {"遥"},
    {"店長"},
    {"常連客", "お客"},
    {},
    {},
    {},
    {},
    {"その他"},
};

}  // namespace

const SpeakerVoiceTable& DefaultSpeakerVoiceTable() {
  static const SpeakerVoiceTable table = [] {
    SpeakerVoiceTable built;
    for (size_t k = 0; k < kSampleCast.size(); ++k) {
      SpeakerGroupRec record;
      record.group = static_cast<int32_t>(k);
      for (const char* name : kSampleCast[k]) record.names.push_back(host::Utf8ToSjis(name));
      built.push_back(record);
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
