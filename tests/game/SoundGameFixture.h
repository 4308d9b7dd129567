#pragma once
// The game object of the picture tests with its sound manager on the headless audio
// device: a music file "BGM/M_05.dat", an effect "se_001" and a voice "v_001".
#include <string>

#include "game/SettingsBlock.h"
#include "host/Audio.h"
#include "sound/DirectSound.h"
#include "tests/game/PictureGameFixture.h"
#include "tools/soundgen/SoundGen.h"
#include "tools/soundpack/SoundPack.h"

namespace picture_test {

inline soundgen::Pcm Tone(double seconds) {
  soundgen::Pcm pcm;
  pcm.rate = 22050;
  pcm.channels = 1;
  pcm.samples.assign(static_cast<size_t>(seconds * pcm.rate), 3000);
  return pcm;
}

class SoundGameTest : public PictureGameTest {
 protected:
  SoundGameTest() : scoped(device) {}
  void SetUp() override {
    PictureGameTest::SetUp();
    ASSERT_TRUE(host::CreateFolder("BGM"));
    ASSERT_TRUE(host::CreateFolder("SoundData"));
    ASSERT_TRUE(host::WriteFileAtomically("BGM/M_05.dat", soundgen::MakeWav(Tone(1.0))));
    std::string error;
    ASSERT_TRUE(soundpack::WriteArchive(kSeArchive, {{"se_001", soundgen::MakeWav(Tone(0.3))}}, &error)) << error;
    ASSERT_TRUE(soundpack::WriteArchive(kVoiceArchive, {{"v_001", soundgen::MakeWav(Tone(0.3))}}, &error)) << error;
    ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
    ASSERT_TRUE(game->SoundManager.Init(nullptr, &ds, &voice, &sound));
  }
  void TearDown() override {
    game.reset();  // the sound manager goes before its device
    PictureGameTest::TearDown();
  }
  std::string Music() const {
    std::string name;
    game->SoundManager.GetBGMName(name);
    return name;
  }

  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped;
  SoundSettingsRec sound{};
  VoiceSettingsRec voice{};
  CDirectSound ds;
};

}  // namespace picture_test
