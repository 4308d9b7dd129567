/*
 * Checks the software mixer by rendering short stretches by hand and comparing samples and cursors
 * with worked values. A test creates a mixer with a period of 441 frames, gets ring buffers from
 * it, fills them between Lock and Unlock, starts them with Play and then calls Render. No output
 * device or thread takes part, so time moves only by the frames rendered. Sizes and cursors are in
 * bytes, while Render counts frames and writes interleaved stereo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/Audio.h"

namespace {

using host::AudioBuffer;
using host::AudioMixer;
using host::WaveFormat;

// Fills the whole ring of a 16-bit buffer with the samples given (repeated).
void Fill(AudioBuffer& b, const std::vector<int16_t>& samples) {
  // Locking the whole ring from offset 0 gives one region, so only p1 is written.
  uint8_t* p1 = nullptr;
  uint8_t* p2 = nullptr;
  uint32_t l1 = 0;
  uint32_t l2 = 0;
  ASSERT_TRUE(b.Lock(0, b.Size(), &p1, &l1, &p2, &l2));
  for (uint32_t i = 0; i < l1 / 2; ++i) std::memcpy(p1 + 2 * i, &samples[i % samples.size()], 2);
  ASSERT_TRUE(b.Unlock(p1, l1, p2, l2));
}

std::vector<int16_t> Render(AudioMixer& m, uint32_t frames) {
  std::vector<int16_t> out(size_t{frames} * 2);
  m.Render(out.data(), frames);
  return out;
}

TEST(AudioMixer, CursorsMoveByWhatWasConsumedAndWrapAtTheRing) {
  auto mixer = AudioMixer::Create(441);
  auto b = mixer->CreateBuffer(host::PcmFormat(2, 44100, 16), 4000);  // 1000 frames
  ASSERT_TRUE(b);
  // Nonzero start values show that the call really stores a zero.
  uint32_t play = 1;
  uint32_t write = 1;
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0u);
  EXPECT_EQ(write, 441u * 4);  // one period ahead
  Render(*mixer, 441);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0u) << "a stopped buffer does not move";
  b->Play(true);
  Render(*mixer, 441);
  Render(*mixer, 441);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 882u * 4);
  // 882 + 441 is 1323 frames, 323 past the end of the ring, so byte 1292.
  EXPECT_EQ(write, (882u + 441u - 1000u) * 4) << "the write cursor wraps";
  Render(*mixer, 441);
  // The write cursor may be left out by passing null.
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, (1323u - 1000u) * 4) << "the play cursor wraps";
  EXPECT_TRUE(b->IsPlaying());
}

TEST(AudioMixer, OnceThroughPlaybackStopsAtTheEndOfTheRing) {
  auto mixer = AudioMixer::Create(441);
  auto b = mixer->CreateBuffer(host::PcmFormat(2, 44100, 16), 400);  // 100 frames
  Fill(*b, {1000, -1000});
  b->Play(false);
  const std::vector<int16_t> out = Render(*mixer, 441);
  // Index 199 is the right sample of frame 99, the last in the ring; index 200 begins the silence
  // after it.
  EXPECT_EQ(out[199], -1000);
  EXPECT_EQ(out[200], 0);
  EXPECT_FALSE(b->IsPlaying());
}

TEST(AudioMixer, LockRegionsWrapAroundTheRing) {
  auto mixer = AudioMixer::Create(441);
  auto b = mixer->CreateBuffer(host::PcmFormat(1, 8000, 8), 100);
  uint8_t* p1 = nullptr;
  uint8_t* p2 = nullptr;
  uint32_t l1 = 0;
  uint32_t l2 = 0;
  // Offset 90 plus 30 bytes runs 20 past the ring of 100, so the lock splits into 10 bytes at the
  // end and 20 at the start.
  ASSERT_TRUE(b->Lock(90, 30, &p1, &l1, &p2, &l2));
  EXPECT_EQ(l1, 10u);
  EXPECT_EQ(l2, 20u);
  ASSERT_NE(p2, nullptr);
  std::memset(p1, 1, l1);
  std::memset(p2, 2, l2);
  ASSERT_TRUE(b->Unlock(p1, l1, p2, l2));
  // Read back through a second lock of the whole ring.
  ASSERT_TRUE(b->Lock(0, 100, &p1, &l1, &p2, &l2));
  EXPECT_EQ(l1, 100u);
  EXPECT_EQ(l2, 0u);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(p1[0], 2);
  EXPECT_EQ(p1[19], 2);
  EXPECT_EQ(p1[20], 128) << "untouched bytes keep the silence of a new 8-bit buffer";
  EXPECT_EQ(p1[90], 1);
  EXPECT_EQ(p1[99], 1);
  b->Unlock(p1, l1, p2, l2);
  // Refused are an offset equal to the size, a length above the size and an empty lock; Unlock
  // below refuses a pointer from outside the ring.
  EXPECT_FALSE(b->Lock(100, 1, &p1, &l1, &p2, &l2));
  EXPECT_FALSE(b->Lock(0, 101, &p1, &l1, &p2, &l2));
  EXPECT_FALSE(b->Lock(0, 0, &p1, &l1, &p2, &l2));
  uint8_t outside[4];
  EXPECT_FALSE(b->Unlock(outside, 4, nullptr, 0));
}

TEST(AudioMixer, VolumeIsInHundredthsOfADecibelAndPanAttenuatesOneSide) {
  struct Case {
    int32_t volume;
    int32_t pan;
    // Expected gains are 10^(value / 2000), so -600 gives about 0.501 and 20000 renders near
    // 10024. Pan cuts only the side it moves away from, and its gain multiplies with the volume's.
    double left;
    double right;
  };
  const Case cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},  // -6 dB
      {-2000, 0, 0.1, 0.1},                                   // -20 dB
      {-10000, 0, 0.0, 0.0},
      {0, 1000, 0.1 * std::sqrt(10.0), 1.0},   // right: the left side 10 dB down
      {0, -2000, 1.0, 0.1},                    // left: the right side 20 dB down
      {-600, -10000, std::pow(10.0, -0.3), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
    auto mixer = AudioMixer::Create(441);
    auto b = mixer->CreateBuffer(host::PcmFormat(2, 44100, 16), 400);
    Fill(*b, {20000, 20000});
    ASSERT_TRUE(b->SetVolume(c.volume));
    ASSERT_TRUE(b->SetPan(c.pan));
    b->Play(true);
    const std::vector<int16_t> out = Render(*mixer, 10);
    EXPECT_NEAR(out[0], 20000 * c.left, 1.0);
    EXPECT_NEAR(out[1], 20000 * c.right, 1.0);
  }
  auto mixer = AudioMixer::Create(441);
  auto b = mixer->CreateBuffer(host::PcmFormat(2, 44100, 16), 400);
  // Values above 0 are refused because volume can only attenuate, and a refused value leaves the
  // old one in place.
  EXPECT_FALSE(b->SetVolume(100));
  EXPECT_FALSE(b->SetVolume(-10001));
  EXPECT_FALSE(b->SetPan(10001));
  EXPECT_EQ(b->GetVolume(), 0);
}

TEST(AudioMixer, EightBitMonoPlaysOnBothSidesAndSumsClip) {
  auto mixer = AudioMixer::Create(441);
  auto quiet = mixer->CreateBuffer(host::PcmFormat(1, 44100, 8), 10);
  uint8_t* p1;
  uint8_t* p2;
  uint32_t l1;
  uint32_t l2;
  ASSERT_TRUE(quiet->Lock(0, 10, &p1, &l1, &p2, &l2));
  // 8-bit samples are unsigned around 128, so 192 is +64, and times 256 it becomes 16384 in 16
  // bits.
  std::memset(p1, 192, 10);  // +64 of 128
  quiet->Unlock(p1, l1, p2, l2);
  quiet->Play(true);
  std::vector<int16_t> out = Render(*mixer, 4);
  EXPECT_EQ(out[0], 64 * 256);
  EXPECT_EQ(out[1], 64 * 256);
  auto loud = mixer->CreateBuffer(host::PcmFormat(2, 44100, 16), 400);
  Fill(*loud, {30000, -30000});
  loud->Play(true);
  out = Render(*mixer, 4);
  // The left sum 30000 + 16384 is 46384 and clips at 32767; the right sum is -13616 and fits.
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -30000 + 64 * 256);
  // The test holds the only pointer it was given, and dropping it must take the buffer out of the
  // mixer.
  loud.reset();
  EXPECT_EQ(mixer->BufferCount(), 1u);
}

TEST(AudioMixer, FrequencyResamplesAndKeepsTheCursorExact) {
  auto mixer = AudioMixer::Create(441);
  // 22050 frames of 2 bytes, one second of sound, so this test never reaches the wrap.
  auto b = mixer->CreateBuffer(host::PcmFormat(1, 22050, 16), 2 * 22050);
  std::vector<int16_t> ramp(22050);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i % 1000);
  uint8_t* p1;
  uint8_t* p2;
  uint32_t l1;
  uint32_t l2;
  ASSERT_TRUE(b->Lock(0, b->Size(), &p1, &l1, &p2, &l2));
  std::memcpy(p1, ramp.data(), l1);
  b->Unlock(p1, l1, p2, l2);
  b->Play(true);
  const std::vector<int16_t> out = Render(*mixer, 441);
  // Half the rate: every source frame spans two output frames, the odd ones halfway.
  EXPECT_EQ(out[2 * 10], 5);
  EXPECT_EQ(out[2 * 11], 6);  // 5.5 rounds to even
  uint32_t play = 0;
  b->GetCurrentPosition(&play, nullptr);
  // 441 output frames at half rate consume 220.5 source frames; the cursor reports the whole ones.
  EXPECT_EQ(play, 220u * 2);
  ASSERT_TRUE(b->SetFrequency(44100));
  Render(*mixer, 441);
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, (220u + 441u) * 2);
  EXPECT_FALSE(b->SetFrequency(50));
  // Zero goes back to the buffer's own rate, while 50 above is refused as out of range.
  EXPECT_TRUE(b->SetFrequency(0));
  EXPECT_EQ(b->GetFrequency(), 22050u);
}

TEST(AudioMixer, RefusesFormatsItCannotPlay) {
  auto mixer = AudioMixer::Create(441);
  WaveFormat f = host::PcmFormat(2, 44100, 16);
  EXPECT_FALSE(mixer->CreateBuffer(f, 6)) << "not a whole number of frames";
  EXPECT_FALSE(mixer->CreateBuffer(f, 0));
  // Contradicts the other fields, which give 176400 bytes per second.
  f.avgBytesPerSec = 1;
  EXPECT_FALSE(mixer->CreateBuffer(f, 400));
  // 600 bytes are 100 whole frames in both of these formats, so the refusal is due to the channel
  // count or the bit depth, not the size.
  EXPECT_FALSE(mixer->CreateBuffer(host::PcmFormat(3, 44100, 16), 600));
  EXPECT_FALSE(mixer->CreateBuffer(host::PcmFormat(2, 44100, 24), 600));
}

}  // namespace
