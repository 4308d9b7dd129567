/*
 * Plays generated sounds through CSoundChannel on the headless device and compares the captured
 * output with the source, sample for sample. Advance moves the device's time, and the stream's
 * thread runs along with it, so a test can stop at a chosen millisecond and repeat exactly. The
 * usual path is to write a file, load it, play it, advance, find the first sound in the capture
 * and compare from there. Tests that stop a channel also call StopThread before they count
 * threads. The rest covers volume and frequency limits, device levels, failed loads and a
 * minute-long run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "host/Audio.h"
#include "sound/DirectSound.h"
#include "sound/SoundChannel.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using sound_test::FirstSound;
using sound_test::Pattern;

// A channel on the headless device with a manual clock; sounds written as loose files.
struct StreamFixture : ::testing::Test {
  // Ten seconds of output are kept, more than any test here plays.
  static constexpr size_t kKeptFrames = 441000;

  // The window is set before SetUp opens the device. Its 441,000 frames are ten seconds at 44,100
  // Hz.
  StreamFixture() : scoped(device) { device.KeepRendered(kKeptFrames); }

  void SetUp() override { ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16)); }
  // A full window means that later output was dropped, and a comparison that reached the end of
  // the capture would have missed it.
  void TearDown() override { EXPECT_FALSE(device.CapturedFull()) << "the kept window missed part of the test"; }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(temp.File(name), std::ios::binary) << bytes;
    return temp.File(name);
  }

  // An empty second argument means that path is a loose sound file and not an archive. The result
  // is false when the file cannot be loaded or the device pointer is null.
  bool Load(CSoundChannel& channel, const std::string& path) {
    return channel.Load(path, std::string(), 0, CHANNEL_MODE_DIRECTSOUND, ds.GetDirectSound());
  }

  // Advances until the stream's thread has ended (at most limitMs).
  double RunUntilIdle(CSoundChannel& channel, double limitMs) {
    // Moves on in steps of 10 ms, so the result can be up to one step late. A channel that never
    // ends returns limitMs, which callers compare against to notice it.
    double ms = 0;
    while (channel.IsPlaying() && ms < limitMs) {
      device.Advance(10);
      ms += 10;
    }
    return ms;
  }

  // The device comes before scoped, which refers to it, and ds comes last, so it is destroyed
  // while the device still exists.
  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped;
  testing_support::TempFolder temp;
  CDirectSound ds;
};

TEST_F(StreamFixture, OneShotPlaysTheSoundOnceThenOnlySilence) {
  // Longer than the one-second ring, so the ring holds an earlier lap at the end.
  const soundgen::Pcm pcm = Pattern(2.31, 44100, 2);
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("long.wav", soundgen::MakeWav(pcm))));
  ASSERT_TRUE(channel.Play());
  RunUntilIdle(channel, 5000);
  EXPECT_FALSE(channel.IsPlaying());
  // Longer than the one-second ring, so anything stale left in it would come round and be
  // captured.
  device.Advance(1500);
  const std::vector<int16_t>& out = device.Captured();
  // Output begins with some silence. Pattern makes no zero samples, so the first one that is not
  // zero is the first of the sound.
  const size_t start = FirstSound(out);
  ASSERT_LT(start, out.size());
  const size_t n = pcm.samples.size();
  // Keeps the comparison below, which checks the bound of the source alone, from running past the
  // end of the capture.
  ASSERT_GE(out.size(), start + n);
  // The sound plays from its first sample; the play-out may stop it up to 20 ms (and
  // one period) early, but whatever follows is silence, never stale data.
  size_t matched = 0;
  while (matched < n && out[start + matched] == pcm.samples[matched]) ++matched;
  // 441 frames are 10 ms, so the allowance is 30 ms in stereo: 2 * 441 * 3 = 2646 samples.
  EXPECT_GE(matched, n - 2 * 441 * 3);
  // Starts at the first sample that did not match, so the sound may be cut short but nothing other
  // than zeros may follow the cut.
  for (size_t i = start + matched; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i - start;
  EXPECT_EQ(device.RunningThreads(), 0);
}

// The whole sound fits into what is written before playback starts, so its end must be noticed
// without another refill.
TEST_F(StreamFixture, ShortSoundWithinThePrefillEndsToo) {
  const soundgen::Pcm pcm = Pattern(0.3, 44100, 2);
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("short.wav", soundgen::MakeWav(pcm))));
  channel.Play();
  // A result below the limit means that the thread ended by itself.
  EXPECT_LT(RunUntilIdle(channel, 3000), 3000);
  device.Advance(500);
  const std::vector<int16_t>& out = device.Captured();
  const size_t start = FirstSound(out);
  ASSERT_GE(out.size(), start + pcm.samples.size());
  // The last 30 ms are left out, because the play-out may stop that early. The line below then
  // requires silence from the end of the sound onwards.
  EXPECT_TRUE(std::equal(pcm.samples.begin(), pcm.samples.end() - 2 * 441 * 3, out.begin() + start));
  EXPECT_EQ(FirstSound(out, start + pcm.samples.size()), out.size());
}

struct LoopCase {
  const char* what;
  double seconds;
  bool ogg;
};

// Joins the fixture with gtest's parameters, so one loop test runs for a long WAV file, a short
// one and an Ogg file.
class LoopTest : public StreamFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, LoopPlaysSeamlesslySampleForSample) {
  const LoopCase c = GetParam();
  soundgen::Pcm pcm = Pattern(c.seconds, 44100, 2, 3);
  std::vector<int16_t> expected = pcm.samples;
  std::string file = soundgen::MakeWav(pcm);
  if (c.ogg) {
    // Brings the samples from about 20,000 down to about 6,700 before encoding. Vorbis is lossy,
    // so these values are not what the output is compared with.
    for (int16_t& s : pcm.samples) s = static_cast<int16_t>(s / 3);
    file = soundgen::EncodeOggVorbis(pcm, 0.5f);
    // What the decoder gives for one pass is what every lap must repeat.
    const std::vector<uint8_t> pass = sound_test::DecodeAll(file);
    expected.assign(reinterpret_cast<const int16_t*>(pass.data()),
                    reinterpret_cast<const int16_t*>(pass.data() + pass.size()));
    // One decoded pass must be as long as the source. A padded or shortened pass would change the
    // lap length on which the comparison rests.
    ASSERT_EQ(expected.size(), pcm.samples.size());
  }
  // Loose files: the Ogg one goes through the file decoder, as music does.
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("loop.dat", file)));
  channel.PlayLoop();
  // Enough for more than three laps of the longest case, 1.37 s, and for nineteen of the shortest.
  device.Advance(4500);
  EXPECT_TRUE(channel.IsPlaying());
  const std::vector<int16_t>& out = device.Captured();
  const size_t start = FirstSound(out);
  ASSERT_LT(start + expected.size() * 2, out.size());
  for (size_t i = start; i < out.size(); ++i) {
    // The remainder folds each position back into one lap. With 0.23 s a lap is 20,286 samples, so
    // sample 20,286 must equal the first one again; a gap or a repeated sample at the seam shifts
    // everything after it and fails.
    ASSERT_EQ(out[i], expected[(i - start) % expected.size()]) << "at lap " << (i - start) / expected.size();
  }
  channel.Stop();
  // Stop by itself asks for the end; this call makes sure that the thread is gone before threads
  // are counted.
  channel.GetStream().StopThread();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(device.RunningThreads(), 0);
}

// gtest allows letters and digits in these names and needs them to be unique, so the index is
// added: Wav0, Wav1, Ogg2.
INSTANTIATE_TEST_SUITE_P(Loops, LoopTest,
                         ::testing::Values(LoopCase{"wav longer than the ring", 1.37, false},
                                           LoopCase{"wav shorter than the prefill", 0.23, false},
                                           LoopCase{"ogg file", 1.1, true}),
                         [](const auto& info) { return std::string(info.param.ogg ? "Ogg" : "Wav") +
                                                       std::to_string(info.index); });

TEST_F(StreamFixture, FadeLowersTheLevelStepByStepAndEndsTheThread) {
  soundgen::Pcm pcm = Pattern(2.0, 44100, 2);
  // With a constant level, a change in the output can come from the volume alone, and the loop's
  // seam cannot be seen.
  for (int16_t& s : pcm.samples) s = 16000;
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("tone.wav", soundgen::MakeWav(pcm))));
  // Looped, so the thread cannot end because the sound ran out; the fade has to end it.
  channel.PlayLoop();
  device.Advance(300);
  // The capture counts samples of both channels, so this index is even and the loop below, in
  // steps of two, stays on the left channel.
  const size_t fadeStart = device.Captured().size();
  EXPECT_TRUE(channel.FadeOut());
  EXPECT_EQ(channel.GetState(), CHANNEL_STATE_FADING);
  const double ms = RunUntilIdle(channel, 2000);
  EXPECT_LT(ms, 1000);
  EXPECT_LE(channel.GetStream().GetVolume(), -10000);
  device.Advance(100);
  const std::vector<int16_t>& out = device.Captured();
  // The level never rises during the fade and ends in silence.
  int16_t previous = 16000;
  int steps = 0;
  for (size_t i = fadeStart; i < out.size(); i += 2) {
    ASSERT_LE(out[i], previous);
    if (out[i] < previous) ++steps;
    previous = out[i];
  }
  EXPECT_EQ(out.back(), 0);
  // Steps of 5 dB take 16000 to about 8998, 5060 and 2845, and well over ten of them can be told
  // apart before the level rounds to 0. A cut would show a single step.
  EXPECT_GE(steps, 10) << "5 dB steps, not a cut";
}

TEST_F(StreamFixture, StopEndsAndJoinsTheThreadAtAnyMoment) {
  const soundgen::Pcm pcm = Pattern(1.5, 22050, 1);
  const std::string path = Write("voice.wav", soundgen::MakeWav(pcm));
  CSoundChannel channel;
  // The moments run from before the device has moved at all to after the 1.5 s sound has ended.
  // One channel serves each round, so a thread left over from one would spoil the next.
  for (double afterMs : {0.0, 5.0, 60.0, 400.0, 1600.0}) {
    SCOPED_TRACE(afterMs);
    ASSERT_TRUE(Load(channel, path));
    channel.Play();
    EXPECT_EQ(device.RunningThreads(), 1);
    device.Advance(afterMs);
    channel.Stop();
    channel.GetStream().StopThread();
    EXPECT_FALSE(channel.GetStream().HasThread());
    EXPECT_EQ(device.RunningThreads(), 0);
    EXPECT_FALSE(channel.IsPlaying());
  }
  // Loading over a playing sound ends the old thread first.
  ASSERT_TRUE(Load(channel, path));
  channel.Play();
  device.Advance(200);
  ASSERT_TRUE(Load(channel, path));
  // The new sound is loaded but not yet played, so a thread counted here would be the old one.
  EXPECT_EQ(device.RunningThreads(), 0);
  channel.Release();
}

TEST_F(StreamFixture, FailedLoadLeavesNothingToPlay) {
  CSoundChannel channel;
  // A good sound is loaded first, so the failed loads have something to leave behind; Play must
  // not bring it back.
  ASSERT_TRUE(Load(channel, Write("a.wav", soundgen::MakeWav(Pattern(0.5, 44100, 2)))));
  EXPECT_FALSE(Load(channel, temp.File("missing.wav")));
  EXPECT_FALSE(Load(channel, ""));
  EXPECT_FALSE(channel.Load("a.wav", std::string(), 0, CHANNEL_MODE_DIRECTSOUND, nullptr));
  channel.Play();
  device.Advance(500);
  // FirstSound returns the size when it finds nothing, so equality means that the whole capture is
  // silent.
  EXPECT_EQ(FirstSound(device.Captured()), device.Captured().size());
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(StreamFixture, VolumeSetBetweenSoundsAppliesAtTheNextPlay) {
  soundgen::Pcm pcm = Pattern(0.5, 44100, 2);
  for (int16_t& s : pcm.samples) s = 10000;
  CSoundChannel channel;
  // Set before a sound is loaded, so the channel has to keep the level itself and apply it when
  // playback starts.
  channel.SetVolume(-2000);
  ASSERT_TRUE(Load(channel, Write("flat.wav", soundgen::MakeWav(pcm))));
  channel.Play();
  device.Advance(200);
  const std::vector<int16_t>& out = device.Captured();
  // Levels are in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, and 10000 becomes
  // 1000.
  EXPECT_EQ(out[FirstSound(out)], 1000);  // -20 dB
  channel.SetVolume(-30000);
  EXPECT_EQ(channel.GetVolume(), -10000) << "a damaged level is clamped, never full";
}

TEST(DirectSound, DeviceLevelsAndAbsence) {
  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped(device);
  {
    // The priority level is asked for but the device grants no more than normal, so the set-up
    // steps down and still succeeds.
    device.SetHighestLevel(DSSCL_NORMAL);
    CDirectSound ds;
    EXPECT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
    EXPECT_EQ(ds.GetLevel(), static_cast<uint32_t>(DSSCL_NORMAL));
    EXPECT_EQ(ds.GetPrimaryFormat().samplesPerSec, 0u) << "no primary format at the normal level";
  }
  {
    device.SetHighestLevel(DSSCL_WRITEPRIMARY);
    CDirectSound ds;
    EXPECT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 300000, 16));
    // Initialisation succeeds although the format was refused, so a caller has to ask HasError to
    // learn of it.
    EXPECT_TRUE(ds.HasError()) << "a rate outside the device's range keeps the old format";
    EXPECT_NE(ds.GetDirectSound(), nullptr);
  }
  {
    device.SetAvailable(false);
    CDirectSound ds;
    EXPECT_FALSE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
    EXPECT_EQ(ds.GetDirectSound(), nullptr);
    CSoundChannel channel;
    // The device pointer is null here, and loading has to fail instead of using it.
    EXPECT_FALSE(channel.LoadZeroSoundData(ds.GetDirectSound()));
  }
  // Each call goes down one level, and 0 marks that none is left, which ends a search for a level
  // the device accepts.
  EXPECT_EQ(NextLowerLevel(4), 3u);
  EXPECT_EQ(NextLowerLevel(1), 0u);
}

TEST_F(StreamFixture, FrequencyIsClampedByTheBuffer) {
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("a.wav", soundgen::MakeWav(Pattern(0.2, 22050, 1)))));
  CDirectSoundStream& stream = channel.GetStream();
  // Playback starts at the file's own rate. Requests are held between 100 and 100,000: 50 becomes
  // 100 and 200,000 becomes 100,000.
  EXPECT_EQ(stream.GetFrequency(), 22050u);
  stream.SetFrequency(50);
  EXPECT_EQ(stream.GetFrequency(), 100u);
  stream.SetFrequency(200000);
  EXPECT_EQ(stream.GetFrequency(), 100000u);
}

// A minute of output with and without a looping sound: the device counts and checksums
// every sample, and keeps the samples only within the window asked for.
TEST_F(StreamFixture, ALongRunKeepsCountsAndAChecksumNotTheSamples) {
  struct Case {
    const char* what;
    size_t keptFrames;
    bool sound;
  };
  const Case cases[] = {{"silence, nothing kept", 0, false},
                        {"a loop, nothing kept", 0, true},
                        {"a loop, 1000 frames kept", 1000, true},
                        {"the same loop again", 0, true}};
  const std::string path = Write("loop.wav", soundgen::MakeWav(Pattern(0.7, 44100, 2)));
  // A minute at 44,100 Hz is 2,646,000 frames. The device renders whole periods, so the count may
  // exceed this by up to one period.
  constexpr int64_t kFrames = 60 * 44100;
  std::vector<uint64_t> checksums;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the device is opened again, so that each case starts with its own window and
    // fresh counts.
    device.KeepRendered(c.keptFrames);
    ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));  // opens the device afresh
    CSoundChannel channel;
    if (c.sound) {
      ASSERT_TRUE(Load(channel, path));
      channel.PlayLoop();
    }
    device.Advance(60000);
    EXPECT_GE(device.RenderedFrames(), kFrames);
    EXPECT_LE(device.RenderedFrames(), kFrames + host::HeadlessAudioDevice::kPeriodFrames);
    EXPECT_EQ(device.AudibleSamples() > 0, c.sound);
    EXPECT_EQ(device.Captured().size(), c.keptFrames * 2);
    // The capacity is checked as well as the size, since a buffer that grew and was cut back would
    // still hold the memory.
    EXPECT_LE(device.Captured().capacity(), c.keptFrames * 2) << "no sample kept beyond the window";
    // A minute overruns a window of 1000 frames, which therefore reports itself full. With no
    // window there is nothing to fill.
    EXPECT_EQ(device.CapturedFull(), c.keptFrames > 0);
    if (c.keptFrames > 0) {
      const std::vector<int16_t>& out = device.Captured();
      EXPECT_LT(sound_test::FirstSound(out), out.size()) << "the window holds the sound's start";
    }
    // Taken before the channel is stopped, so each case is summed over the same stretch of output.
    checksums.push_back(device.Checksum());
    channel.Stop();
    channel.GetStream().StopThread();
  }
  EXPECT_NE(checksums[0], checksums[1]) << "the checksum sees the sound";
  // Cases 1, 2 and 3 play the same file for the same time, and case 2 alone keeps samples, so
  // equal sums show that keeping them changes nothing.
  EXPECT_EQ(checksums[1], checksums[2]) << "the window does not change what is counted";
  EXPECT_EQ(checksums[1], checksums[3]) << "the same run gives the same checksum";
  // Puts back the fixture's window before TearDown asks whether it was filled.
  device.KeepRendered(kKeptFrames);
}

}  // namespace
