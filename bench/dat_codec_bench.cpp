// Speed of the .dat transform over a full buffer, against copying the same bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "figures.h"
#include "mission/dat_codec.h"

namespace {

void BM_ScrambleDatBuffer(benchmark::State& state) {
  vog::DatBuffer.assign(vog::DatBufferCapacity, 0x21);
  vog::DatSize = static_cast<std::int64_t>(vog::DatBufferCapacity);
  for (auto _ : state) {
    vog::ScrambleDatBuffer();
    benchmark::DoNotOptimize(vog::DatBuffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(vog::DatBufferCapacity));
}
BENCHMARK(BM_ScrambleDatBuffer);

void BM_MemcpyDatBuffer(benchmark::State& state) {
  std::vector<std::uint8_t> from(vog::DatBufferCapacity, 0x21);
  std::vector<std::uint8_t> to(vog::DatBufferCapacity, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(vog::DatBufferCapacity));
}
BENCHMARK(BM_MemcpyDatBuffer);

const int kFigures = vog::bench::AddFigures({{.label = "scramble 5,120,000 bytes vs memcpy",
                                              .measured = "BM_ScrambleDatBuffer",
                                              .baseline = "BM_MemcpyDatBuffer",
                                              .goal = 1.3}});

}  // namespace
