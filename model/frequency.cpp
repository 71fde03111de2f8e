/*
 * Keeps the model's band tables in step with the band-limit records 0xD0-0xD1 of the image, and
 * turns typed or decoded frequency text into the normalised text the grid stores. LoadBandLimits
 * and StoreBandLimits walk one slot table, mapped onto the model by TableEntry, so each image
 * entry and its table cell are read and written the same way. NormalizeFrequency parses the text
 * and hands the number to NormalizeFrequencyValue, which either clamps it to a band edge or rounds
 * it onto a raster.
 */
#include "model/frequency.h"

#include <cstdlib>

#include "model/image_bytes.h"

namespace rqm47 {
namespace {

// One two-byte band-limit entry: its image address, and the table and index of the model cell it
// mirrors.
struct BandLimitSlot {
    int address;
    enum class Table { kLow, kHigh, kBase } table;
    int index;
};

// Where each band-table entry lives in the image (two bytes each).
constexpr BandLimitSlot kBandLimitSlots[] = {
    {0xD00, BandLimitSlot::Table::kLow, kVhfRx},  {0xD02, BandLimitSlot::Table::kHigh, kVhfRx},
    {0xD04, BandLimitSlot::Table::kLow, kVhfTx},  {0xD06, BandLimitSlot::Table::kHigh, kVhfTx},
    {0xD08, BandLimitSlot::Table::kBase, 0},      {0xD10, BandLimitSlot::Table::kLow, kUhfRx},
    {0xD12, BandLimitSlot::Table::kHigh, kUhfRx}, {0xD14, BandLimitSlot::Table::kLow, kUhfTx},
    {0xD16, BandLimitSlot::Table::kHigh, kUhfTx}, {0xD18, BandLimitSlot::Table::kBase, 1},
};
// Bytes of the two records that no slot covers; StoreBandLimits erases them, so those records hold
// nothing but the limits.
constexpr int kUnusedBandBytes[] = {0xD0A, 0xD0B, 0xD0C, 0xD0D, 0xD0E, 0xD0F,
                                    0xD1A, 0xD1B, 0xD1C, 0xD1D, 0xD1E, 0xD1F};

// Returns a reference into model.bands, so LoadBandLimits assigns through the same mapping that
// StoreBandLimits reads from; kBase breaks out of the switch and takes the final return.
std::int16_t& TableEntry(RadioModel& model, const BandLimitSlot& slot) {
    switch (slot.table) {
        case BandLimitSlot::Table::kLow:
            return model.bands.low[slot.index];
        case BandLimitSlot::Table::kHigh:
            return model.bands.high[slot.index];
        case BandLimitSlot::Table::kBase:
            break;
    }
    return model.bands.base[slot.index];
}

// The stored digits are read as the byte's hexadecimal text up to its first letter:
// 0x13 gives 13, 0x1A gives 1, 0xFF gives 0.
int LeadingDecimalOfHex(std::uint8_t value) {
    const int high = value >> 4;
    const int low = value & 0x0F;
    if (high == 0) {
        return low <= 9 ? low : 0;
    }
    if (high > 9) {
        return 0;
    }
    return low <= 9 ? high * 10 + low : high;
}

}  // namespace

void ResetBandLimits(RadioModel& model) { model.bands = BandTable{}; }

void StoreBandLimits(RadioModel& model) {
    // 136 MHz becomes 1360 and is written as the bytes 0x13 0x60; LoadBandLimits drops the
    // trailing digit again.
    for (const auto& slot : kBandLimitSlots) {
        // Four BCD digits of MHz * 10 (the limits are 50-530 MHz, so they always fit).
        WriteBcd(model.radioImage, RadioImage::RecordOfAddress(slot.address),
                 RadioImage::ByteOfAddress(slot.address), 2, TableEntry(model, slot) * 10);
    }
    for (int address : kUnusedBandBytes) {
        model.radioImage.SetAddress(address, kErased);
    }
}

void LoadBandLimits(RadioModel& model) {
    for (const auto& slot : kBandLimitSlots) {
        const int a = LeadingDecimalOfHex(model.radioImage.AtAddress(slot.address));
        const int b = LeadingDecimalOfHex(model.radioImage.AtAddress(slot.address + 1));
        // Undoes StoreBandLimits: bytes 0x13 0x60 give a = 13 and b = 60, so 130 + 6 = 136 MHz,
        // with the last BCD digit dropped.
        TableEntry(model, slot) = static_cast<std::int16_t>(a * 10 + b / 10);
    }
    // Indexes 0 and 1 are the VHF receive and transmit bands, and 2 and 3 the UHF ones; the base
    // entries are not checked. The first bad band resets all four and rewrites the image.
    for (int i = 0; i < 4; ++i) {
        const BandTable& b = model.bands;
        if (!(b.low[i] < b.high[i] && b.low[i] >= 50 && b.high[i] <= 530)) {
            ResetBandLimits(model);
            StoreBandLimits(model);
            return;
        }
    }
}

std::string FormatFrequency(std::int64_t units, char separator) {
    return FormatFixed(units, 5, separator);
}

NormalizedFrequency NormalizeFrequencyValue(const BandTable& bands, const DecimalNumber& f,
                                            BandLimits which, char separator) {
    const std::size_t b = which == BandLimits::kReceive ? 0 : 1;
    const std::int64_t lowVhf = bands.low[b];
    const std::int64_t highVhf = bands.high[b];
    const std::int64_t lowUhf = bands.low[b + 2];
    const std::int64_t highUhf = bands.high[b + 2];

    const bool inVhf = CompareDecimal(f, lowVhf) >= 0 && CompareDecimal(f, highVhf) < 0;
    const bool inUhf = CompareDecimal(f, lowUhf) >= 0 && CompareDecimal(f, highUhf) < 0;
    // With the built-in limits 136-175 and 400-480 MHz, 100 MHz gives 136.00000, 200 MHz gives
    // 174.99500 (5 kHz below the VHF limit) and 500 MHz gives 479.99500.
    if (!inVhf && !inUhf) {
        std::int64_t edge = highVhf * kUnitsPerMHz - 500;  // between the bands
        if (CompareDecimal(f, highUhf) >= 0) {
            edge = highUhf * kUnitsPerMHz - 500;
        } else if (CompareDecimal(f, highVhf) < 0) {
            edge = lowVhf * kUnitsPerMHz;
        }
        return {FormatFrequency(edge, separator), true};
    }

    // In half-units of 10^-14 MHz (2e9 per 10 Hz), with dropped digits counted as one more
    // half-unit: the value then lies strictly between the same grid points as the typed one.
    constexpr std::int64_t kHalfUnitsPer10Hz = 2 * (kDecimalUnit / kUnitsPerMHz);
    constexpr std::int64_t kStep5 = 500 * kHalfUnitsPer10Hz;
    constexpr std::int64_t kStep6 = 625 * kHalfUnitsPer10Hz;
    const std::int64_t x = 2 * f.units + (f.tail ? 1 : 0);
    const auto nearest = [x](std::int64_t step) {
        std::int64_t k = x / step;
        if (2 * (x % step) >= step) {
            ++k;  // halves round up
        }
        return k * step;
    };
    const std::int64_t p5 = nearest(kStep5);
    const std::int64_t p6 = nearest(kStep6);
    // The raster closer to the value wins, and 5 kHz wins a tie: 145.0060 MHz lies 1 kHz from
    // 145.005 but only 0.25 kHz from 145.00625, so it becomes 145.00625.
    const bool fiveKilohertz = std::llabs(x - p6) >= std::llabs(x - p5);
    std::int64_t p = fiveKilohertz ? p5 : p6;
    // Upper limits are exclusive: a value just below one may round up onto it and out of the
    // band. It then takes the highest point of the same raster below the limit.
    const auto scaled = [](std::int64_t mhz) { return mhz * kUnitsPerMHz * kHalfUnitsPer10Hz; };
    const auto inside = [&scaled, p](std::int64_t low, std::int64_t high) {
        return p >= scaled(low) && p < scaled(high);
    };
    // With a 175 MHz limit, 174.999 lies 1 kHz from 175.000 on both rasters, so the tie picks 5
    // kHz and p lands on the limit; it then drops to 174.995.
    if (!inside(lowVhf, highVhf) && !inside(lowUhf, highUhf)) {
        const std::int64_t limit = scaled(inVhf ? highVhf : highUhf);
        const std::int64_t step = fiveKilohertz ? kStep5 : kStep6;
        p = (limit - 1) / step * step;
    }
    return {FormatFrequency(p / kHalfUnitsPer10Hz, separator), false};
}

NormalizedFrequency NormalizeFrequency(const BandTable& bands, std::string_view text,
                                       BandLimits which, char separator) {
    DecimalNumber f;
    // Empty text passes the default DecimalNumber on unchanged. A text holding '.' is read by
    // ParseLeadingNumber whatever `separator` is, and any other text must parse by the locale.
    if (!text.empty()) {
        if (text.find('.') != std::string_view::npos) {
            f = ParseLeadingNumber(text);
        } else if (auto parsed = ParseLocaleNumber(text, separator)) {
            f = *parsed;
        } else {
            const std::size_t b = which == BandLimits::kReceive ? 0 : 1;
            return {FormatFrequency(bands.low[b] * kUnitsPerMHz, separator), false};
        }
    }
    return NormalizeFrequencyValue(bands, f, which, separator);
}

std::optional<std::string> TypedFrequency(std::string_view text) {
    std::string typed(text);
    int points = 0;
    bool digit = false;
    // Each ',' is rewritten in place to '.', so "145,5" comes out as "145.5"; any character that
    // is neither a separator nor a digit refuses the whole text.
    for (char& c : typed) {
        if (c == ',' || c == '.') {
            c = '.';
            ++points;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!typed.empty() && (!digit || points > 1)) {
        return std::nullopt;
    }
    return typed;
}

std::optional<std::int64_t> ParseFrequencyUnits(std::string_view text) {
    std::int64_t integer = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        integer = integer * 10 + (text[i] - '0');
        if (++i > 3) {
            return std::nullopt;
        }
    }
    // The separator must be followed by exactly five characters, each checked as a digit below:
    // "1.00625" gives 1 * 100000 + 625 = 100625.
    if (i == 0 || text.size() != i + 6 || (text[i] != '.' && text[i] != ',')) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            return std::nullopt;
        }
        fraction = fraction * 10 + (text[j] - '0');
    }
    return integer * kUnitsPerMHz + fraction;
}

}  // namespace rqm47
