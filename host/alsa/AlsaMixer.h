#pragma once
#include <string>

#include "host/SystemMixer.h"

struct _snd_mixer;
struct _snd_mixer_elem;

namespace host {

// The sound card's simple mixer through ALSA: one device, the card ALSA calls "default".
// Master is its "Master" element (else the nearest it has: "Speaker", "Headphone",
// "Front", "PCM"), wave out its "PCM" (else "Wave"), CD audio its "CD"; a line the card
// lacks fails, as the game expects of a card without it. No element serves two lines.
// The mixer stays open between calls and takes the card's changes before each; when the
// card has gone it is opened again, and fails while there is none.
class AlsaSystemMixer : public SystemMixer {
 public:
  explicit AlsaSystemMixer(std::string card = "default");
  ~AlsaSystemMixer() override;
  AlsaSystemMixer(const AlsaSystemMixer&) = delete;
  AlsaSystemMixer& operator=(const AlsaSystemMixer&) = delete;

 protected:
  uint32_t DeviceCount() override;
  bool ReadLine(uint32_t device, MixerLine line, MixerLineState* out) override;
  bool WriteLine(uint32_t device, MixerLine line, uint32_t value) override;

 private:
  bool Ready();
  bool OpenCard();
  void CloseCard();
  _snd_mixer_elem* Element(uint32_t device, MixerLine line);

  std::string card_;
  _snd_mixer* mixer_ = nullptr;
  _snd_mixer_elem* lines_[kMixerLineCount] = {};
};

}  // namespace host
