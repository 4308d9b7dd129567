// The sound manager on a device whose output runs on a thread of its own, as the sound card's
// callback does: play threads, the output thread and the main thread really run at once.
// Meant to be run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "game/SettingsBlock.h"
#include "host/Files.h"
#include "sound/DirectSound.h"
#include "sound/SoundManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/soundpack/SoundPack.h"

namespace {

using sound_test::Pattern;

// Renders the mixer in real time, 128 frames at a time, on its own thread.
class ThreadedOutput : public host::RealTimeAudioDevice {
 public:
  ~ThreadedOutput() override { Close(); }

  bool Open() override {
    if (mixer_) return true;
    mixer_ = host::AudioMixer::Create(kPeriodFrames);
    running_ = true;
    std::shared_ptr<host::AudioMixer> mixer = mixer_;
    output_ = std::thread([this, mixer] {
      std::vector<int16_t> period(kPeriodFrames * 2);
      while (running_) {
        mixer->Render(period.data(), kPeriodFrames);
        for (int16_t s : period) {
          if (s != 0) heard_ = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2900));
      }
    });
    return true;
  }

  void Close() override {
    running_ = false;
    if (output_.joinable()) output_.join();
    mixer_.reset();
  }

  bool Heard() const { return heard_; }

 private:
  static constexpr uint32_t kPeriodFrames = 128;
  std::atomic<bool> running_{false};
  std::atomic<bool> heard_{false};
  std::thread output_;
};

struct RealTimeFixture : ::testing::Test {
  RealTimeFixture() : scoped(output) {}

  void SetUp() override {
    ASSERT_TRUE(inFolder.Entered());
    host::CreateFolder("BGM");
    host::CreateFolder("SoundData");
    host::WriteFileAtomically("BGM/M_01.dat", soundgen::MakeWav(Pattern(0.4, 44100, 2, 1)));
    host::WriteFileAtomically("BGM/M_02.dat",
                              soundgen::EncodeOggVorbis(Pattern(0.3, 22050, 2, 2), 0.3f));
    std::string error;
    ASSERT_TRUE(soundpack::WriteArchive("SoundData/SE_b.vbd",
                                        {{"se_001", soundgen::MakeWav(Pattern(0.2, 22050, 1, 3))}}, &error));
    ASSERT_TRUE(soundpack::WriteArchive("SoundData/System_b.vbd",
                                        {{"sys_001", soundgen::MakeWav(Pattern(0.1, 11025, 1, 4), 8)}}, &error));
    ASSERT_TRUE(soundpack::WriteArchive(
        "SoundData/voice_b.vbd", {{"voice_001", soundgen::EncodeOggVorbis(Pattern(0.3, 22050, 1, 5), 0.3f)}},
        &error));
    for (int g = 0; g < kSpeakerGroupCount; ++g) {
      voice.speakerOn[g] = 1;
      voice.speakerVolume[g] = 100;
    }
    ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
    ASSERT_TRUE(manager.Init(nullptr, &ds, &voice, &sound));
  }

  static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  ThreadedOutput output;
  host::ScopedAudioDevice scoped;
  testing_support::TempFolder temp;
  sound_test::WorkingFolder inFolder{temp.Path()};
  SoundSettingsRec sound{};
  VoiceSettingsRec voice{};
  CDirectSound ds;
  CSoundManager manager;
};

TEST_F(RealTimeFixture, PlaysFadesAndStopsWhileTheOutputRuns) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(manager.PlayBGM(nullptr, round % 2 ? "BGM/M_02.dat" : "BGM/M_01.dat", 1, 1));
    ASSERT_TRUE(manager.PlaySE("se_001"));
    ASSERT_TRUE(manager.PlaySystemSound("sys_001"));
    ASSERT_TRUE(manager.LoadVoice("voice_001"));
    ASSERT_TRUE(manager.PlayPreparedVoice());
    // The volumes change every frame while the threads write and fade (the settings screen).
    for (int frame = 0; frame < 8; ++frame) {
      manager.SetBGMVolume(-frame * 10);
      manager.SetVoiceVolume(-frame * 5);
      manager.SetSEVolume(-frame * 3);
      if (frame == 4) manager.BgmChannel().FadeOut();
      Wait(round == 5 ? 120 : 15);
    }
    if (round % 3 == 2) manager.StopAll();
  }
  manager.StopAll();
  for (CSoundChannel* c : {&manager.BgmChannel(), &manager.VoiceChannel(), &manager.SeChannel(),
                           &manager.SystemChannel()}) {
    c->GetStream().StopThread();
    EXPECT_FALSE(c->IsPlaying());
  }
  EXPECT_TRUE(output.Heard());
}

// The waveOut player on the same output: its play threads refill blocks while the output
// thread plays them and the main thread changes levels, stops and reloads.
TEST_F(RealTimeFixture, WaveOutPlaysAndStopsWhileTheOutputRuns) {
  CSoundChannel music;
  CSoundChannel effect;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(music.Load(round % 2 ? "BGM/M_02.dat" : "BGM/M_01.dat", std::string(), 0, CHANNEL_MODE_WAVEOUT,
                           nullptr));
    ASSERT_TRUE(effect.Load("se_001", "SoundData/SE_b.vbd", 0, CHANNEL_MODE_WAVEOUT, nullptr));
    music.PlayLoop();
    effect.Play();
    for (int frame = 0; frame < 8; ++frame) {
      music.SetVolume(-frame * 300);
      effect.SetVolume(-frame * 100);
      if (frame == 5) effect.FadeOut();
      Wait(round == 5 ? 90 : 12);
    }
    if (round % 3 == 1) music.Stop();
    if (round % 3 == 2) music.Release();
  }
  music.Release();
  effect.Release();
  EXPECT_FALSE(music.GetWaveOut().HasThread());
  EXPECT_FALSE(effect.GetWaveOut().HasThread());
  EXPECT_TRUE(output.Heard());
}

}  // namespace
