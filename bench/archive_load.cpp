// Loading a full-screen zlib picture through its archive, against zlib's own uncompress of
// the same stream; and opening a picture archive of 10,000 entries and looking one up,
// against reading the same file whole; all in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Files.h"
#include "tests/support/TempFolder.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

// The archives live in a folder of their own, removed when the program ends.
const testing_support::TempFolder& Folder() {
  static const testing_support::TempFolder folder;
  return folder;
}

// A background with some structure, so the stream is not trivially small.
archives::Picture Background() {
  archives::Picture p;
  p.group = "bg";
  p.item = "a";
  p.width = 800;
  p.height = 600;
  p.rect = RECT{0, 0, 800, 600};
  p.pixels.resize(800 * 600);
  uint32_t s = 12345;
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    s = s * 1103515245u + 12345u;
    const uint32_t x = static_cast<uint32_t>(i % 800), y = static_cast<uint32_t>(i / 800);
    p.pixels[i] = 0xFF000000u | ((x * 255 / 800) << 16) | ((y * 255 / 600) << 8) | ((s >> 24) & 0x1F);
  }
  return p;
}

const std::string& ArchivePath() {
  static const std::string path = [] {
    const std::string p = Folder().File("load.pcd");
    std::vector<uint8_t> bytes;
    archives::BuildImageArchive({Background()}, container::Format::Zlib, bytes);
    host::WriteFileAtomically(p, bytes.data(), bytes.size());
    return p;
  }();
  return path;
}

void BM_ArchiveLoad(benchmark::State& state) {
  CImageArchive archive;
  archive.Open(ArchivePath().c_str());
  CMemImage image;
  for (auto _ : state) {
    image.LoadFromArchive(archive, "bg", "a");
    benchmark::DoNotOptimize(image.GetBits());
  }
}
BENCHMARK(BM_ArchiveLoad)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
  // The very stream the archive holds: its entry's container less the 32-byte header.
  CImageArchive archive;
  archive.Open(ArchivePath().c_str());
  std::string bytes;
  host::ReadWholeFile(ArchivePath(), bytes);
  const ImageEntry& e = archive.Entries()[0];
  const auto* stream = reinterpret_cast<const Bytef*>(bytes.data()) + e.dataOffset + 32;
  const uLong streamSize = e.dataSize - 32;
  std::vector<uint8_t> out(800 * 600 * 4);
  for (auto _ : state) {
    uLongf outSize = out.size();
    uncompress(out.data(), &outSize, stream, streamSize);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

// 1,000 groups of 10 items each, as a character archive would name its faces: tiny
// stored pictures, so that the index is what the file is mostly made of.
constexpr int kGroups = 1000, kItems = 10;

std::string GroupName(int g) { return "chr" + std::to_string(1000 + g); }
std::string ItemName(int i) { return "face" + std::to_string(10 + i); }

const std::string& LargeArchivePath() {
  static const std::string path = [] {
    std::vector<archives::Picture> pictures;
    for (int g = 0; g < kGroups; ++g) {
      for (int i = 0; i < kItems; ++i) {
        archives::Picture p;
        p.group = GroupName(g);
        p.item = ItemName(i);
        p.width = p.height = 1;
        p.rect = RECT{g % 800, i, g % 800 + 1, i + 1};
        p.pixels = {0xFF000000u | static_cast<uint32_t>(g * kItems + i)};
        pictures.push_back(std::move(p));
      }
    }
    std::vector<uint8_t> bytes;
    archives::BuildImageArchive(pictures, container::Format::Stored, bytes);
    const std::string p = Folder().File("large.pcd");
    host::WriteFileAtomically(p, bytes.data(), bytes.size());
    return p;
  }();
  return path;
}

void BM_OpenLargeArchive(benchmark::State& state) {
  CImageArchive archive;
  for (auto _ : state) {
    if (!archive.Open(LargeArchivePath().c_str())) state.SkipWithError("archive refused");
    benchmark::DoNotOptimize(archive.GetEntryCount());
  }
}
BENCHMARK(BM_OpenLargeArchive)->Unit(benchmark::kMillisecond);

// The reference: the same file read whole into memory.
void BM_ReadLargeArchiveWhole(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    host::ReadWholeFile(LargeArchivePath(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadLargeArchiveWhole)->Unit(benchmark::kMillisecond);

// The placement of the last picture of the index: the worst case of a scan.
void BM_LookUpLastPicture(benchmark::State& state) {
  CImageArchive archive;
  archive.Open(LargeArchivePath().c_str());
  const std::string group = GroupName(kGroups - 1), item = ItemName(kItems - 1);
  RECT r{};
  for (auto _ : state) {
    archive.GetRect(&r, group.c_str(), item.c_str());
    benchmark::DoNotOptimize(r);
  }
  if (r.right == 0) state.SkipWithError("not found");
}
BENCHMARK(BM_LookUpLastPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
