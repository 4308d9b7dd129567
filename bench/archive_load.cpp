// Loading a full-screen zlib picture through its archive, against zlib's own uncompress of
// the same stream, in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Files.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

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
    std::string p = "/tmp/corvanel-bench-" + std::to_string(::getpid()) + ".pcd";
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

}  // namespace
