#include <benchmark/benchmark.h>

#include "model/channel_codec.h"
#include "model/frequency.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

RadioModel FullModel() {
    RadioModel model;
    ResetBandLimits(model);
    BuildDefaultImage(model);
    const auto tones = ToneList(model);
    for (int n = 1; n <= kChannelCount; ++n) {
        const std::int64_t rx = (n % 2 == 0 ? 14500000 : 43500000) + n * 1250;
        EncodeFrequency(model, n, 0, FormatFrequency(rx, '.'));
        EncodeFrequency(model, n, 4, FormatFrequency(rx + 60000, '.'));
        EncodeTone(model, n, 8, tones[static_cast<std::size_t>(n) % tones.size()]);
        EncodeTone(model, n, 10, tones[static_cast<std::size_t>(n * 7) % tones.size()]);
        model.radioImage.Set(n, 12, 0x04);
        model.radioImage.Set(n, 13, 0x00);
        EncodeChannelName(model, n, "CH" + std::to_string(n));
    }
    return model;
}

void BM_RefreshAllChannels(benchmark::State& state) {
    RadioModel model = FullModel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefreshAllChannels(model));
    }
}
BENCHMARK(BM_RefreshAllChannels);

void BM_NormalizeFrequency(benchmark::State& state) {
    RadioModel model = FullModel();
    const char* texts[] = {"145.5025", "435.0125", "146.52", "438.5031", "175"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormalizeFrequency(model, texts[i++ % 4]));
    }
}
BENCHMARK(BM_NormalizeFrequency);

}  // namespace
}  // namespace rqm47

BENCHMARK_MAIN();
