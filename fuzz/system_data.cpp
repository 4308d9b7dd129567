// The system data reader and the settings checks on arbitrary files: nothing may read
// outside the image, and every text the game later reads must end inside its field.
// Numbers are kept as read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/SystemData.h"

namespace {
template <size_t N>
void RequireTerminated(const char (&field)[N]) {
  if (std::memchr(field, 0, N) == nullptr) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Short inputs stand for the tail of a file; the block itself is taken from the defaults.
  std::vector<uint8_t> image;
  if (size < kSystemDataMinSize) {
    SettingsBlock defaults{};
    FillDefaultSettings(defaults, "", "");
    image = EncodeSystemData(defaults, {}, {});
    image.resize(kSettingsBlockSize);
  }
  image.insert(image.end(), data, data + size);
  SettingsBlock block{};
  std::vector<NamePairRecord> events;
  std::vector<NamePairRecord> characters;
  if (!DecodeSystemData(image.data(), image.size(), block, events, characters)) return 0;
  SanitiseSettings(block);
  RequireTerminated(block.text.faceName);
  RequireTerminated(block.text.font.faceName);
  RequireTerminated(block.saveDialog.autosaveComment);
  RequireTerminated(block.saveDialog.saveComment);
  RequireTerminated(block.pad.deviceName);
  RequireTerminated(block.lastHeroSurname);
  RequireTerminated(block.lastHeroGivenName);
  for (const NamePairRecord& record : events) {
    RequireTerminated(record.key);
    RequireTerminated(record.label);
  }
  for (const NamePairRecord& record : characters) {
    RequireTerminated(record.key);
    RequireTerminated(record.label);
  }
  return 0;
}
