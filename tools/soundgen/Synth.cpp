/*
 * Synthesises notes, sweeps and murmurs as 16-bit PCM. Each generator takes a silent buffer of the
 * right size from Empty, computes its waveform in doubles and converts it with ToSample.
 * RenderNotes adds up overlapping notes before it converts, while the other two write each frame
 * directly. No state outlives a call, so equal arguments give equal samples.
 */
#include <algorithm>
#include <cmath>

#include "tools/soundgen/SoundGen.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

int16_t ToSample(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

Pcm Empty(double lengthSec, uint32_t rate, uint16_t channels) {
  Pcm pcm;
  pcm.rate = rate;
  pcm.channels = channels;
  pcm.samples.assign(static_cast<size_t>(lengthSec * rate) * channels, 0);
  return pcm;
}

}  // namespace

Pcm RenderNotes(const std::vector<Note>& notes, double lengthSec, uint32_t rate, uint16_t channels) {
  Pcm pcm = Empty(lengthSec, rate, channels);
  // Only the finished mix is clamped, so notes that partly cancel each other keep their shape.
  std::vector<double> mix(pcm.samples.size(), 0.0);
  const size_t frames = pcm.Frames();
  for (const Note& note : notes) {
    const size_t first = static_cast<size_t>(note.startSec * rate);
    const size_t count = static_cast<size_t>(note.lengthSec * rate);
    // Higher notes lean right, lower ones left.
    const double pan = std::clamp((std::log2(note.hz / 440.0)) * 0.3, -0.6, 0.6);
    for (size_t i = 0; i < count && first + i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      // The attack rises over 10 ms and the release falls over the last 50 ms, so that a note
      // doesn't click at either end.
      const double attack = std::min(1.0, t / 0.01);
      const double release = std::min(1.0, (note.lengthSec - t) / 0.05);
      const double envelope = attack * std::max(0.0, release) * std::exp(-2.5 * t / note.lengthSec);
      const double v = note.level * envelope *
                       (std::sin(kTwoPi * note.hz * t) + 0.25 * std::sin(kTwoPi * 2 * note.hz * t));
      if (channels == 1) {
        mix[first + i] += v;
      } else {
        // At 880 Hz pan is 0.3, so the left side gets 0.7 of the value and the right 1.3.
        mix[(first + i) * 2] += v * (1.0 - pan);
        mix[(first + i) * 2 + 1] += v * (1.0 + pan);
      }
    }
  }
  for (size_t i = 0; i < mix.size(); ++i) pcm.samples[i] = ToSample(mix[i]);
  return pcm;
}

Pcm Sweep(double fromHz, double toHz, double lengthSec, double level, uint32_t rate, uint16_t channels) {
  Pcm pcm = Empty(lengthSec, rate, channels);
  double phase = 0.0;
  const size_t frames = pcm.Frames();
  for (size_t i = 0; i < frames; ++i) {
    const double x = static_cast<double>(i) / frames;
    const double hz = fromHz + (toHz - fromHz) * x;
    // Adding up the phase step by step keeps the wave continuous while the frequency changes.
    phase += kTwoPi * hz / rate;
    const double envelope = std::min(1.0, x * 40.0) * (1.0 - x);
    const int16_t s = ToSample(level * envelope * std::sin(phase));
    for (uint16_t c = 0; c < channels; ++c) pcm.samples[i * channels + c] = s;
  }
  return pcm;
}

Pcm Murmur(double pitchHz, double lengthSec, uint32_t seed, uint32_t rate) {
  Pcm pcm = Empty(lengthSec, rate, 1);
  uint32_t state = seed;
  auto next = [&state] {
    // A linear congruential step, wrapping at 32 bits; bits 16 to 30 become a number from 0 to 1.
    state = state * 214013u + 2531011u;
    return static_cast<double>((state >> 16) & 0x7FFF) / 32767.0;
  };
  // Syllables of varying length and pitch.
  size_t i = 0;
  const size_t frames = pcm.Frames();
  while (i < frames) {
    const size_t syllable = static_cast<size_t>((0.12 + 0.12 * next()) * rate);
    const double hz = pitchHz * (0.85 + 0.3 * next());
    const double vowel = 2.0 + 3.0 * next();
    for (size_t k = 0; k < syllable && i < frames; ++k, ++i) {
      const double t = static_cast<double>(k) / rate;
      const double x = static_cast<double>(k) / syllable;
      // Half a sine over the syllable: it starts at zero and fades out again, so syllables join
      // without a jump.
      const double envelope = std::sin(3.14159265 * x);
      double v = 0.0;
      for (int h = 1; h <= 6; ++h) {
        v += std::sin(kTwoPi * hz * h * t) / h * (1.0 + std::cos(h / vowel * 3.0));
      }
      pcm.samples[i] = ToSample(0.18 * envelope * v);
    }
  }
  return pcm;
}

}  // namespace soundgen
