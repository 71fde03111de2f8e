// Feeds arbitrary text to the interchange CSV import and checks what it promises: nothing is
// read or written outside a buffer (the sanitizers see to that), every row gets one report line
// and at most one channel, applying the plan stores exactly what the grid would show, and what
// was imported exports and imports again without a change or a skipped row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "files/channel_interchange.h"
#include "model/frequency.h"

namespace {

using namespace rqm47;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A started model, with (`used`) a few channels in use that imported rows may land on.
RadioModel BaseModel(bool used) {
    RadioModel model = DefaultModel();
    ChannelRows rows = RefreshAllChannels(model).rows;
    if (used) {
        CommitReceiveFrequency(model, rows, 1, "145.5");
        CommitTone(model, rows, 1, GridColumn::kDecode, "D023I", "None");
        CommitReceiveFrequency(model, rows, 2, "435.0125");
        CommitTransmitFrequency(model, rows, 2, "");
        CommitListChoice(model, rows, 2, GridColumn::kPttId, "Both");
        CommitReceiveFrequency(model, rows, 128, "440");
        CommitName(model, rows, 128, "LAST");
    }
    TakeSnapshot(model);
    return model;
}

const RadioModel& Base(bool used) {
    static const RadioModel empty = BaseModel(false);
    static const RadioModel withChannels = BaseModel(true);
    return used ? withChannels : empty;
}

void CheckReport(const ImportPlan& plan) {
    std::set<int> channels;
    for (const ImportRowReport& row : plan.rows) {
        if (row.outcome == ImportOutcome::kSkipped) {
            Require(row.channel == 0 && row.notes.size() == 1);
        } else {
            Require(row.channel >= 1 && row.channel <= kChannelCount);
            Require(channels.insert(row.channel).second);
            Require((row.outcome == ImportOutcome::kChanged) == !row.notes.empty());
        }
        Require(!ImportReportLine(row, 0).empty() && !ImportReportLine(row, 1).empty());
    }
    Require(plan.channels.size() == channels.size());
    Require(plan.ImportedCount() + plan.SkippedCount() == static_cast<int>(plan.rows.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the base model and the numbering; the rest is the file.
    if (size == 0) {
        return 0;
    }
    const std::uint8_t options = data[0];
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);
    RadioModel model = Base((options & 0x01) != 0);
    model.languageIndex = (options & 0x02) != 0 ? 1 : 0;
    ChannelRows rows = RefreshAllChannels(model).rows;
    ImportOptions import;
    if ((options & 0x04) != 0) {
        import.renumberFrom = 1 + (options >> 3) * 4;  // 1 to 125
    }
    ImportPlan plan;
    if (auto error = PlanInterchangeImport(model, rows, csv, import, plan)) {
        Require(!error->message.empty());
        return 0;
    }
    CheckReport(plan);
    ApplyInterchangeImport(model, rows, plan);

    // The image holds what the rows show.
    const ChannelRows shown = RefreshAllChannels(model).rows;
    for (const PlannedChannel& planned : plan.channels) {
        for (int c = 1; c <= static_cast<int>(GridColumn::kPttId); ++c) {
            Require(RowOf(rows, planned.channel).cells[static_cast<std::size_t>(c)] ==
                    shown[static_cast<std::size_t>(planned.channel - 1)]
                        .cells[static_cast<std::size_t>(c)]);
        }
    }

    // Exported and imported again, every channel comes back as it is.
    ImportPlan again;
    Require(!PlanInterchangeImport(model, rows, ExportInterchangeCsv(model), {}, again));
    Require(again.SkippedCount() == 0 && again.ChangedCount() == 0);
    const RadioImage before = model.radioImage;
    ApplyInterchangeImport(model, rows, again);
    Require(model.radioImage == before);
    return 0;
}
