#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/radio_image.h"

namespace rqm47 {

// How the model tells the user about a frequency it had to clamp. The GUI shows a message box,
// the CLI prints a warning, tests record it; the model itself shows and prints nothing.
class RangeReporter {
public:
    virtual ~RangeReporter() = default;
    // `message` is the catalogue text "Frequency is out of range." in the current language.
    virtual void ReportOutOfRange(std::string_view message) = 0;
};

inline constexpr int kVhfRx = 0;
inline constexpr int kVhfTx = 1;
inline constexpr int kUhfRx = 2;
inline constexpr int kUhfTx = 3;
inline constexpr std::array<std::int16_t, 4> kBuiltInBandLow{136, 136, 400, 400};
inline constexpr std::array<std::int16_t, 4> kBuiltInBandHigh{175, 175, 480, 480};
inline constexpr std::array<std::int16_t, 2> kBuiltInBandBase{136, 400};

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
    // Band limits in whole MHz: VHF RX, VHF TX, UHF RX, UHF TX. Upper limits are exclusive.
    std::array<std::int16_t, 4> bandLow = kBuiltInBandLow;
    std::array<std::int16_t, 4> bandHigh = kBuiltInBandHigh;
    std::array<std::int16_t, 2> bandBase = kBuiltInBandBase;
    std::uint8_t bandSelector = 0;  // 0 checks against the RX limits, 1 against the TX limits

    // The locale's decimal separator, used to show numbers and to read numbers typed without
    // a point. The applications pass the system locale's; machine-readable output uses '.'.
    char decimalSeparator = '.';
    // Told about clamped frequencies; may be null.
    RangeReporter* rangeReporter = nullptr;
};

// Fills records 0-255 with the factory defaults, writing the band limits currently in force
// and the VFO records derived from them. Records 256-511 are left as they are.
void BuildDefaultImage(RadioModel& model);

// Snapshot of records 0-255, and whether any of those bytes changed since.
void TakeSnapshot(RadioModel& model);
bool IsImageModified(const RadioModel& model);

// The number of channels the radio uses (1-256 from byte 13 of the options record, CHT + 1).
int ChannelCount(const RadioModel& model);

}  // namespace rqm47
