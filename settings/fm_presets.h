#pragma once

#include <optional>
#include <string_view>

#include "settings/image_field.h"

namespace rqm47 {

// The FM broadcast receiver's presets: the selected preset (record 0x83 byte 9) and 25
// frequencies of 4 BCD bytes each from 0x850 (MHz * 100,000; all 0xFF when a preset is empty).
// Typed frequencies are rounded to 5 kHz and clamped to 65.00000-107.97500 MHz.
namespace fm_presets {

inline constexpr int kPresetCount = 25;
inline constexpr int kSelectedByte = 9;     // of record 0x83
inline constexpr int kFirstPresetRecord = 0x85;
inline constexpr int kPresetLength = 4;
inline constexpr std::int64_t kLowest = 6'500'000;    // 65.00000 MHz
inline constexpr std::int64_t kHighest = 10'797'500;  // 107.97500 MHz
inline constexpr std::int64_t kStep = 500;             // 5 kHz

inline constexpr ListPart kPresetNumbers[] = {Numbers(1, 1, kPresetCount)};
// The selected preset's frame, and the grid of the presets.
inline constexpr int kSelectedGroup = 0;
inline constexpr int kPresetGroup = 1;
inline constexpr Caption kGroups[] = {Caption(TextId::kRadio), {"", ""}};

inline constexpr std::string_view kPresetKeys[kPresetCount] = {
    "fm-1",  "fm-2",  "fm-3",  "fm-4",  "fm-5",  "fm-6",  "fm-7",  "fm-8",  "fm-9",
    "fm-10", "fm-11", "fm-12", "fm-13", "fm-14", "fm-15", "fm-16", "fm-17", "fm-18",
    "fm-19", "fm-20", "fm-21", "fm-22", "fm-23", "fm-24", "fm-25"};

// Preset n (1-25), empty by default.
constexpr ImageField Preset(int n) {
    return Bcd(kPresetKeys[n - 1],
               {kFirstPresetRecord + (n - 1) / 4, kPresetLength * ((n - 1) % 4), kPresetLength},
               Caption(TextId::kFrequency), kLowest, kHighest, 5, kNoNumber)
        .Snapped(kStep)
        .Place(kPresetGroup, (n - 1) % 10, (n - 1) / 10);
}

inline constexpr ImageField kFields[] = {
    List("fm-preset", {kMoreOptionsRecord, kSelectedByte, 0, 8}, Caption(TextId::kChannel),
         kPresetNumbers, 0).Place(0, 0),
    Preset(1),  Preset(2),  Preset(3),  Preset(4),  Preset(5),  Preset(6),  Preset(7),
    Preset(8),  Preset(9),  Preset(10), Preset(11), Preset(12), Preset(13), Preset(14),
    Preset(15), Preset(16), Preset(17), Preset(18), Preset(19), Preset(20), Preset(21),
    Preset(22), Preset(23), Preset(24), Preset(25),
};

inline constexpr int kSelectedIndex = FieldIndex(kFields, "fm-preset");
inline constexpr int kFirstPresetIndex = FieldIndex(kFields, "fm-1");
static_assert(kSelectedIndex >= 0 && kFirstPresetIndex >= 0 &&
              FieldIndex(kFields, "fm-25") == kFirstPresetIndex + kPresetCount - 1);

// The dialog's grid: ten rows, three pairs of columns (number, frequency); preset n in row
// (n - 1) mod 10 of pair (n - 1) div 10, so presets 21-25 fill the first five rows of the third.
inline constexpr int kGridRows = 10;
inline constexpr int kGridPairs = 3;

struct PresetCell {
    int row;   // 0-9
    int pair;  // 0-2
};

constexpr PresetCell CellOfPreset(int n) {
    return {(n - 1) % kGridRows, (n - 1) / kGridRows};
}

// The preset (1-25) in a row and pair of the grid; nothing for the cells past preset 25.
constexpr std::optional<int> PresetAt(int row, int pair) {
    const int n = pair * kGridRows + row + 1;
    if (row < 0 || row >= kGridRows || pair < 0 || pair >= kGridPairs || n > kPresetCount) {
        return std::nullopt;
    }
    return n;
}

// Where Enter moves on from preset n: the next preset (down the pair, then to the top of the
// next pair); nothing after the last, where the focus leaves the grid.
constexpr std::optional<int> PresetAfter(int n) {
    return n < kPresetCount ? std::optional<int>(n + 1) : std::nullopt;
}

}  // namespace fm_presets

inline constexpr FieldSet kFmPresets{"fm-presets", Caption(TextId::kRadio), fm_presets::kGroups,
                                     fm_presets::kFields};

}  // namespace rqm47
