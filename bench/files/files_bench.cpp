// Encoding and decoding of data files: the default image and a full 128-channel image.
#include <benchmark/benchmark.h>

#include "files/data_file.h"
#include "support/sample_models.h"

namespace rqm47 {
namespace {

using test::FullChannelModel;
using test::StartedModel;

void Encode(benchmark::State& state, const RadioModel& model) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeDataFile(model));
    }
    state.counters["file_bytes"] = static_cast<double>(EncodeDataFile(model).size());
}

void Decode(benchmark::State& state, const RadioModel& model) {
    const Bytes file = EncodeDataFile(model);
    for (auto _ : state) {
        Bytes memory;
        benchmark::DoNotOptimize(DecodeDataFile(file, 0, memory));
        benchmark::DoNotOptimize(memory.data());
    }
    state.counters["passes"] = file.back();
}

// Decode, copy into the image, derive the bands, refresh all channels, take the snapshot.
void Load(benchmark::State& state, const RadioModel& source) {
    const Bytes file = EncodeDataFile(source);
    RadioModel model = StartedModel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadDataFileBytes(model, file));
    }
}

void BM_EncodeDefault(benchmark::State& state) { Encode(state, StartedModel()); }
void BM_EncodeFull(benchmark::State& state) { Encode(state, FullChannelModel()); }
void BM_DecodeDefault(benchmark::State& state) { Decode(state, StartedModel()); }
void BM_DecodeFull(benchmark::State& state) { Decode(state, FullChannelModel()); }
void BM_LoadFull(benchmark::State& state) { Load(state, FullChannelModel()); }

BENCHMARK(BM_EncodeDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFull)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rqm47

BENCHMARK_MAIN();
