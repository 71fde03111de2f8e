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

// Which limits of the two bands a frequency is checked against.
enum class BandLimits { kReceive, kTransmit };

// A frequency text as NormalizeFrequency gives it, and whether the value lay outside both
// bands and was replaced by the nearest edge. The caller tells the user about a clamped value
// ("Frequency is out of range."); nothing here shows or prints anything.
struct NormalizedFrequency {
    std::string text;
    bool clamped = false;

    bool operator==(const NormalizedFrequency&) const = default;
};

// Parses a typed or decoded frequency in MHz (with a point, or else by the locale's
// `separator`), clamps it into the bands of `bands` selected by `which`, and rounds it to the
// nearer of the 5 kHz and 6.25 kHz rasters (5 kHz on a tie). A value that rounds onto or above
// its band's exclusive upper limit takes the highest point of that raster below the limit.
// The text reads "0.00000" with `separator`. A text that is no number gives the lower limit of
// the VHF band, not clamped.
NormalizedFrequency NormalizeFrequency(const BandTable& bands, std::string_view text,
                                       BandLimits which, char separator);

// The same for an exactly known value.
NormalizedFrequency NormalizeFrequencyValue(const BandTable& bands, const DecimalNumber& mhz,
                                            BandLimits which, char separator);

// Count of 10 Hz in a text of the form NormalizeFrequency returns: one to three digits, a
// decimal separator ('.' or ','), five digits ("435.12500"). Nothing if the text has another
// form.
std::optional<std::int64_t> ParseFrequencyUnits(std::string_view text);

// A frequency as typed into an editor, with "." for its decimal point whichever of "." and ","
// was typed (a frequency has no thousands separator); the empty text stays empty. Nothing when
// the text is not a number (a lone ".", two points, letters).
std::optional<std::string> TypedFrequency(std::string_view text);

// "435.12500" for 43512500 with separator '.'.
std::string FormatFrequency(std::int64_t units, char separator);

}  // namespace rqm47
