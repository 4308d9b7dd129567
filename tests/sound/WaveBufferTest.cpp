// The waveOut player and the sound channel in waveOut mode, on the headless device.
#include <gtest/gtest.h>

#include <fstream>

#include "host/Audio.h"
#include "host/Text.h"
#include "sound/DirectSound.h"
#include "sound/SoundChannel.h"
#include "sound/WaveBuffer.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/soundpack/SoundPack.h"

namespace {

using sound_test::Pattern;

constexpr uint32_t kBlock = 17640;  // a tenth of a second at 44,100 Hz, 16-bit stereo

// What the mixer makes of a sound's PCM bytes at 44,100 Hz: interleaved stereo.
std::vector<int16_t> Heard(const std::vector<uint8_t>& bytes, uint16_t channels, uint16_t bits) {
  std::vector<int16_t> out;
  // The division drops an incomplete frame at the end, so the reads below stay inside the buffer.
  const size_t frames = bytes.size() / (channels * bits / 8);
  for (size_t f = 0; f < frames; ++f) {
    for (int side = 0; side < 2; ++side) {
      // For mono both sides read sample f, which doubles it; for stereo the index is 2 * f + side.
      const size_t i = f * channels + (channels == 2 ? side : 0);
      if (bits == 8) {
        // 8-bit PCM is unsigned with its middle at 128, so a byte of 200 becomes 72 * 256 = 18432.
        out.push_back(static_cast<int16_t>((bytes[i] - 128) * 256));
      } else {
        out.push_back(static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
      }
    }
  }
  return out;
}

// Ogg's checksum takes the highest bit first, starts at 0 and has no final inversion, so the
// common reflected CRC-32 gives other results. The page's own checksum field must be zero while
// this runs.
uint32_t OggCrc(const std::string& page) {
  uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Moves the last page's sample position of an Ogg stream further on, as a damaged file
// may: its length then promises samples that never come.
bool OverstateOggLength(std::string* ogg, uint32_t extraSamples) {
  // Searches backwards for the last page. The loop ends at position 0, because at - 1 would wrap
  // around there and start the search from the end again; a stream with a single page is therefore
  // not changed.
  for (size_t at = ogg->rfind("OggS"); at != std::string::npos && at > 0; at = ogg->rfind("OggS", at - 1)) {
    // A page header has 27 fixed bytes before its segment table; a match closer to the end cannot
    // be a page.
    if (ogg->size() < at + 27) continue;
    // Byte 26 holds the number of table entries, and the entries add up to the length of the
    // page's body.
    const size_t segments = static_cast<unsigned char>((*ogg)[at + 26]);
    size_t body = 0;
    for (size_t i = 0; i < segments && at + 27 + i < ogg->size(); ++i)
      body += static_cast<unsigned char>((*ogg)[at + 27 + i]);
    if (at + 27 + segments + body != ogg->size()) continue;  // "OggS" inside a packet
    uint64_t granule = 0;
    // The position is eight bytes at offset 6, lowest byte first, so it is read from the top byte
    // down.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<unsigned char>((*ogg)[at + 6 + i]);
    granule += extraSamples;
    for (int i = 0; i < 8; ++i) (*ogg)[at + 6 + i] = static_cast<char>(granule >> (8 * i));
    // The checksum is computed with its own four bytes at zero, so they are cleared before OggCrc
    // and filled in after it. Without a matching checksum a decoder would reject the page instead
    // of believing its length.
    for (int i = 0; i < 4; ++i) (*ogg)[at + 22 + i] = 0;
    const uint32_t crc = OggCrc(ogg->substr(at));
    for (int i = 0; i < 4; ++i) (*ogg)[at + 22 + i] = static_cast<char>(crc >> (8 * i));
    return true;
  }
  return false;
}

struct WaveOutFixture : ::testing::Test {
  // A minute of output is kept, more than any test here plays (the stop table plays
  // about half a minute).
  static constexpr size_t kKeptFrames = 60 * 44100;

  // Capturing is switched on before SetUp opens the device. The tests use offsets into Captured()
  // as positions in time, which holds only while the window has not overflowed; TearDown checks
  // that.
  WaveOutFixture() : scoped(device) { device.KeepRendered(kKeptFrames); }
  void TearDown() override { EXPECT_FALSE(device.CapturedFull()) << "the kept window missed part of the test"; }
  void SetUp() override { ASSERT_TRUE(device.Open()); }

  std::string Write(const std::string& name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed out. Binary mode keeps bytes of 0x0A from being expanded on
    // Windows.
    std::ofstream(temp.File(name), std::ios::binary) << bytes;
    return temp.File(name);
  }
  // An empty archive name means that path is a file of its own. The last argument is the
  // DirectSound object, which the waveOut mode does without.
  bool Load(CSoundChannel& channel, const std::string& path, const std::string& archive = std::string()) {
    return channel.Load(path, archive, 0, CHANNEL_MODE_WAVEOUT, nullptr);
  }
  // Advances until no play thread is left (at most limitMs); the time it took.
  double RunUntilEnded(double limitMs) {
    double ms = 0;
    // Time moves only through Advance, so the result is a multiple of 10 ms. A result that reaches
    // limitMs can mean the thread is still running, so callers compare it with a smaller bound or
    // check the threads.
    while (device.RunningThreads() > 0 && ms < limitMs) {
      device.Advance(10);
      ms += 10;
    }
    return ms;
  }
  bool SilentFrom(size_t from) const {
    return sound_test::FirstSound(device.Captured(), from) == device.Captured().size();
  }

  // Members are built in this order and destroyed in reverse: scoped is constructed from device,
  // so device has to come first.
  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped;
  testing_support::TempFolder temp;
};

TEST_F(WaveOutFixture, FourBlocksRotateWhileTheSoundPlays) {
  const soundgen::Pcm pcm = Pattern(1.5, 44100, 2);  // fifteen blocks exactly
  // Declared before the player, which is given its address, so that it is destroyed after the
  // player.
  CSoundLoader source;
  ASSERT_TRUE(source.LoadSound(Write("long.wav", soundgen::MakeWav(pcm))));
  CWaveBuffer player;
  ASSERT_TRUE(player.SetSoundLoader(&source));
  EXPECT_EQ(player.GetBlockSize(), kBlock);
  ASSERT_EQ(player.Play(), 0);
  // The prefill queued all four, in order.
  for (int i = 0; i < CWaveBuffer::kBlockCount; ++i) EXPECT_TRUE(player.GetBlockFlags(i) & host::WHDR_INQUEUE);
  // The current block is the one filled last, so after the prefill it is 3 and the first refill
  // shows up as a change to 0.
  EXPECT_EQ(player.GetCurrentBlock(), 3);

  std::vector<int> refilled;
  int fewestQueued = 4;
  // A block lasts 100 ms, so looking every 5 ms cannot miss a change of the current block.
  for (double ms = 0; device.RunningThreads() > 0 && ms < 3000; ms += 5) {
    device.Advance(5);
    const int current = player.GetCurrentBlock();
    if (current != (refilled.empty() ? 3 : refilled.back())) refilled.push_back(current);
    // Only the first second counts. The source is used up by the refill at about 1100 ms, and from
    // then on blocks come back without being replaced, so fewer than three in the queue is normal.
    if (ms < 1000) {
      int queued = 0;
      for (int i = 0; i < CWaveBuffer::kBlockCount; ++i)
        queued += (player.GetBlockFlags(i) & host::WHDR_INQUEUE) ? 1 : 0;
      fewestQueued = std::min(fewestQueued, queued);
    }
  }
  EXPECT_EQ(device.RunningThreads(), 0);
  // Each block that came back was filled again at once, the four taking turns.
  EXPECT_EQ(refilled, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));
  EXPECT_GE(fewestQueued, 3) << "never more than one block out at a time";
  const std::vector<int16_t>& out = device.Captured();
  ASSERT_GE(out.size(), pcm.samples.size());
  EXPECT_TRUE(std::equal(pcm.samples.begin(), pcm.samples.end(), out.begin()));
  EXPECT_TRUE(SilentFrom(pcm.samples.size()));
}

struct EndCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  const char* what;
  double seconds;
  uint16_t channels;
  uint16_t bits;  // 0: Ogg Vorbis
  bool inArchive;
  bool overstated;  // an Ogg stream whose length promises more than it holds
};

class PlaysToTheEnd : public WaveOutFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlaysToTheEnd, EverySampleOnceThenSilenceAndTheThreadEnds) {
  const EndCase c = GetParam();
  const soundgen::Pcm pcm = Pattern(c.seconds, 44100, c.channels, 5);
  std::string file = c.bits ? soundgen::MakeWav(pcm, c.bits) : soundgen::EncodeOggVorbis(pcm, 0.4f);
  if (c.overstated) {
    ASSERT_TRUE(OverstateOggLength(&file, 22050));
  }
  // The expectation comes from decoding the file, not from pcm: Vorbis is lossy, and an overstated
  // stream still decodes only to the samples it really holds.
  const std::vector<uint8_t> decoded = sound_test::DecodeAll(file);
  // Vorbis is decoded to 16-bit samples, which is why 0 in the table turns into 16 here.
  const std::vector<int16_t> expected = Heard(decoded, c.channels, c.bits ? c.bits : 16);
  ASSERT_FALSE(expected.empty());
  CSoundChannel channel;
  if (c.overstated) {
    CSoundLoader loader;
    ASSERT_TRUE(loader.LoadSound(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size())));
    // The 22050 extra stereo frames of 16 bits are 88200 bytes, so a margin of 80000 proves that
    // the loader believed the altered length.
    ASSERT_GT(loader.DataSize(), decoded.size() + 80000) << "the fixture overstates nothing";
  }
  if (c.inArchive) {
    std::string error;
    ASSERT_TRUE(soundpack::WriteArchive(temp.File("se.vbd"), {{"se_001", file}}, &error)) << error;
    // With an archive the first argument is the entry's name, and it must match the name written
    // above.
    ASSERT_TRUE(Load(channel, "se_001", temp.File("se.vbd")));
  } else {
    ASSERT_TRUE(Load(channel, Write("sound.dat", file)));
  }
  EXPECT_EQ(channel.GetMode(), CHANNEL_MODE_WAVEOUT);
  // Output rendered before the play stays in the capture, so each later comparison is made
  // relative to this offset.
  const size_t start = device.Captured().size();
  ASSERT_TRUE(channel.Play());
  EXPECT_EQ(device.RunningThreads(), 1);
  const double ms = RunUntilEnded(5000);
  // The 30 ms allow for the 10 ms steps and the end of the thread. For the overstated stream this
  // is the main check: its 0.5 s must be over by 530 ms although the header promises half a second
  // more.
  EXPECT_LE(ms, c.seconds * 1000 + 30) << "the thread ends with the sound";
  EXPECT_TRUE(channel.IsPlaying()) << "a waveOut channel always says it plays";
  // Three more blocks of time, so a block queued twice or stale data after the end would be heard
  // and caught by SilentFrom.
  device.Advance(300);
  const std::vector<int16_t>& out = device.Captured();
  ASSERT_GE(out.size(), start + expected.size());
  // Counting the matching samples first makes a failure report where the output departs from the
  // expectation.
  size_t matched = 0;
  while (matched < expected.size() && out[start + matched] == expected[matched]) ++matched;
  EXPECT_EQ(matched, expected.size());
  EXPECT_TRUE(SilentFrom(start + expected.size()));
  channel.Release();
  EXPECT_FALSE(channel.GetWaveOut().HasThread());
}

// The lengths are chosen against the block of 0.1 s: 1.23 s needs refills and ends inside a block,
// while 0.23 s is 2.3 blocks, so the prefill takes it whole and the thread has nothing left to
// add.
INSTANTIATE_TEST_SUITE_P(Sounds, PlaysToTheEnd,
                         ::testing::Values(EndCase{"WavLongerThanFourBlocks", 1.23, 2, 16, false, false},
                                           EndCase{"WavShorterThanFourBlocks", 0.23, 2, 16, false, false},
                                           EndCase{"Wav8BitMono", 0.52, 1, 8, false, false},
                                           EndCase{"OggFile", 0.9, 2, 0, false, false},
                                           EndCase{"OggInAnArchive", 0.61, 1, 0, true, false},
                                           EndCase{"OggLongerInItsHeader", 0.5, 2, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

struct LoopCase {
  const char* what;
  double seconds;
  bool ogg;
};

class LoopsInWaveOut : public WaveOutFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopsInWaveOut, LapFollowsLapUntilStopped) {
  const LoopCase c = GetParam();
  const soundgen::Pcm pcm = Pattern(c.seconds, 44100, 2, 7);
  const std::string file = c.ogg ? soundgen::EncodeOggVorbis(pcm, 0.4f) : soundgen::MakeWav(pcm);
  const std::vector<uint8_t> pass = sound_test::DecodeAll(file);
  const std::vector<int16_t> lap = Heard(pass, 2, 16);
  // A sound the prefill takes whole ends its first lap with the rest of its last block,
  // silent; the thread's blocks are as long as their data, so later laps join seamlessly.
  const size_t firstGap = pass.size() < 4 * kBlock ? (kBlock - pass.size() % kBlock) / 2 : 0;
  // For 0.23 s, a lap is 40572 bytes, which leaves 5292 in the third block. The gap is (17640 -
  // 5292) / 2 = 6174 samples, about 70 ms, and it follows the first lap only. The other two sounds
  // exceed four blocks and get no gap.
  std::vector<int16_t> expected = lap;
  expected.insert(expected.end(), firstGap, 0);
  while (expected.size() < 44100 * 2 * 3) expected.insert(expected.end(), lap.begin(), lap.end());

  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("loop.dat", file)));
  ASSERT_TRUE(channel.PlayLoop());
  // Stays below the three seconds built above, so the comparison does not run past the end of
  // expected.
  device.Advance(2800);
  EXPECT_EQ(device.RunningThreads(), 1);
  const std::vector<int16_t>& out = device.Captured();
  // Without a lower bound the loop below would also pass on an empty capture.
  ASSERT_GE(out.size(), size_t{44100} * 2 * 2);
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out[i], expected[i]) << "at lap " << i / lap.size();
  }
  const size_t stoppedAt = out.size();
  EXPECT_TRUE(channel.Stop());
  // No time is advanced after Stop, so the thread must be gone by the time the call returns.
  EXPECT_EQ(device.RunningThreads(), 0);
  EXPECT_FALSE(channel.GetWaveOut().HasThread());
  device.Advance(300);
  EXPECT_TRUE(SilentFrom(stoppedAt)) << "a stop is heard at once";
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopsInWaveOut,
                         ::testing::Values(LoopCase{"Wav", 0.67, false}, LoopCase{"WavWithinThePrefill", 0.23, false},
                                           LoopCase{"OggFile", 0.55, true}),
                         [](const auto& info) { return std::string(info.param.what); });

enum class Ending { kStop, kFadeOut, kRelease, kLoadAnother };

// Crosses four endings, six moments and two ways of playing, 48 cases in all. They advance 24.52 s
// together, which has to stay under the 60 s of kept output if rows are added.
TEST_F(WaveOutFixture, StopAndReleaseEndTheThreadFromAnyState) {
  // At 0.8 s the sound is over before the last moment of 1200 ms. The single play is then ended
  // after its thread has already finished by itself, while the loop is still running.
  const std::string path = Write("voice.wav", soundgen::MakeWav(Pattern(0.8, 22050, 1, 9)));
  // One channel serves all the cases, so each Load also starts from the state that the previous
  // ending left behind.
  CSoundChannel channel;
  for (Ending ending : {Ending::kStop, Ending::kFadeOut, Ending::kRelease, Ending::kLoadAnother}) {
    for (double afterMs : {0.0, 5.0, 60.0, 150.0, 450.0, 1200.0}) {
      for (bool loop : {false, true}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(ending) << " after " << afterMs << " ms, loop " << loop);
        ASSERT_TRUE(Load(channel, path));
        ASSERT_TRUE(loop ? channel.PlayLoop() : channel.Play());
        device.Advance(afterMs);
        switch (ending) {
          case Ending::kStop: EXPECT_TRUE(channel.Stop()); break;
          // In this mode the fade must end the thread before it returns, like a stop, since the
          // checks below are the same for all endings.
          case Ending::kFadeOut: EXPECT_TRUE(channel.FadeOut()); break;
          case Ending::kRelease: channel.Release(); break;
          // Loading over a playing sound has to stop the old thread first; the new sound is loaded
          // but not played, so silence is expected here too.
          case Ending::kLoadAnother: ASSERT_TRUE(Load(channel, path)); break;
        }
        EXPECT_EQ(device.RunningThreads(), 0);
        EXPECT_FALSE(channel.GetWaveOut().HasThread());
        // Taken after the ending and before time moves on, so anything still queued would appear
        // behind this offset.
        const size_t from = device.Captured().size();
        device.Advance(200);
        EXPECT_TRUE(SilentFrom(from));
      }
    }
  }
  channel.Release();
  EXPECT_FALSE(channel.GetWaveOut().IsDeviceOpen()) << "a released channel's output is closed";
  // Stops and resets of a player that never played, or has nothing, do nothing harmful.
  CWaveBuffer idle;
  EXPECT_FALSE(idle.Stop());
  idle.Reset();
  idle.Release();
  EXPECT_EQ(device.RunningThreads(), 0);
}

TEST_F(WaveOutFixture, ErrorHistoryLines) {
  // The history is this heading followed by one line for each recorded failure, in the order of
  // the calls.
  const std::string header = SJ("CWaveBufferエラー履歴\n");
  CWaveBuffer player;
  EXPECT_FALSE(player.SetSoundLoader(nullptr));
  EXPECT_EQ(player.GetErrorText(), header + SJ("SetSoundLoader : 無効なデータです\n"));
  // Reset also empties the history: the text compared further down begins with the line from Play
  // and no longer has the one from SetSoundLoader.
  player.Reset();
  EXPECT_EQ(player.Play(), 2);
  EXPECT_EQ(player.GetPlayState(), WAVE_PLAY_IDLE);
  EXPECT_EQ(player.GetNextData(), SOUND_READ_ERROR);
  // The largest 32-bit value stands for no size, so a caller must test for it before calculating
  // with the result.
  EXPECT_EQ(player.DataSize(), 0xFFFFFFFFu);
  host::MmTime time;
  EXPECT_FALSE(player.GetPosition(&time));
  EXPECT_FALSE(player.SetVolume(0xFFFFFFFFu)) << "no output open";
  // The two calls fail at different checks and leave different lines: the null format is reported
  // under SetWFEX, the block size of 0 under CreateBuffer.
  EXPECT_FALSE(player.CreateBuffer(nullptr, kBlock));
  const WAVEFORMATEX format = host::PcmFormat(2, 44100, 16);
  EXPECT_FALSE(player.CreateBuffer(&format, 0));
  // GetPlayState, DataSize and SetVolume were called as well but add no line.
  EXPECT_EQ(player.GetErrorText(),
            header + SJ("Play : 音声がセットされていません\n") + SJ("GetNextData : 音声がセットされていません\n") +
                SJ("GetPosition : デバイスが設定されていません\n") + SJ("SetWFEX : 無効なフォーマットです\n") +
                SJ("CreateBuffer : 無効なブロックサイズです\n"));

  // A source that fails while the thread reads it ends the play with the thread's line.
  CSoundChannel channel;
  ASSERT_TRUE(Load(channel, Write("a.wav", soundgen::MakeWav(Pattern(1.0, 44100, 2)))));
  channel.PlayLoop();
  device.Advance(150);
  channel.GetWaveOut().Lock();  // the thread reads the source only under the player's lock
  channel.Reset();
  channel.GetWaveOut().Unlock();
  // A loop does not end by itself, so finishing under the limit shows that the read error ended
  // it.
  EXPECT_LT(RunUntilEnded(1000), 1000);
  EXPECT_EQ(channel.GetWaveOut().GetErrorText(), header + SJ("PlayThread : 読み込みエラー\n"));
}

TEST_F(WaveOutFixture, WithoutAnOutputNothingLoads) {
  device.Close();
  const std::string path = Write("a.wav", soundgen::MakeWav(Pattern(0.3, 44100, 2)));
  CSoundChannel channel;
  // The output is opened by Load, so a missing device shows up here and not first at Play.
  EXPECT_FALSE(Load(channel, path));
  EXPECT_FALSE(channel.Play());
  EXPECT_EQ(channel.GetWaveOut().GetDeviceErrorText(),
            SJ("オーディオデバイスエラー\n") + "\n" + host::WaveOut::ErrorText(host::MMSYSERR_NODRIVER));
  EXPECT_EQ(device.RunningThreads(), 0);
}

TEST_F(WaveOutFixture, ChannelVolumeAppliesAtEveryPlay) {
  soundgen::Pcm pcm = Pattern(0.5, 44100, 2);
  // With every sample at 10000 the result does not depend on the position: -2000 hundredths of a
  // decibel is a factor of 0.1, which gives 1000.
  for (int16_t& s : pcm.samples) s = 10000;
  const std::string path = Write("flat.wav", soundgen::MakeWav(pcm));
  CSoundChannel channel;
  channel.SetVolume(-2000);  // before the output is open: kept by the channel only
  // The second round shows that the channel passes its volume on to the newly opened output;
  // otherwise that one would play at full level.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Load(channel, path));  // every load opens the output anew
    const size_t start = device.Captured().size();
    channel.Play();
    device.Advance(100);
    EXPECT_EQ(device.Captured()[start], 1000) << "-20 dB on both sides";
    EXPECT_EQ(device.Captured()[start + 1], 1000);
    channel.Stop();
  }
  // One 32-bit value carries both sides, 16 bits each, so full volume sets every bit.
  EXPECT_EQ(WaveOutVolume(0), 0xFFFFFFFFu);
  EXPECT_EQ(WaveOutVolume(-10000), 0u);
}

TEST_F(WaveOutFixture, BothBackEndsPlayOnTheOneMixer) {
  CDirectSound ds;
  ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
  soundgen::Pcm tone = Pattern(1.0, 44100, 2);
  // A constant tone adds the same 1000 wherever it is in its lap, so the check need not know
  // exactly when the stream became audible.
  for (int16_t& s : tone.samples) s = 1000;
  const soundgen::Pcm pattern = Pattern(1.0, 44100, 2, 11);
  CSoundChannel stream;
  CSoundChannel waveOut;
  ASSERT_TRUE(stream.Load(Write("tone.wav", soundgen::MakeWav(tone)), std::string(), 0, CHANNEL_MODE_DIRECTSOUND,
                          ds.GetDirectSound()));
  ASSERT_TRUE(Load(waveOut, Write("pattern.wav", soundgen::MakeWav(pattern))));
  const size_t start = device.Captured().size();
  waveOut.PlayLoop();
  device.Advance(100);
  stream.PlayLoop();
  device.Advance(700);
  const std::vector<int16_t>& out = device.Captured();
  // Once the stream sounds, the output is the sum of both.
  for (size_t i = start + 2 * 44100 * 3 / 10; i < start + 2 * 44100 * 7 / 10; ++i) {
    // The window runs from 300 to 700 ms after the start. The stream starts at 100 ms and gets
    // time to become audible, and the one-second pattern has not yet wrapped, so i - start indexes
    // it directly.
    ASSERT_EQ(out[i], pattern.samples[i - start] + 1000) << "sample " << i - start;
  }
  waveOut.Release();
  stream.Release();
  EXPECT_EQ(device.RunningThreads(), 0);
}

}  // namespace
