/*
 * Reads and sets playback volumes on one sound card through ALSA's simple mixer interface. Each
 * read or write asks Element for the line's control, and Element goes through Ready, which takes
 * in pending card events or reopens the card. OpenCard ties each line to an element once, and
 * those pointers stay usable only until CloseCard. Failures come back as false, null or a count of
 * 0.
 */
#include "host/alsa/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace host {
namespace {

// The element names that can serve each line, nearest first.
const std::vector<std::string>& Candidates(MixerLine line) {
  static const std::vector<std::string> master = {"Master", "Speaker", "Headphone", "Front", "PCM"};
  static const std::vector<std::string> wave = {"PCM", "Wave"};
  static const std::vector<std::string> cd = {"CD"};
  switch (line) {
    case MixerLine::Master: return master;
    case MixerLine::Wave: return wave;
    default: return cd;
  }
}

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA's own complaints (no card, a bad configuration) would go to stderr; the caller
// hears of them through its result codes.
class QuietErrors {
 public:
  QuietErrors() { snd_lib_error_set_handler(&Quiet); }
  // Null puts back ALSA's default handler, not an earlier one, so two of these must not overlap;
  // the scopes below follow one another.
  ~QuietErrors() { snd_lib_error_set_handler(nullptr); }
};

// Where long has 64 bits, 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int32_t ToInt32(long v) { return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

AlsaSystemMixer::AlsaSystemMixer(std::string card) : card_(std::move(card)) {}

AlsaSystemMixer::~AlsaSystemMixer() { CloseCard(); }

void AlsaSystemMixer::CloseCard() {
  if (mixer_) snd_mixer_close(mixer_);
  mixer_ = nullptr;
  // The elements belong to the mixer handle and die with it, so no line may keep its pointer.
  std::fill(std::begin(lines_), std::end(lines_), nullptr);
}

bool AlsaSystemMixer::OpenCard() {
  QuietErrors quiet;
  snd_mixer_t* mixer = nullptr;
  if (snd_mixer_open(&mixer, 0) < 0) return false;
  if (snd_mixer_attach(mixer, card_.c_str()) < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
      snd_mixer_load(mixer) < 0) {
    snd_mixer_close(mixer);
    return false;
  }
  // Stored only once loading has succeeded, so a non-null mixer_ is always a loaded one.
  mixer_ = mixer;
  for (int i = 0; i < kMixerLineCount; ++i) {
    for (const std::string& name : Candidates(static_cast<MixerLine>(i))) {
      snd_mixer_selem_id_t* id = nullptr;
      snd_mixer_selem_id_alloca(&id);
      snd_mixer_selem_id_set_name(id, name.c_str());
      snd_mixer_selem_id_set_index(id, 0);
      snd_mixer_elem_t* elem = snd_mixer_find_selem(mixer_, id);
      if (!elem || !snd_mixer_selem_has_playback_volume(elem)) continue;
      if (std::find(std::begin(lines_), std::begin(lines_) + i, elem) != std::begin(lines_) + i) continue;
      lines_[i] = elem;
      break;
    }
  }
  return true;
}

bool AlsaSystemMixer::Ready() {
  if (mixer_) {
    QuietErrors quiet;
    // Changes made by others arrive as events; an error means the card has gone.
    if (snd_mixer_handle_events(mixer_) >= 0) return true;
    CloseCard();
  }
  return OpenCard();
}

uint32_t AlsaSystemMixer::DeviceCount() { return Ready() ? 1 : 0; }

snd_mixer_elem_t* AlsaSystemMixer::Element(uint32_t device, MixerLine line) {
  // Ready must run before lines_ is read, since it may replace every pointer there.
  if (device != 0 || !Ready()) return nullptr;
  return lines_[static_cast<int>(line)];
}

bool AlsaSystemMixer::ReadLine(uint32_t device, MixerLine line, MixerLineState* out) {
  snd_mixer_elem_t* elem = Element(device, line);
  if (!elem) return false;
  long minimum = 0, maximum = 0;
  if (snd_mixer_selem_get_playback_volume_range(elem, &minimum, &maximum) < 0) return false;
  uint32_t channels = 0;
  // Starts below any volume so the first channel always counts; left 40 and right 55 give 55.
  long loudest = LONG_MIN;
  for (int c = SND_MIXER_SCHN_FRONT_LEFT; c <= SND_MIXER_SCHN_LAST; ++c) {
    const auto channel = static_cast<snd_mixer_selem_channel_id_t>(c);
    if (!snd_mixer_selem_has_playback_channel(elem, channel)) continue;
    long v = 0;
    if (snd_mixer_selem_get_playback_volume(elem, channel, &v) < 0) return false;
    loudest = std::max(loudest, v);
    ++channels;
  }
  if (channels == 0) return false;
  // Filled only after every query has succeeded, so a failed read leaves the caller's state
  // untouched.
  out->name = snd_mixer_selem_get_name(elem);
  out->channels = channels;
  out->minimum = ToInt32(minimum);
  out->maximum = ToInt32(maximum);
  out->value = static_cast<uint32_t>(std::max<long>(0, loudest));
  return true;
}

bool AlsaSystemMixer::WriteLine(uint32_t device, MixerLine line, uint32_t value) {
  snd_mixer_elem_t* elem = Element(device, line);
  if (!elem) return false;
  QuietErrors quiet;
  // All channels get the same value, so 40 and 55 both become 50 and the balance between them is
  // lost.
  return snd_mixer_selem_set_playback_volume_all(elem, static_cast<long>(value)) >= 0;
}

}  // namespace host
