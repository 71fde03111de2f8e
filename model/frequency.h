#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/number_text.h"
#include "model/radio_model.h"

namespace rqm47 {

// Frequencies inside the model are whole counts of 10 Hz (MHz * 100,000).
inline constexpr std::int64_t kUnitsPerMHz = 100'000;

// Sets the band tables to the built-in limits (136-175 and 400-480 MHz).
void ResetBandLimits(RadioModel& model);

// Writes the band tables into records 0xD0-0xD1 as BCD of MHz * 10.
void StoreBandLimits(RadioModel& model);

// Derives the band tables from records 0xD0-0xD1. Implausible limits (low >= high, low < 50 or
// high > 530 in any of the four bands) are replaced by the built-in ones, in the tables and in
// the image.
void LoadBandLimits(RadioModel& model);

// Parses a typed or decoded frequency in MHz, clamps it into the bands selected by
// `bandSelector` (reporting through the model's RangeReporter) and rounds it to the nearer of
// the 5 kHz and 6.25 kHz rasters (5 kHz on a tie). The result reads "0.00000" with the model's
// decimal separator. A text that is no number gives the lower limit of the VHF band silently.
std::string NormalizeFrequency(RadioModel& model, std::string_view text);

// The same for an exactly known value.
std::string NormalizeFrequencyValue(RadioModel& model, const DecimalNumber& mhz);

// Count of 10 Hz in a text of the form NormalizeFrequency returns ("435.12500"); nothing if the
// text has another form.
std::optional<std::int64_t> ParseFrequencyUnits(std::string_view text);

// "435.12500" for 43512500 with separator '.'.
std::string FormatFrequency(std::int64_t units, char separator);

}  // namespace rqm47
