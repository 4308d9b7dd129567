#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Interleaved 16-bit PCM with its layout.
struct Pcm {
  uint32_t rate = 44100;
  uint16_t channels = 2;
  std::vector<int16_t> samples;
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// A RIFF/WAVE PCM file of 16-bit samples, or of 8-bit ones (converted, unsigned).
std::string MakeWav(const Pcm& pcm, uint16_t bits = 16);
// An Ogg Vorbis stream (quality -0.1..1.0); empty on failure.
std::string EncodeOggVorbis(const Pcm& pcm, float quality = 0.3f);

// Synthesis for the sample game's sounds.
struct Note {
  double startSec;
  double lengthSec;
  double hz;
  double level;  // 0..1
};
// Sine notes with a short attack and a decay, on both channels (a little panned by pitch).
Pcm RenderNotes(const std::vector<Note>& notes, double lengthSec, uint32_t rate, uint16_t channels);
// A falling or rising sweep.
Pcm Sweep(double fromHz, double toHz, double lengthSec, double level, uint32_t rate, uint16_t channels);
// A voice-like murmur: a pitched buzz with moving formant-ish amplitude.
Pcm Murmur(double pitchHz, double lengthSec, uint32_t seed, uint32_t rate);

// Writes the sample game's sounds into a game folder: the music "BGM/...", the archives
// "SoundData/SE_b.vbd", "SoundData/System_b.vbd" and "SoundData/voice_b.vbd".
bool WriteSampleSounds(const std::string& gameFolder, std::string* error);

}  // namespace soundgen
