#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/channel_codec.h"
#include "model/radio_image.h"

namespace rqm47 {

using MemoryView = std::span<const std::uint8_t, kRadioMemorySize>;

// 256 lines "AAA: XX XX ... XX": the radio address of the line in three hex digits, then its 16
// bytes, upper case.
std::string MemoryDump(MemoryView memory);

// A stretch of consecutive addresses whose bytes differ.
struct DifferingRun {
    int address;
    int length;
    bool operator==(const DifferingRun&) const = default;
};

std::vector<DifferingRun> DifferingRuns(MemoryView before, MemoryView after);

// One line per differing run: "AAA: old bytes -> new bytes", followed by two spaces and the
// names of the fields the run touches (comma-separated) where any is known.
std::string MemoryDiff(MemoryView before, MemoryView after);

// What a dealer checks at a glance, one "Label: value" line each: channel count, used channels,
// band limits, power-on message, the band and frequency of each VFO. `rows` are the grid rows
// of the model's image. A VFO frequency outside the bands is shown clamped, and counted in
// `clampedCount` (if given) for the caller to report.
std::string ImageSummary(const RadioModel& model, const ChannelRows& rows,
                         int* clampedCount = nullptr);

}  // namespace rqm47
