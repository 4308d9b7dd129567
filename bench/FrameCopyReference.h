#pragma once
// The reference the whole-frame benchmarks are read against: one copy of an 800 x 600
// frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

inline void BM_CopyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(800 * 600, 0xFF203040u), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
}
BENCHMARK(BM_CopyFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
