// Opening a "SOUNDDATE " archive of 20,000 voices and finding one, against reading the
// same file whole and parsing its index in memory, in the same run.
#include <benchmark/benchmark.h>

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
std::string ArchiveBytes() {
  uint32_t indexEnd = kSoundArchiveHeaderSize;
  for (int i = 0; i < kEntries; ++i) indexEnd += kSoundArchiveRecordHeaderSize + VoiceName(i).size();
  std::string bytes(kSoundArchiveMagic, kSoundArchiveMagicSize);
  PutU32(bytes, kEntries);
  for (int i = 0; i < kEntries; ++i) {
    const std::string name = VoiceName(i);
    PutU32(bytes, indexEnd + static_cast<uint32_t>(i) * kEntryBytes);
    PutU32(bytes, static_cast<uint32_t>(name.size()));
    bytes += name;
  }
  bytes.append(size_t{kEntries} * kEntryBytes, '\x55');
  return bytes;
}

struct Archive {
  testing_support::TempFolder folder;
  std::string path = folder.File("voice_b.vbd");
  Archive() { host::WriteFileAtomically(path, ArchiveBytes()); }
};

const std::string& ArchivePath() {
  static const Archive archive;
  return archive.path;
}

void BM_OpenSoundArchive(benchmark::State& state) {
  CSoundLoader loader;
  for (auto _ : state) {
    if (!loader.OpenSoundArchive(ArchivePath())) state.SkipWithError("archive refused");
    benchmark::DoNotOptimize(loader.GetEntryCount());
  }
}
BENCHMARK(BM_OpenSoundArchive)->Unit(benchmark::kMillisecond);

// The reference: the whole file read into memory and its index parsed there.
void BM_ReadAndParseInMemory(benchmark::State& state) {
  std::string bytes;
  std::vector<SoundArchiveEntry> index;
  for (auto _ : state) {
    host::ReadWholeFile(ArchivePath(), bytes);
    if (!ParseSoundArchiveIndex(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                &index)) {
      state.SkipWithError("index refused");
    }
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_ReadAndParseInMemory)->Unit(benchmark::kMillisecond);

// The last voice of the index, by the name the game asks for (without the extension).
void BM_FindLastVoice(benchmark::State& state) {
  CSoundLoader loader;
  loader.OpenSoundArchive(ArchivePath());
  const std::string name = "v" + std::to_string(100000 + kEntries - 1);
  uint32_t offset = 0, size = 0;
  for (auto _ : state) {
    loader.FindArchiveEntry(name, &offset, &size);
    benchmark::DoNotOptimize(offset);
  }
  if (size != kEntryBytes) state.SkipWithError("not found");
}
BENCHMARK(BM_FindLastVoice)->Unit(benchmark::kMicrosecond);

}  // namespace
