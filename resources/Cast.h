#pragma once
// The sample game's cast as the program needs it: the speaker names the message lines are
// split by, the alternative spellings of the speakers that have pictures, and the hero's
// default names. All texts are Shift-JIS, converted once on first use.
#include <cstdint>
#include <string>
#include <vector>

namespace cast {

// Speakers of the sample story. The two heroines have pictures whose groups begin with
// their names; the narrator has none.
constexpr char kHeroineMina[] = "ミナ";
constexpr char kHeroineSaki[] = "サキ";
constexpr char kNarrator[] = "語り手";

// Speaker prefixes in match order: the four hero-name placeholders ("$" surname, "@" given
// name), then each cast name, every entry followed by "「".
const std::vector<std::string>& SpeakerPrefixTable();

struct SpeakerAlias {
  std::string key;          // a spelling a line may use
  std::string replacement;  // the name the picture groups begin with
};

// Alias pairs in look-up order.
const std::vector<SpeakerAlias>& SpeakerAliasTable();

// The hero's default surname and given name of a StartMode (0..2; any other value gives
// those of 0).
const std::string& DefaultHeroSurname(uint32_t startMode);
const std::string& DefaultHeroGivenName(uint32_t startMode);

// The voice the settings try the voice volume with, one entry per StartMode 0..2: the
// entry of the voice archive and the speaker whose voice settings it plays under.
struct SampleVoice {
  std::string voice;
  std::string speaker;
};
const std::vector<SampleVoice>& SampleVoiceTable();

}  // namespace cast
