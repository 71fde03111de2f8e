// Encoding and decoding of data files: the default image and a full 128-channel image.
#include <benchmark/benchmark.h>

#include "files/data_file.h"
#include "model/channel_codec.h"
#include "model/frequency.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

RadioModel DefaultModel() {
    RadioModel model;
    ResetBandLimits(model);
    BuildDefaultImage(model);
    return model;
}

RadioModel FullModel() {
    RadioModel model = DefaultModel();
    const auto tones = ToneList(model);
    for (int n = 1; n <= kChannelCount; ++n) {
        const std::int64_t rx = (n % 2 == 0 ? 14500000 : 43500000) + n * 1250;
        EncodeFrequency(model, n, kRxFrequencyByte, FormatFrequency(rx, '.'));
        EncodeFrequency(model, n, kTxFrequencyByte, FormatFrequency(rx + 60000, '.'));
        EncodeTone(model, n, kDecodeToneByte, tones[static_cast<std::size_t>(n) % tones.size()]);
        EncodeTone(model, n, kEncodeToneByte,
                   tones[static_cast<std::size_t>(n * 7) % tones.size()]);
        model.radioImage.Set(n, kFlagsByte, static_cast<std::uint8_t>(0x04 | (n % 4)));
        model.radioImage.Set(n, kSignalCodeByte, static_cast<std::uint8_t>(n % 15));
        EncodeChannelName(model, n, "CH" + std::to_string(n));
    }
    return model;
}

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
    RadioModel model = DefaultModel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadDataFileBytes(model, file));
    }
}

void BM_EncodeDefault(benchmark::State& state) { Encode(state, DefaultModel()); }
void BM_EncodeFull(benchmark::State& state) { Encode(state, FullModel()); }
void BM_DecodeDefault(benchmark::State& state) { Decode(state, DefaultModel()); }
void BM_DecodeFull(benchmark::State& state) { Decode(state, FullModel()); }
void BM_LoadFull(benchmark::State& state) { Load(state, FullModel()); }

BENCHMARK(BM_EncodeDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFull)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rqm47

BENCHMARK_MAIN();
