// The waveOut output of the host layer: blocks queued on the mixer of the audio device.
#include <gtest/gtest.h>

#include <vector>

#include "host/Audio.h"
#include "host/WaveOut.h"
#include "tests/support/TestSupport.h"

namespace {

using host::WaveHeader;
using host::WaveOut;

// A block of 16-bit samples start, start + 1, ...
struct Block {
  // The parameter hides the member of the same name, hence this-> in the body. The header points
  // into the vector's storage, so the vector must not be resized, and the header of a copied Block
  // would still point at the original's samples.
  Block(size_t samples, int16_t start) : samples(samples) {
    for (size_t i = 0; i < samples; ++i) this->samples[i] = static_cast<int16_t>(start + i);
    header.data = reinterpret_cast<uint8_t*>(this->samples.data());
    header.bufferLength = static_cast<uint32_t>(samples * 2);
  }
  std::vector<int16_t> samples;
  WaveHeader header;
};

struct QueueFixture : ::testing::Test {
  QueueFixture() : scoped(device) {}
  void SetUp() override { ASSERT_TRUE(device.Open()); }

  // Pulls frames straight from the mixer without the device's clock, so a test decides to the
  // frame how far the queue has moved. A frame is two samples, left then right.
  std::vector<int16_t> Render(uint32_t frames) {
    std::vector<int16_t> out(size_t{frames} * 2);
    device.Mixer()->Render(out.data(), frames);
    return out;
  }
  uint32_t Position(WaveOut& out, uint32_t type = host::TIME_BYTES) {
    host::MmTime time;
    // The type is an input: it selects the unit in which the position is returned.
    time.type = type;
    EXPECT_EQ(out.GetPosition(&time), host::MMSYSERR_NOERROR);
    return time.value;
  }

  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped;
};

TEST_F(QueueFixture, BlocksPlayInTheirOrderAndComeBackDone) {
  std::unique_ptr<WaveOut> out;
  ASSERT_EQ(WaveOut::Open(&out, host::WAVE_MAPPER, host::PcmFormat(2, 44100, 16)), host::MMSYSERR_NOERROR);
  Block a(200, 1000);  // 100 frames
  Block b(100, -500);  // 50 frames
  // A header must be prepared before it can be queued.
  EXPECT_EQ(out->Write(&a.header), host::WAVERR_UNPREPARED);
  ASSERT_EQ(out->PrepareHeader(&a.header), host::MMSYSERR_NOERROR);
  ASSERT_EQ(out->PrepareHeader(&b.header), host::MMSYSERR_NOERROR);
  ASSERT_EQ(out->Write(&a.header), host::MMSYSERR_NOERROR);
  ASSERT_EQ(out->Write(&b.header), host::MMSYSERR_NOERROR);
  EXPECT_EQ(a.header.flags, host::WHDR_PREPARED | host::WHDR_INQUEUE);
  EXPECT_EQ(out->UnprepareHeader(&a.header), host::WAVERR_STILLPLAYING);
  // The queue's bytes are a copy: what the owner writes after queueing is not heard.
  a.samples[0] = 7;

  // 120 frames are 240 samples: all 200 of a, then the first 40 of b in the same render call, with
  // no gap at the seam.
  std::vector<int16_t> first = Render(120);
  // Compared with a freshly built block, because a's own first sample has just been overwritten
  // with 7.
  EXPECT_EQ(std::vector<int16_t>(first.begin(), first.begin() + 200), std::vector<int16_t>(Block(200, 1000).samples));
  EXPECT_EQ(std::vector<int16_t>(first.begin() + 200, first.end()),
            std::vector<int16_t>(b.samples.begin(), b.samples.begin() + 40));
  EXPECT_EQ(a.header.flags, host::WHDR_PREPARED | host::WHDR_DONE);
  EXPECT_EQ(b.header.flags, host::WHDR_PREPARED | host::WHDR_INQUEUE);
  EXPECT_EQ(Position(*out), 120u * 4);
  EXPECT_EQ(Position(*out, host::TIME_SAMPLES), 120u);
  // 480 * 1000 / 176400 is 2.72, cut to 2.
  EXPECT_EQ(Position(*out, host::TIME_MS), 2u);  // 480 bytes at 176,400 a second

  // b has 30 frames left, which are 60 samples; the other 70 frames must be silence.
  std::vector<int16_t> second = Render(100);
  EXPECT_EQ(std::vector<int16_t>(second.begin(), second.begin() + 60),
            std::vector<int16_t>(b.samples.begin() + 40, b.samples.end()));
  for (size_t i = 60; i < second.size(); ++i) ASSERT_EQ(second[i], 0);
  EXPECT_EQ(b.header.flags, host::WHDR_PREPARED | host::WHDR_DONE);
  // 150 frames were queued in total, while 220 were rendered: silence does not move the position.
  EXPECT_EQ(Position(*out), 150u * 4) << "an empty queue stands still";
  EXPECT_EQ(out->UnprepareHeader(&a.header), host::MMSYSERR_NOERROR);
  // Unpreparing clears only the prepared flag; the mark that the block was played stays.
  EXPECT_EQ(a.header.flags, host::WHDR_DONE);

  // A reset returns what is queued and starts the position again.
  ASSERT_EQ(out->Write(&b.header), host::MMSYSERR_NOERROR);
  // b was still prepared and could be queued again as it was. Ten of its 50 frames play, so the
  // reset comes in the middle of the block.
  Render(10);
  ASSERT_EQ(out->Reset(), host::MMSYSERR_NOERROR);
  EXPECT_EQ(b.header.flags, host::WHDR_PREPARED | host::WHDR_DONE);
  EXPECT_EQ(Position(*out), 0u);
  // The 40 frames of b that were cut off must not be heard after the reset.
  const std::vector<int16_t> after = Render(50);
  for (int16_t s : after) ASSERT_EQ(s, 0);
}

TEST_F(QueueFixture, EachBlockPlaysInItsOwnFormatAndVolumePerSide) {
  // 8-bit mono: one sample on both sides, scaled to 16 bits.
  std::unique_ptr<WaveOut> out;
  ASSERT_EQ(WaveOut::Open(&out, host::WAVE_MAPPER, host::PcmFormat(1, 44100, 8)), host::MMSYSERR_NOERROR);
  std::vector<uint8_t> bytes = {128, 200, 0, 255};
  WaveHeader header;
  header.data = bytes.data();
  header.bufferLength = 4;
  out->PrepareHeader(&header);
  // The low 16 bits are the left side and the high 16 bits the right.
  out->SetVolume(0x0000FFFFu);  // left full, right silent
  out->Write(&header);
  // The samples come in pairs of left and right. The left is (byte - 128) * 256: 200 gives 72 *
  // 256 and 0 gives -128 * 256.
  EXPECT_EQ(Render(4), (std::vector<int16_t>{0, 0, 72 * 256, 0, -128 * 256, 0, 127 * 256, 0}));

  // Half the rate: each frame lasts two output frames, and the position counts the
  // source's bytes.
  std::unique_ptr<WaveOut> slow;
  ASSERT_EQ(WaveOut::Open(&slow, 0, host::PcmFormat(1, 22050, 16)), host::MMSYSERR_NOERROR);
  Block block(100, 10);
  slow->PrepareHeader(&block.header);
  slow->Write(&block.header);
  // 50 output frames use up 25 source frames. The first output is still open on the same mixer,
  // but its four frames have been played, so it adds nothing to the sum.
  const std::vector<int16_t> rendered = Render(50);
  EXPECT_EQ(rendered[0], 10);
  // Index 2 is the left side of the second output frame, half a source frame in, so the value is
  // 10.5 before rounding.
  EXPECT_EQ(rendered[2], 10) << "halfway between 10 and 11, rounded to even";
  EXPECT_EQ(rendered[4], 11);
  EXPECT_EQ(rendered[6], 12) << "halfway between 11 and 12";
  EXPECT_EQ(Position(*slow), 25u * 2);
}

TEST_F(QueueFixture, OpeningNeedsTheOutputAPlayableFormatAndAKnownDevice) {
  std::unique_ptr<WaveOut> out;
  EXPECT_EQ(WaveOut::DeviceCount(), 1u);
  host::WaveFormat adpcm = host::PcmFormat(2, 44100, 16);
  adpcm.formatTag = 2;
  EXPECT_EQ(WaveOut::Open(&out, host::WAVE_MAPPER, adpcm), host::WAVERR_BADFORMAT);
  // There is one device, so its only index is 0 and 3 is refused.
  EXPECT_EQ(WaveOut::Open(&out, 3, host::PcmFormat(2, 44100, 16)), host::MMSYSERR_BADDEVICEID);
  // A failed open leaves the caller's pointer empty.
  EXPECT_EQ(out, nullptr);

  // An output closed with a block queued gives it back and leaves the mixer.
  ASSERT_EQ(WaveOut::Open(&out, host::WAVE_MAPPER, host::PcmFormat(2, 44100, 16)), host::MMSYSERR_NOERROR);
  EXPECT_EQ(device.Mixer()->BufferCount(), 1u);
  Block block(64, 1);
  out->PrepareHeader(&block.header);
  out->Write(&block.header);
  // Nothing has been rendered since the write, so the block comes back marked done without having
  // been heard. Closing writes to the header, so the header must outlive the output.
  out.reset();
  EXPECT_EQ(block.header.flags, host::WHDR_PREPARED | host::WHDR_DONE);
  EXPECT_EQ(device.Mixer()->BufferCount(), 0u);

  device.Close();
  // The count follows the audio device: while it is closed there is no output to open, and the
  // error is a missing driver, not a bad id.
  EXPECT_EQ(WaveOut::DeviceCount(), 0u);
  EXPECT_EQ(WaveOut::Open(&out, host::WAVE_MAPPER, host::PcmFormat(2, 44100, 16)), host::MMSYSERR_NODRIVER);
  EXPECT_NE(WaveOut::ErrorText(host::MMSYSERR_NODRIVER), WaveOut::ErrorText(host::WAVERR_BADFORMAT));
}

}  // namespace
