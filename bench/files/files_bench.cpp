// Encoding and decoding of data files: the default image and a full 128-channel image; the
// import of a 128-row channel list.
#include <benchmark/benchmark.h>

#include "files/channel_interchange.h"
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

// A 128-row interchange CSV planned against a started model, its report written line by line
// and the plan applied: what the command line's import does between reading and writing.
void BM_ImportCsv128(benchmark::State& state) {
    const std::string csv = ExportInterchangeCsv(FullChannelModel());
    const RadioModel started = StartedModel();
    RadioModel model = started;
    ChannelRows rows = RefreshAllChannels(model).rows;
    const ChannelRows startedRows = rows;
    for (auto _ : state) {
        ImportPlan plan;
        benchmark::DoNotOptimize(PlanInterchangeImport(model, rows, csv, {}, plan));
        std::string report;
        for (const ImportRowReport& row : plan.rows) {
            report += ImportReportLine(row, 0);
            report += '\n';
        }
        report += ImportSummaryText(plan, 0);
        benchmark::DoNotOptimize(report.data());
        ApplyInterchangeImport(model, rows, plan);
        state.PauseTiming();
        model = started;
        rows = startedRows;
        state.ResumeTiming();
    }
    state.counters["csv_bytes"] = static_cast<double>(csv.size());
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
BENCHMARK(BM_ImportCsv128)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rqm47

BENCHMARK_MAIN();
