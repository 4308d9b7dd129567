// Opening a "SOUNDDATE " archive of 20,000 voices and finding one, against reading the
// same file whole and parsing its index in memory, in the same run. Argument 0: the names
// stored in name order, as a packer writes them; 1: in a shuffled order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "host/Files.h"
#include "sound/SoundLoader.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kEntries = 20000;
constexpr uint32_t kEntryBytes = 64;  // each voice's data; never decoded here

std::string VoiceName(int i) { return "v" + std::to_string(100000 + i) + ".ogg"; }

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The index, then every entry's bytes in index order.
std::string ArchiveBytes(bool shuffled) {
  std::vector<int> voices(kEntries);
  std::iota(voices.begin(), voices.end(), 0);
  if (shuffled) std::shuffle(voices.begin(), voices.end(), std::mt19937(3));
  uint32_t indexEnd = kSoundArchiveHeaderSize;
  for (int i = 0; i < kEntries; ++i) indexEnd += kSoundArchiveRecordHeaderSize + VoiceName(i).size();
  std::string bytes(kSoundArchiveMagic, kSoundArchiveMagicSize);
  PutU32(bytes, kEntries);
  for (int i = 0; i < kEntries; ++i) {
    const std::string name = VoiceName(voices[static_cast<size_t>(i)]);
    PutU32(bytes, indexEnd + static_cast<uint32_t>(i) * kEntryBytes);
    PutU32(bytes, static_cast<uint32_t>(name.size()));
    bytes += name;
  }
  bytes.append(size_t{kEntries} * kEntryBytes, '\x55');
  return bytes;
}

struct Archives {
  testing_support::TempFolder folder;
  std::string paths[2] = {folder.File("voice_b.vbd"), folder.File("shuffled.vbd")};
  Archives() {
    host::WriteFileAtomically(paths[0], ArchiveBytes(false));
    host::WriteFileAtomically(paths[1], ArchiveBytes(true));
  }
};

const std::string& ArchivePath(const benchmark::State& state) {
  static const Archives archives;
  return archives.paths[state.range(0) != 0];
}

void BM_OpenSoundArchive(benchmark::State& state) {
  CSoundLoader loader;
  for (auto _ : state) {
    if (!loader.OpenSoundArchive(ArchivePath(state))) state.SkipWithError("archive refused");
    benchmark::DoNotOptimize(loader.GetEntryCount());
  }
}
BENCHMARK(BM_OpenSoundArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: the whole file read into memory and its index parsed there.
void BM_ReadAndParseInMemory(benchmark::State& state) {
  std::string bytes;
  std::vector<SoundArchiveEntry> index;
  for (auto _ : state) {
    host::ReadWholeFile(ArchivePath(state), bytes);
    if (!ParseSoundArchiveIndex(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                &index)) {
      state.SkipWithError("index refused");
    }
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_ReadAndParseInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The name the game asks for (without the extension) of the last voice.
std::string LastVoice() { return "v" + std::to_string(100000 + kEntries - 1); }

// The first look-up of a name length builds that length's table.
void BM_OpenAndFindFirstVoice(benchmark::State& state) {
  CSoundLoader loader;
  const std::string name = LastVoice();
  uint32_t offset = 0, size = 0;
  for (auto _ : state) {
    loader.OpenSoundArchive(ArchivePath(state));
    loader.FindArchiveEntry(name, &offset, &size);
    benchmark::DoNotOptimize(offset);
  }
  if (size != kEntryBytes) state.SkipWithError("not found");
}
BENCHMARK(BM_OpenAndFindFirstVoice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindLastVoice(benchmark::State& state) {
  CSoundLoader loader;
  loader.OpenSoundArchive(ArchivePath(state));
  const std::string name = LastVoice();
  uint32_t offset = 0, size = 0;
  for (auto _ : state) {
    loader.FindArchiveEntry(name, &offset, &size);
    benchmark::DoNotOptimize(offset);
  }
  if (size != kEntryBytes) state.SkipWithError("not found");
}
BENCHMARK(BM_FindLastVoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
