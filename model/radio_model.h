#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/radio_image.h"

namespace rqm47 {

inline constexpr int kVhfRx = 0;
inline constexpr int kVhfTx = 1;
inline constexpr int kUhfRx = 2;
inline constexpr int kUhfTx = 3;
inline constexpr std::array<std::int16_t, 4> kBuiltInBandLow{136, 136, 400, 400};
inline constexpr std::array<std::int16_t, 4> kBuiltInBandHigh{175, 175, 480, 480};
inline constexpr std::array<std::int16_t, 2> kBuiltInBandBase{136, 400};

// The band tables, in whole MHz. Upper limits are exclusive.
struct BandTable {
    std::array<std::int16_t, 4> low = kBuiltInBandLow;    // VHF RX, VHF TX, UHF RX, UHF TX
    std::array<std::int16_t, 4> high = kBuiltInBandHigh;  // same order
    std::array<std::int16_t, 2> base = kBuiltInBandBase;  // VHF, UHF

    bool operator==(const BandTable&) const = default;
};

inline constexpr std::string_view kUntitled = "Untitled";

// The whole model state of a run: the image, its snapshot and the state that lives beside it.
// The main window (or the CLI command) owns exactly one.
struct RadioModel {
    RadioImage radioImage;
    RadioImage savedImage;
    std::uint8_t languageIndex = 0;  // 0 English, 1 Chinese
    std::uint8_t comPort = 1;        // 1-4
    char modelVariant = '0';         // '0' SIMPLE, '1' DTMF, '2' 2Tone/5Tone
    std::string currentFileName{kUntitled};
    BandTable bands;

    // The locale's decimal separator, used to show numbers and to read numbers typed without
    // a point. The applications pass the system locale's; machine-readable output uses '.'.
    char decimalSeparator = '.';
};

// The model as start-up makes it: built-in band limits and the factory-default image.
RadioModel DefaultModel();

// Fills records 0-255 with the factory defaults, writing the band limits currently in force
// and the VFO records derived from them. Records 256-511 are left as they are.
void BuildDefaultImage(RadioModel& model);

// Snapshot of records 0-255, and whether any of those bytes changed since.
void TakeSnapshot(RadioModel& model);
bool IsImageModified(const RadioModel& model);

// The number of channels the radio uses: CHT + 1 from byte 13 of the options record, at most
// the 128 channels the radio has.
int ChannelCount(const RadioModel& model);

}  // namespace rqm47
