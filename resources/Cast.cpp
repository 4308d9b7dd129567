/*
 * Turns the cast's UTF-8 literals into Shift-JIS tables. Each accessor keeps its table in a
 * function-local static, so callers share one copy and the returned references stay valid until
 * static objects are destroyed at exit.
 */
#include "resources/Cast.h"

#include "host/Text.h"

namespace cast {

namespace {

// Sizes the name arrays and the sample voice table alike; raising it without adding names leaves
// null pointers in the arrays.
constexpr uint32_t kStartModeCount = 3;

// The same hero in every variant of the sample game.
constexpr const char* kHeroSurnames[kStartModeCount] = {"高瀬", "高瀬", "高瀬"};
constexpr const char* kHeroGivenNames[kStartModeCount] = {"悠", "悠", "悠"};

std::vector<std::string> ToSjis(const char* const* names, uint32_t count) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(host::Utf8ToSjis(names[i]));
  return out;
}

}  // namespace

const std::vector<std::string>& SpeakerPrefixTable() {
  static const std::vector<std::string> table = [] {
    // The bracket is joined before conversion, so "$" is stored as the Shift-JIS form of "$「".
    const char* const names[] = {"$", "・$・", "@", "・@・", kHeroineMina, kHeroineSaki, kNarrator};
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(host::Utf8ToSjis(std::string(name) + "「"));
    return out;
  }();
  return table;
}

const std::vector<SpeakerAlias>& SpeakerAliasTable() {
  static const std::vector<SpeakerAlias> table = [] {
    const char* const pairs[][2] = {{"みな", kHeroineMina}, {"さき", kHeroineSaki}};
    std::vector<SpeakerAlias> out;
    for (const auto& pair : pairs) out.push_back({host::Utf8ToSjis(pair[0]), host::Utf8ToSjis(pair[1])});
    return out;
  }();
  return table;
}

const std::string& DefaultHeroSurname(uint32_t startMode) {
  static const std::vector<std::string> names = ToSjis(kHeroSurnames, kStartModeCount);
  // Modes 0 to 2 pick their own entry; 3 or more reads entry 0, never past the end.
  return names[startMode < kStartModeCount ? startMode : 0];
}

const std::string& DefaultHeroGivenName(uint32_t startMode) {
  static const std::vector<std::string> names = ToSjis(kHeroGivenNames, kStartModeCount);
  return names[startMode < kStartModeCount ? startMode : 0];
}

// Unlike the hero names, the index is not clamped here: callers must keep it within 0..2.
const std::vector<SampleVoice>& SampleVoiceTable() {
  // ミナ's greeting in every variant.
  static const std::vector<SampleVoice> table(kStartModeCount,
                                              SampleVoice{"voice_sample", host::Utf8ToSjis(kHeroineMina)});
  return table;
}

}  // namespace cast
