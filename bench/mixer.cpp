// Mixing four streams for one second of 44,100 Hz stereo output, in periods of 512 frames
// as the sound card takes them, against a memcpy of the streams' bytes for that second;
// the same four sounds as waveOut outputs fed with blocks of a tenth of a second.
// core_percent: the share of one core that mixing in real time costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/Audio.h"
#include "host/WaveOut.h"

namespace {

// Music, voice, effect and system sound as the game plays them: one-second rings.
const host::WaveFormat kFormats[] = {host::PcmFormat(2, 44100, 16), host::PcmFormat(1, 22050, 16),
                                     host::PcmFormat(1, 11025, 8), host::PcmFormat(2, 48000, 16)};

size_t StreamBytesPerSecond() {
  size_t total = 0;
  for (const host::WaveFormat& f : kFormats) total += f.avgBytesPerSec;
  return total;
}

void SetRate(benchmark::State& state) {
  // Seconds of audio per second: inverted, the time per second of audio, in percent.
  state.counters["core_percent"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * StreamBytesPerSecond()));
}

void BM_MixFourStreams(benchmark::State& state) {
  auto mixer = host::AudioMixer::Create(512);
  std::vector<std::unique_ptr<host::AudioBuffer>> buffers;
  for (const host::WaveFormat& f : kFormats) {
    auto b = mixer->CreateBuffer(f, f.avgBytesPerSec);
    uint8_t* p1;
    uint8_t* p2;
    uint32_t l1;
    uint32_t l2;
    b->Lock(0, b->Size(), &p1, &l1, &p2, &l2);
    for (uint32_t i = 0; i < l1; ++i) p1[i] = static_cast<uint8_t>(i * 37 + 11);
    b->Unlock(p1, l1, p2, l2);
    b->SetVolume(-600);
    b->Play(true);
    buffers.push_back(std::move(b));
  }
  std::vector<int16_t> out(512 * 2);
  for (auto _ : state) {
    for (uint32_t done = 0; done < 44100; done += 512) mixer->Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  SetRate(state);
}
BENCHMARK(BM_MixFourStreams);

void BM_MixFourWaveOutQueues(benchmark::State& state) {
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped(device);
  device.Open();
  struct Output {
    std::unique_ptr<host::WaveOut> out;
    std::vector<uint8_t> data[4];
    host::WaveHeader headers[4];
  };
  std::vector<std::unique_ptr<Output>> outputs;
  for (const host::WaveFormat& f : kFormats) {
    auto o = std::make_unique<Output>();
    host::WaveOut::Open(&o->out, host::WAVE_MAPPER, f);
    o->out->SetVolume(0x80008000u);
    for (int i = 0; i < 4; ++i) {
      const uint32_t block = f.avgBytesPerSec / 10 - f.avgBytesPerSec / 10 % f.blockAlign;
      o->data[i].resize(block);
      for (uint32_t b = 0; b < block; ++b) o->data[i][b] = static_cast<uint8_t>(b * 37 + 11);
      o->headers[i].data = o->data[i].data();
      o->headers[i].bufferLength = block;
      o->out->PrepareHeader(&o->headers[i]);
      o->out->Write(&o->headers[i]);
    }
    outputs.push_back(std::move(o));
  }
  std::vector<int16_t> out(512 * 2);
  for (auto _ : state) {
    for (uint32_t done = 0; done < 44100; done += 512) {
      device.Mixer()->Render(out.data(), 512);
      // What a play thread does: every block that came back is queued again.
      for (auto& o : outputs) {
        for (host::WaveHeader& h : o->headers) {
          if (h.flags & host::WHDR_DONE) o->out->Write(&h);
        }
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  SetRate(state);
}
BENCHMARK(BM_MixFourWaveOutQueues);

void BM_MemcpyReference(benchmark::State& state) {
  const size_t bytes = StreamBytesPerSecond();
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  SetRate(state);
}
BENCHMARK(BM_MemcpyReference);

}  // namespace
