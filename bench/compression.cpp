// The container's decoders against calling zlib and bzip2 (and memcpy for stored data)
// directly on the same payloads, each with its own allocation of the output, in one run.
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Compression.h"

namespace {

// An 800 x 600 picture-like image: smooth gradients with a little noise.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> pixels(800 * 600 * 4);
  uint32_t seed = 12345;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t x = (i / 4) % 800, y = (i / 4) / 800;
    pixels[i] = static_cast<uint8_t>(x / 4 + ((seed >> 16) & 3));
    pixels[i + 1] = static_cast<uint8_t>(y / 3);
    pixels[i + 2] = static_cast<uint8_t>((x + y) / 6);
    pixels[i + 3] = 255;
  }
  return pixels;
}

const std::vector<uint8_t>& Raw() {
  static const std::vector<uint8_t> raw = Picture();
  return raw;
}

std::vector<uint8_t> Compress(int format) {
  const std::vector<uint8_t>& raw = Raw();
  std::vector<uint8_t> payload;
  if (format == 0) {
    payload = raw;
  } else if (format == 1) {
    uLongf n = compressBound(raw.size());
    payload.resize(n);
    compress2(payload.data(), &n, raw.data(), raw.size(), 9);
    payload.resize(n);
  } else {
    unsigned int n = static_cast<unsigned int>(raw.size() + raw.size() / 100 + 601);
    payload.resize(n);
    BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(payload.data()), &n,
                             reinterpret_cast<char*>(const_cast<uint8_t*>(raw.data())),
                             static_cast<unsigned int>(raw.size()), 9, 0, 0);
    payload.resize(n);
  }
  return payload;
}

const std::vector<uint8_t>& Payload(int format) {
  static const std::vector<uint8_t> payloads[] = {Compress(0), Compress(1), Compress(2)};
  return payloads[format];
}

void Container(int format, CBuffer<uint8_t>& in) {
  const std::vector<uint8_t>& payload = Payload(format);
  const uint32_t unpacked = static_cast<uint32_t>(Raw().size());
  in.Allocate(static_cast<uint32_t>(32 + payload.size()));
  std::memset(in.data, 0, 32);
  for (int i = 0; i < 4; ++i) {
    in.data[i] = static_cast<uint8_t>(static_cast<uint32_t>(format) >> (8 * i));
    in.data[4 + i] = static_cast<uint8_t>(unpacked >> (8 * i));
  }
  std::memcpy(in.data + 32, payload.data(), payload.size());
}

void BM_Container(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  CBuffer<uint8_t> in, out;
  Container(format, in);
  for (auto _ : state) {
    compression::uncompress(in, out);
    benchmark::DoNotOptimize(out.data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Raw().size()));
}

// The library call alone on the payload; the previous block is freed after the new one is
// made, as the container frees the old block of its output.
void DecodeDirectly(int format, void*& previous) {
  const std::vector<uint8_t>& payload = Payload(format);
  const size_t unpacked = Raw().size();
  uint8_t* block = static_cast<uint8_t*>(std::malloc(unpacked));
  bool ok = true;
  if (format == 0) {
    std::memcpy(block, payload.data(), unpacked);
  } else if (format == 1) {
    uLongf n = unpacked;
    ok = uncompress(block, &n, payload.data(), payload.size()) == Z_OK;
  } else {
    unsigned int n = static_cast<unsigned int>(unpacked);
    ok = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(block), &n,
                                    reinterpret_cast<char*>(const_cast<uint8_t*>(payload.data())),
                                    static_cast<unsigned int>(payload.size()), 0, 0) == BZ_OK;
  }
  if (!ok) std::abort();
  benchmark::DoNotOptimize(block);
  std::free(previous);
  previous = block;
}

void BM_Direct(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  void* previous = nullptr;
  for (auto _ : state) DecodeDirectly(format, previous);
  std::free(previous);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Raw().size()));
}

// Both ways in alternation inside one loop, so a busy machine slows both alike; the
// counter is the container's extra time in percent.
void BM_Overhead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int format = static_cast<int>(state.range(0));
  CBuffer<uint8_t> in, out;
  Container(format, in);
  void* previous = nullptr;
  Clock::duration container{}, direct{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    compression::uncompress(in, out);
    benchmark::DoNotOptimize(out.data);
    const auto t1 = Clock::now();
    DecodeDirectly(format, previous);
    const auto t2 = Clock::now();
    container += t1 - t0;
    direct += t2 - t1;
  }
  std::free(previous);
  state.counters["overhead_pct"] = 100.0 * (static_cast<double>(container.count()) / direct.count() - 1.0);
}

// 0 stored, 1 zlib, 2 bzip2; each pair side by side.
BENCHMARK(BM_Container)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Direct)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Container)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Direct)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Container)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overhead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
