/*
 * Times two model operations on a fully used channel image: refreshing every channel, and
 * normalizing receive frequency texts against the image's bands.
 */
#include <benchmark/benchmark.h>

#include "model/channel_codec.h"
#include "model/frequency.h"
#include "support/sample_models.h"

namespace rqm47 {
namespace {

using test::FullChannelModel;

void BM_RefreshAllChannels(benchmark::State& state) {
    // Built once outside the loop, so only the refresh itself is timed.
    RadioModel model = FullChannelModel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefreshAllChannels(model));
    }
}
BENCHMARK(BM_RefreshAllChannels);

void BM_NormalizeFrequency(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    const char* texts[] = {"145.5025", "435.0125", "146.52", "438.5031", "175"};
    std::size_t i = 0;
    // i advances on each pass, so successive iterations parse different texts.
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            NormalizeFrequency(model.bands, texts[i++ % 4], BandLimits::kReceive, '.'));
    }
}
BENCHMARK(BM_NormalizeFrequency);

}  // namespace
}  // namespace rqm47

BENCHMARK_MAIN();
