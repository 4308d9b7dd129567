/*
 * Encodes a generated tone to Ogg Vorbis in memory and decodes it with the game's sound loader,
 * then writes the sample sounds to a temporary folder and loads them back by archive entry or by
 * path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sound/SoundLoader.h"
#include "tests/support/TestSupport.h"
#include "tools/soundgen/SoundGen.h"

namespace {

TEST(SoundGen, OggEncodingKeepsLengthAndShape) {
  const soundgen::Pcm tone = soundgen::Sweep(440, 440, 0.5, 0.5, 22050, 1);
  const std::string ogg = soundgen::EncodeOggVorbis(tone, 0.5f);
  ASSERT_FALSE(ogg.empty());
  CSoundLoader loader;
  ASSERT_TRUE(loader.LoadSound(reinterpret_cast<const uint8_t*>(ogg.data()), static_cast<int32_t>(ogg.size())));
  // The 100 spare samples let one read run past the tone, so it returns SOUND_READ_END and a
  // decode that is too long shows in the byte count.
  std::vector<int16_t> decoded(tone.samples.size() + 100);
  uint32_t got = 0;
  EXPECT_EQ(loader.ReadData(reinterpret_cast<uint8_t*>(decoded.data()), static_cast<uint32_t>(decoded.size() * 2), &got),
            SOUND_READ_END);
  ASSERT_EQ(got, tone.samples.size() * 2);
  double error = 0;
  for (size_t i = 0; i < tone.samples.size(); ++i) error += std::abs(decoded[i] - tone.samples[i]);
  // Vorbis is lossy, so the samples are held to a mean difference: 300 is under 1 percent of the
  // 16-bit peak of 32767.
  EXPECT_LT(error / tone.samples.size(), 300.0);
  EXPECT_EQ(soundgen::EncodeOggVorbis(tone, 0.5f), ogg) << "the same input gives the same bytes";
}

TEST(SoundGen, SampleGameSoundsAreAllLoadable) {
  testing_support::TempFolder temp;
  std::string error;
  ASSERT_TRUE(soundgen::WriteSampleSounds(temp.Path(), &error)) << error;
  CSoundLoader loader;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19}) {
    char name[16];
    // Padded to three digits, so 7 asks for sys_007.
    std::snprintf(name, sizeof name, "sys_%03d", n);
    EXPECT_TRUE(loader.LoadSoundFromArchive(temp.File("SoundData/System_b.vbd"), name, 1)) << name;
  }
  for (const char* name : {"se_001", "se_002", "se_003", "se_091"}) {
    EXPECT_TRUE(loader.LoadSoundFromArchive(temp.File("SoundData/SE_b.vbd"), name, 0)) << name;
  }
  EXPECT_TRUE(loader.LoadSoundFromArchive(temp.File("SoundData/voice_b.vbd"), "voice_001", 0));
  for (const char* music : {"BGM/M_01.dat", "BGM/M_02.dat", "BGM/M_03.dat", "BGM/M01.dat", "BGM/M55.dat"}) {
    EXPECT_TRUE(loader.LoadSound(temp.File(music))) << music;
    EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_OGG_FILE);
  }
}

}  // namespace
