/*
 * Checks the WAV reader, the two Ogg Vorbis decoders and the loader that chooses between them. WAV
 * input is assembled chunk by chunk from small byte builders, so a header can be made to lie,
 * while Ogg input is encoded once per test by the fixture. The tests then read in steps until the
 * result is no longer SOUND_READ_MORE and compare the bytes. They rely on one contract throughout:
 * a read that returns SOUND_READ_END may still carry bytes, and it rewinds the source, so the next
 * read begins a new pass.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "sound/OggFile.h"
#include "sound/OggMemory.h"
#include "sound/SoundLoader.h"
#include "sound/WaveFile.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using sound_test::Pattern;

// RIFF numbers are little-endian, so the low byte goes first: 0x0102 becomes 02 01 00 00.
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The low two bytes come first in U32, so cutting there gives the 16-bit form.
std::string U16(uint32_t v) { return U32(v).substr(0, 2); }

// The default for claimed means the true body size; another value lets the header lie about it. An
// odd body gets a pad byte that the size doesn't count, as RIFF requires: "odd" is stored as size
// 3 followed by four bytes.
std::string Chunk(const std::string& id, const std::string& body, uint32_t claimed = 0xFFFFFFFF) {
  std::string out = id + U32(claimed == 0xFFFFFFFF ? static_cast<uint32_t>(body.size()) : claimed) + body;
  if (body.size() & 1) out.push_back('\0');
  return out;
}

// Builds the 16-byte PCM format body, with extra zero bytes after it for longer variants.
// Alignment and byte rate are derived, so 2 channels of 16 bits at 8000 give 4 and 32000; a case
// that needs them inconsistent has to spell out its own body.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int extra = 0) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  std::string body = U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
  if (extra) body += std::string(static_cast<size_t>(extra), '\0');
  return Chunk("fmt ", body);
}

// The RIFF size counts the WAVE tag, hence the 4, but not the eight bytes before it.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// Reads everything up to the end; the result codes of the reads in *results.
std::string ReadAll(CWaveFile& wav, uint32_t step, std::vector<SoundReadResult>* results) {
  std::string out;
  std::vector<uint8_t> buf(step);
  // The bound turns a reader that never ends into a failed expectation instead of a hang.
  for (int guard = 0; guard < 100000; ++guard) {
    uint32_t got = 0;
    const SoundReadResult r = wav.Read(buf.data(), step, &got);
    results->push_back(r);
    // Appended before the result is tested, because the ending read can deliver the last bytes.
    out.append(reinterpret_cast<char*>(buf.data()), got);
    if (r != SOUND_READ_MORE) break;
  }
  return out;
}

struct WavCase {
  uint16_t bits;
  uint16_t channels;
  uint32_t rate;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, DeliversTheDataChunkThenEndsAndStartsOver) {
  const WavCase c = GetParam();
  const soundgen::Pcm pcm = Pattern(0.37, c.rate, c.channels);
  const std::string file = soundgen::MakeWav(pcm, c.bits);
  // The samples begin after 44 bytes: 12 of RIFF header, 24 of fmt chunk and 8 of data chunk
  // header.
  const std::string data = file.substr(44, pcm.samples.size() * (c.bits / 8));

  testing_support::TempFolder temp;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Open
  // reads them.
  std::ofstream(temp.File("a.wav"), std::ios::binary) << file;
  CWaveFile fromFile;
  CWaveFile fromMemory;
  ASSERT_TRUE(fromFile.Open(temp.File("a.wav")));
  ASSERT_TRUE(fromMemory.Open(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size())));
  for (CWaveFile* wav : {&fromFile, &fromMemory}) {
    const WAVEFORMATEX& f = *wav->GetFormat();
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.samplesPerSec, c.rate);
    EXPECT_EQ(f.bitsPerSample, c.bits);
    std::vector<SoundReadResult> results;
    // 999 is no multiple of a 2-byte or 4-byte frame, so requests don't line up with the frames of
    // those formats.
    EXPECT_EQ(ReadAll(*wav, 999, &results), data);
    EXPECT_EQ(results.back(), SOUND_READ_END);
    // The end rewound it: the next read starts at the first byte.
    uint8_t first[8] = {};
    uint32_t got = 0;
    EXPECT_EQ(wav->Read(first, 8, &got), SOUND_READ_MORE);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first), got), data.substr(0, 8));
  }
}

// The combinations cover frames of 1, 2 and 4 bytes.
INSTANTIATE_TEST_SUITE_P(Formats, WavFormats,
                         ::testing::Values(WavCase{8, 1, 11025}, WavCase{8, 2, 8000}, WavCase{16, 1, 22050},
                                           WavCase{16, 2, 44100}, WavCase{16, 2, 48000}, WavCase{16, 1, 7350}));

// The end is reported together with the last bytes, not by an extra empty read. A caller must
// therefore use the byte count before acting on the result.
TEST(WaveFile, ReadOfExactlyTheDataSizeEndsWithAllBytes) {
  const std::string samples(400, '\x11');
  const std::string file = Riff(Fmt(1, 2, 8000, 16) + Chunk("data", samples));
  CWaveFile wav;
  ASSERT_TRUE(wav.Open(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size())));
  std::vector<uint8_t> buf(400);
  uint32_t got = 0;
  EXPECT_EQ(wav.Read(buf.data(), 400, &got), SOUND_READ_END);
  EXPECT_EQ(got, 400u);
}

struct LayoutCase {
  const char* what;
  std::string file;
  std::string data;  // what must be delivered
};

TEST(WaveFile, ChunkLayoutsAreFoundAndOnlyTheDataIsDelivered) {
  const std::string samples = "ABCDEFGHIJKLMNOP";
  // The odd-sized junk chunk checks that the pad byte is skipped; without that, the search for fmt
  // would start one byte early. The truncated case writes its data header by hand, claiming 100000
  // bytes where 16 follow.
  const std::vector<LayoutCase> cases = {
      {"list after data", Riff(Fmt(1, 1, 8000, 16) + Chunk("data", samples) + Chunk("LIST", "INFOabc")), samples},
      {"odd chunk before fmt", Riff(Chunk("junk", "odd") + Fmt(1, 1, 8000, 16) + Chunk("data", samples)), samples},
      {"data before fmt", Riff(Chunk("data", samples) + Fmt(1, 1, 8000, 16)), samples},
      {"fmt of 18 bytes", Riff(Fmt(1, 1, 8000, 16, 2) + Chunk("data", samples)), samples},
      // A data chunk claiming more than the file holds ends where the file does.
      {"truncated data", Riff(Fmt(1, 1, 8000, 16) + "data" + U32(100000) + samples), samples},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    CWaveFile wav;
    ASSERT_TRUE(wav.Open(reinterpret_cast<const uint8_t*>(c.file.data()), static_cast<int32_t>(c.file.size())));
    std::vector<SoundReadResult> results;
    EXPECT_EQ(ReadAll(wav, 5, &results), c.data);
    EXPECT_EQ(results.back(), SOUND_READ_END);
    // Sixteen bytes at five a read need at least four reads; the limit catches a reader that
    // crawls or returns empty reads before ending.
    EXPECT_LT(results.size(), 10u);
  }
}

// The size is the data chunk's own; the reads deliver whole sample frames only, so that
// every pass of a loop starts on a frame.
TEST(WaveFile, DataSizeIsTheChunksAndReadsStopAtTheLastWholeFrame) {
  const struct {
    uint16_t channels;
    uint16_t bits;
    uint32_t chunkBytes;
    // The chunk size rounded down to whole frames: 103 bytes of 4-byte frames give 100, and 3
    // bytes give none.
    uint32_t delivered;
  } cases[] = {
      {1, 16, 101, 100}, {2, 16, 101, 100}, {2, 16, 103, 100}, {1, 8, 101, 101}, {2, 16, 3, 0}, {1, 16, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " x " << c.bits << " bits, " << c.chunkBytes << " bytes");
    std::string samples(c.chunkBytes, '\0');
    // Neighbouring bytes differ, so a pass that starts or stops at the wrong offset shows up in
    // the comparison.
    for (uint32_t i = 0; i < c.chunkBytes; ++i) samples[i] = static_cast<char>(i + 1);
    const std::string file = Riff(Fmt(1, c.channels, 8000, c.bits) + Chunk("data", samples));
    CWaveFile wav;
    ASSERT_TRUE(wav.Open(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size())));
    EXPECT_EQ(wav.DataSize(), c.chunkBytes);
    // Both passes use the same reader, so the second works only if the first one's end rewound it
    // past the leftover bytes too.
    for (uint32_t step : {999u, 7u}) {
      std::vector<SoundReadResult> results;
      EXPECT_EQ(ReadAll(wav, step, &results), samples.substr(0, c.delivered)) << "step " << step;
      EXPECT_EQ(results.back(), SOUND_READ_END) << "step " << step;
    }
  }
}

TEST(WaveFile, DamagedFilesAreRefused) {
  const std::string samples(64, '\x22');
  // Each entry breaks one thing that Open has to check. The chunk claiming 0xFFFFFFF0 bytes would
  // wrap a 32-bit position if its size were simply added, and the last entry states an alignment
  // of 3 where two 16-bit channels need 4.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty header", "RIF"},
      {"not RIFF", "RIFX" + U32(40) + "WAVE" + Fmt(1, 1, 8000, 16) + Chunk("data", samples)},
      {"not WAVE", "RIFF" + U32(40) + "AVI " + Fmt(1, 1, 8000, 16) + Chunk("data", samples)},
      {"no fmt", Riff(Chunk("data", samples))},
      {"fmt too short", Riff(Chunk("fmt ", std::string(14, '\x01')) + Chunk("data", samples))},
      {"fmt past the end", Riff(Chunk("fmt ", std::string(8, '\x01'), 5000))},
      {"no data", Riff(Fmt(1, 1, 8000, 16))},
      {"ADPCM", Riff(Fmt(2, 1, 8000, 4) + Chunk("data", samples))},
      {"six channels", Riff(Fmt(1, 6, 8000, 16) + Chunk("data", samples))},
      {"24 bits", Riff(Fmt(1, 2, 8000, 24) + Chunk("data", samples))},
      {"rate 0", Riff(Fmt(1, 2, 0, 16) + Chunk("data", samples))},
      {"huge chunk before data", Riff(Fmt(1, 1, 8000, 16) + Chunk("big ", "", 0xFFFFFFF0u) + Chunk("data", samples))},
      {"bad block alignment", Riff(Chunk("fmt ", U16(1) + U16(2) + U32(8000) + U32(32000) + U16(3) + U16(16)) +
                                   Chunk("data", samples))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CWaveFile wav;
    EXPECT_FALSE(wav.Open(reinterpret_cast<const uint8_t*>(c.second.data()), static_cast<int32_t>(c.second.size())));
    // Starts at 1 so that the zero expected below proves Read sets the count even when it fails.
    uint32_t got = 1;
    uint8_t buf[4];
    EXPECT_EQ(wav.Read(buf, 4, &got), SOUND_READ_ERROR);
    EXPECT_EQ(got, 0u);
  }
  CWaveFile wav;
  EXPECT_FALSE(wav.Open(nullptr, 10));
  EXPECT_FALSE(wav.Open("/nonexistent/file.wav"));
}

// ---- Ogg Vorbis ----

struct OggFixture : ::testing::Test {
  // A fatal failure here makes GoogleTest skip the test body, so the tests can take a non-empty
  // stream for granted.
  void SetUp() override {
    pcm = Pattern(1.3, 44100, 2, 7);
    // A quarter of the amplitude leaves the lossy codec headroom before 16-bit samples would clip.
    for (int16_t& s : pcm.samples) s = static_cast<int16_t>(s / 4);
    ogg = soundgen::EncodeOggVorbis(pcm, 0.4f);
    ASSERT_FALSE(ogg.empty());
    path = temp.File("music.dat");
    std::ofstream(path, std::ios::binary) << ogg;
  }

  // One pass through either decoder, up to and including the read that ends it. The result of that
  // read goes to *last; if it is still SOUND_READ_MORE, the loop bound was hit.
  template <typename Decoder>
  std::string DecodePass(Decoder& d, uint32_t step, SoundReadResult* last) {
    std::string out;
    std::vector<uint8_t> buf(step);
    for (int guard = 0; guard < 100000; ++guard) {
      uint32_t got = 0;
      *last = d.Read(buf.data(), step, &got);
      out.append(reinterpret_cast<char*>(buf.data()), got);
      if (*last != SOUND_READ_MORE) break;
    }
    return out;
  }

  // GoogleTest builds a new fixture for each test, so files written by one are not seen by
  // another.
  testing_support::TempFolder temp;
  soundgen::Pcm pcm;
  std::string ogg;
  std::string path;
};

TEST_F(OggFixture, MemoryStreamDeliversEveryFrameAndStartsOverAtTheEnd) {
  COggMemory d;
  ASSERT_TRUE(d.Open(reinterpret_cast<const uint8_t*>(ogg.data()), static_cast<uint32_t>(ogg.size())));
  EXPECT_EQ(d.GetWAVEFORMATEX()->channels, 2);
  // 44100 frames of 4 bytes each.
  EXPECT_EQ(d.GetWAVEFORMATEX()->avgBytesPerSec, 176400u);
  SoundReadResult last;
  const std::string first = DecodePass(d, 8192, &last);
  EXPECT_EQ(last, SOUND_READ_END);
  // Vorbis doesn't return the same sample values, so only the length is compared with the source:
  // 57330 frames of 4 bytes make 229320.
  EXPECT_EQ(first.size(), pcm.samples.size() * 2);
  // Compared inside EXPECT_TRUE so that a failure doesn't print both buffers.
  EXPECT_TRUE(DecodePass(d, 8192, &last) == first);
}

TEST_F(OggFixture, FileDecoderKeepsTheLastPageAndLoopsExactly) {
  // The memory decoder supplies the expected bytes, since the original samples can't be matched
  // exactly after lossy coding.
  COggMemory reference;
  ASSERT_TRUE(reference.Open(reinterpret_cast<const uint8_t*>(ogg.data()), static_cast<uint32_t>(ogg.size())));
  SoundReadResult last;
  const std::string expected = DecodePass(reference, 8192, &last);

  COggFile d;
  ASSERT_TRUE(d.Open(path));
  EXPECT_EQ(d.GetLengthMs(), 1300);
  const std::string first = DecodePass(d, 8192, &last);
  EXPECT_EQ(last, SOUND_READ_END);
  EXPECT_EQ(first.size(), expected.size());
  EXPECT_TRUE(first == expected);
  EXPECT_TRUE(DecodePass(d, 8192, &last) == expected) << "the second pass starts at the first sample";
}

TEST_F(OggFixture, OddRequestOnStereoGivesWholeFramesAndZeroFillsTheRest) {
  COggFile d;
  ASSERT_TRUE(d.Open(path));
  // Filled with a nonzero byte, so zeros after the delivered part must come from the decoder.
  std::vector<uint8_t> buf(1001, 0xAA);
  uint32_t got = 0;
  EXPECT_EQ(d.Read(buf.data(), 1001, &got), SOUND_READ_MORE);
  EXPECT_EQ(got % 4, 0u);
  // 1001 bytes hold 250 whole frames and one byte over; one frame less is accepted too.
  EXPECT_GE(got, 996u);
  for (uint32_t i = got; i < 1001; ++i) EXPECT_EQ(buf[i], 0);
}

TEST_F(OggFixture, DamagedStreamsAreRefused) {
  // 58 bytes are exactly the first Ogg page: a 27-byte header, one segment length and the 30-byte
  // Vorbis identification packet.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage", std::string(500, 'x')},
      {"only the first page", ogg.substr(0, 58)},
      {"capture pattern only", "OggS" + std::string(60, '\0')},
      {"headers cut short", ogg.substr(0, ogg.size() > 4000 ? 3000 : ogg.size() / 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    COggMemory d;
    if (d.Open(reinterpret_cast<const uint8_t*>(c.second.data()), static_cast<uint32_t>(c.second.size()))) {
      // Some cut streams still open; reading must stay in bounds and end.
      SoundReadResult last;
      DecodePass(d, 4096, &last);
      EXPECT_NE(last, SOUND_READ_MORE);
    }
  }
  COggMemory d;
  EXPECT_FALSE(d.Open(reinterpret_cast<const uint8_t*>("garbage!"), 8));
  EXPECT_FALSE(d.Open(nullptr, 8));
  COggFile f;
  EXPECT_FALSE(f.Open(temp.File("missing.ogg")));
}

TEST_F(OggFixture, StreamWithoutSamplesEndsAtOnceEveryTime) {
  // Encoding no samples gives a stream made of headers alone, which is valid and must open.
  soundgen::Pcm none;
  none.rate = 22050;
  none.channels = 1;
  const std::string empty = soundgen::EncodeOggVorbis(none, 0.3f);
  ASSERT_FALSE(empty.empty());
  std::ofstream(temp.File("empty.dat"), std::ios::binary) << empty;
  COggFile fromFile;
  COggMemory fromMemory;
  ASSERT_TRUE(fromFile.Open(temp.File("empty.dat")));
  ASSERT_TRUE(fromMemory.Open(reinterpret_cast<const uint8_t*>(empty.data()), static_cast<uint32_t>(empty.size())));
  std::vector<uint8_t> buf(4096);
  // Repeated because a looping player comes back after each end; the rewind has to land after the
  // headers on later passes as well.
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    uint32_t got = 1;
    EXPECT_EQ(fromFile.Read(buf.data(), 4096, &got), SOUND_READ_END) << "a sound that never ends";
    EXPECT_EQ(got, 0u);
    got = 1;
    EXPECT_EQ(fromMemory.Read(buf.data(), 4096, &got), SOUND_READ_END) << "the headers read as sound";
    EXPECT_EQ(got, 0u);
  }
}

TEST_F(OggFixture, LoaderTellsTheFormatByContent) {
  const std::string wav = soundgen::MakeWav(Pattern(0.1, 22050, 1), 16);
  std::ofstream(temp.File("effect.dat"), std::ios::binary) << wav;
  std::ofstream(temp.File("nothing.dat"), std::ios::binary) << std::string(100, 'z');
  // One loader is used for the whole sequence, so each load also has to replace what the previous
  // one left. The files share the extension .dat, which leaves only their content to go by.
  CSoundLoader loader;
  EXPECT_TRUE(loader.LoadSound(temp.File("effect.dat")));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_WAV_FILE);
  EXPECT_TRUE(loader.LoadSound(path));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_OGG_FILE);
  EXPECT_FALSE(loader.LoadSound(temp.File("nothing.dat")));
  // The failed load follows a successful one: kind, size and format must no longer describe the
  // earlier stream.
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_NONE);
  EXPECT_EQ(loader.DataSize(), 0xFFFFFFFFu);
  EXPECT_EQ(loader.GetWAVEFORMATEX(), nullptr);
  EXPECT_TRUE(loader.LoadSound(reinterpret_cast<const uint8_t*>(wav.data()), static_cast<int32_t>(wav.size())));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_WAV_MEMORY);
  EXPECT_TRUE(loader.LoadSound(reinterpret_cast<const uint8_t*>(ogg.data()), static_cast<int32_t>(ogg.size())));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_OGG_MEMORY);
  // The decoded size, not the compressed one: 1300 ms at 176.4 bytes per ms is 229320, written in
  // tenths to stay in integers.
  EXPECT_EQ(loader.DataSize(), 1300u * 1764u / 10u);
}

}  // namespace
